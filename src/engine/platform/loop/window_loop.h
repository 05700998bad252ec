#pragma once
// The window loop: events, one engine frame (which renders through the engine's render hook, past the
// still-frame skip), present, then a wait for the rest of the frame at Application::target_frame_rate.
// In the browser the page's frame callback runs the same frame function instead of the loop.
//
// The game says what is its own through the hooks: where the window goes once open, what a frame does
// between the events and the engine's frame (a full-screen key), what happens as the window closes and
// when the game quits in the browser.
//     engine::WindowLoopHooks hooks;
//     hooks.opened = [](engine::Window& w) { place(w); };
//     return engine::run_window_loop(engine, settings, hooks);
#include <cstdint>
#include <functional>
#include <string>

#include "engine/platform/window.h"

namespace engine {

class Engine;

struct WindowLoopHooks {
    /// The window and its painter are open and the render hook set; the loop starts next.
    std::function<void(Window&)> opened;
    /// Each frame, after the events and before the engine's frame.
    std::function<void(Window&)> after_events;
    /// The loop has ended and the window is still open (not called in the browser).
    std::function<void(Window&)> closing;
    /// The game quit in the browser: no frame runs again.
    std::function<void()> quit_in_browser;
    /// The window could not open; `reason` says why.
    std::function<void(const std::string& reason)> open_failed;
};

/// What run_window_loop returns in the browser, where it hands the loop to the page's frame callback and
/// returns at once: the engine must then live on with the page.
inline constexpr int kWindowLoopInBrowser = -1;
/// What run_window_loop returns when the window could not open.
inline constexpr int kWindowNotOpened = 2;

/// Opens the window and runs until it closes or the game quits; returns 0, kWindowNotOpened or
/// kWindowLoopInBrowser.
int run_window_loop(Engine& engine, const WindowSettings& settings, WindowLoopHooks hooks);
/// Frames the window loop has drawn and presented (a still screen adds none).
uint64_t frames_presented();
/// The next frame of the window loop counts from now, not from the frame before (frames were paused).
void restart_frame_pacing();

}  // namespace engine
