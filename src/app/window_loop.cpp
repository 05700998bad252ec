// The window loop: events, one engine frame (which renders through the render hook), present, then
// wait out the rest of the frame for the target frame rate. In the browser the page's frame callback
// runs the same frame function instead of the loop.
//
// A still screen idles: each frame is first walked through a FrameSignature, and when it would draw
// exactly what the window shows already (and the system asked for no redraw) it is neither drawn nor
// presented. With software rendering or a virtual display, drawing is most of a frame's cost; in a
// phone's browser it is the battery the GPU spends on a screen that does not change.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <iostream>
#include <memory>
#include <thread>

#include "app/browser_page.h"
#include "app/game_app.h"
#include "app/unsaved_notice.h"
#include "app/window_placement.h"
#include "engine/core/engine.h"
#include "engine/input/game_controllers.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/platform/window.h"
#include "engine/render/frame_signature.h"
#include "engine/render/renderer.h"
#include "engine/render/sdl_painter.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace app {
namespace {

using SteadyClock = std::chrono::steady_clock;

// A frame that took longer than this (a dragged window, a debugger) counts as this long, so game time
// does not leap.
constexpr double kMaxFrameSeconds = 1.0 / 3.0;

class FramePacer {
  public:
    /// Seconds since the previous frame began (1/60 for the first).
    float begin_frame() {
        const auto now = SteadyClock::now();
        const double dt = started_ ? std::chrono::duration<double>(now - frame_start_).count() : 1.0 / 60.0;
        started_ = true;
        frame_start_ = now;
        return static_cast<float>(std::clamp(dt, 0.0, kMaxFrameSeconds));
    }
    /// Sleeps until the next frame is due at `fps` frames per second (no wait when fps <= 0).
    void wait(int fps) const {
        if (fps <= 0) return;
        const auto due = frame_start_ + std::chrono::duration_cast<SteadyClock::duration>(
                                            std::chrono::duration<double>(1.0 / fps));
        std::this_thread::sleep_until(due);
    }

    /// The next frame is timed as the first one (frames were stopped meanwhile).
    void restart() { started_ = false; }

  private:
    bool started_ = false;
    SteadyClock::time_point frame_start_;
};

// What the loop holds between frames. In the browser it outlives run_window: the page's frame
// callback owns it.
struct WindowLoop {
    engine::Engine& engine;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::SdlPainter> painter;  // after the window: its textures go first
    FramePacer pacer;
    uint64_t shown_digest = 0;  // the FrameSignature of what the window shows (kUnknownDigest: not known)
    bool drawn = false;         // this frame was drawn and is to be presented
    int unchecked_frames = 0;   // frames still to draw without a signature while the picture moves
};

// While the picture moves (a race, an animation) drawing is certain, so the walk that could spare it
// is made only every kMovingFramesPerCheck frames: a screen that stops moving is found still within
// that many frames, and a race does not walk its scene twice a frame.
constexpr int kMovingFramesPerCheck = 16;
constexpr uint64_t kUnknownDigest = 0;

uint64_t g_frames_presented = 0;
WindowLoop* g_browser_loop = nullptr;  // the loop the page's frame callback runs

// The render hook: draws the frame unless it is the one the window shows already. In the browser too:
// a canvas that is not drawn in a frame keeps showing its last picture, and the page's compositor has
// nothing new to do (a resize, which clears the canvas, comes as a redraw request).
void draw_if_changed(WindowLoop& loop, engine::Renderer& renderer) {
    engine::SdlPainter& painter = *loop.painter;
    painter.begin_frame();
    loop.drawn = true;
    if (loop.unchecked_frames > 0) {
        --loop.unchecked_frames;
        loop.window->take_redraw_request();  // drawn anyway
        renderer.render(painter);
        loop.shown_digest = kUnknownDigest;  // so no later frame is matched against an older picture
        return;
    }
    engine::FrameSignature signature(painter);
    renderer.render(signature);
    const bool asked = loop.window->take_redraw_request();
    const bool changed = signature.digest() != loop.shown_digest;
    loop.drawn = asked || changed;
    if (!loop.drawn) return;
    // A change from a known picture is movement; the first frame after unchecked ones only tells.
    if (changed && loop.shown_digest != kUnknownDigest) loop.unchecked_frames = kMovingFramesPerCheck - 1;
    renderer.render(painter);
    loop.shown_digest = signature.digest();
}

// One turn of the loop, the same on the desktop and in the browser: events, one engine frame (which
// renders through the render hook), present. False once the game should stop.
bool run_one_frame(WindowLoop& loop) {
    loop.engine.frame_timing().begin_frame();  // the input read counts as the frame's work
    if (!loop.window->poll_events() || engine::Application::quit_requested()) return false;
#ifndef __EMSCRIPTEN__
    // Between the events and the frame: the frame's end clears what was pressed during it.
    if (engine::Input::key_down(SDLK_F11)) toggle_full_screen(loop.window->sdl_window());
#endif
    loop.drawn = false;
    loop.engine.frame(loop.pacer.begin_frame());
    if (loop.drawn) {
        loop.window->present();
        ++g_frames_presented;
    }
    return true;
}

#ifdef __EMSCRIPTEN__
void browser_frame(void* arg) {
    auto* loop = static_cast<WindowLoop*>(arg);
    if (run_one_frame(*loop)) return;
    // No frame runs again; the page says the game has closed instead of leaving a still canvas.
    emscripten_cancel_main_loop();
    close_browser_page();
}
#endif

}  // namespace

uint64_t frames_presented() {
    return g_frames_presented;
}

void restart_frame_pacing() {
    if (g_browser_loop) g_browser_loop->pacer.restart();
}

int run_window(const Options& options, engine::Engine& engine) {
    auto loop = std::make_unique<WindowLoop>(WindowLoop{engine, nullptr, nullptr, {}});
    const WindowPlacement placement = window_placement(options);
    try {
        engine::WindowSettings settings;
        settings.width = placement.width;
        settings.height = placement.height;
        loop->window = std::make_unique<engine::Window>(settings);
        loop->painter = std::make_unique<engine::SdlPainter>(loop->window->sdl_renderer());
    } catch (const std::exception& e) {
        std::cerr << "redline: " << e.what() << '\n';
        return 2;
    }
    engine::Window* window = loop->window.get();
#ifndef __EMSCRIPTEN__
    place_window(window->sdl_window(), placement);
#endif
    engine::GameControllers::start();  // controllers plugged in now or later arrive as events
    // A scene load asks SDL what is really held, so a release the system never sent cannot carry a
    // held gas into the next race.
    engine::Input::set_physical_devices(&engine::Input::sdl_devices());
    window->set_pause_handler([&engine](bool paused) { engine.broadcast_pause(paused); });
    engine::Renderer& renderer = engine::Renderer::get();
    engine.set_render_hook([loop = loop.get(), &renderer] { draw_if_changed(*loop, renderer); });

#ifdef __EMSCRIPTEN__
    // The browser calls the frame function at its display rate; control must go back to it after each
    // frame, so the loop's state lives on until the page closes.
    start_browser_page(engine);
    g_browser_loop = loop.get();
    emscripten_set_main_loop_arg(browser_frame, loop.release(), 0, false);
    return kWindowLoopInBrowser;
#else
    while (run_one_frame(*loop)) loop->pacer.wait(engine::Application::target_frame_rate());
    remember_window(window->sdl_window());
    engine::Input::set_physical_devices(nullptr);
    engine.set_render_hook({});
    warn_on_screen_if_unsaved(window->sdl_window());  // while the window is still there to show it over
    return 0;
#endif
}

}  // namespace app
