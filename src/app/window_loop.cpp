// The window loop: events, one engine frame (which renders through the render hook), present, then
// wait out the rest of the frame for the target frame rate.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <iostream>
#include <memory>
#include <thread>

#include "app/game_app.h"
#include "engine/core/engine.h"
#include "engine/platform/application.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "engine/render/sdl_painter.h"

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

  private:
    bool started_ = false;
    SteadyClock::time_point frame_start_;
};

}  // namespace

int run_window(const Options&, engine::Engine& engine) {
    std::unique_ptr<engine::Window> window;
    try {
        window = std::make_unique<engine::Window>();
    } catch (const std::exception& e) {
        std::cerr << "redline: " << e.what() << '\n';
        return 2;
    }
    window->set_pause_handler([&engine](bool paused) { engine.broadcast_pause(paused); });
    engine::Renderer& renderer = engine::Renderer::get();
    engine.set_render_hook([&] { renderer.render(window->begin_frame()); });

    FramePacer pacer;
    for (;;) {
        engine.frame_timing().begin_frame();  // the input read counts as the frame's work
        if (!window->poll_events() || engine::Application::quit_requested()) break;
        engine.frame(pacer.begin_frame());
        window->present();
        pacer.wait(engine::Application::target_frame_rate());
    }
    engine.set_render_hook({});
    return 0;
}

}  // namespace app
