#include "engine/platform/loop/window_loop.h"

#include <exception>
#include <memory>

#include "engine/core/engine.h"
#include "engine/input/game_controllers.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/platform/loop/frame_pacer.h"
#include "engine/platform/loop/still_frame_skip.h"
#include "engine/render/renderer.h"
#include "engine/render/sdl_painter.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {
namespace {

// What the loop holds between frames. In the browser it outlives run_window_loop: the page's frame
// callback owns it.
struct WindowLoop {
    Engine& engine;
    WindowLoopHooks hooks;
    std::unique_ptr<Window> window;
    std::unique_ptr<SdlPainter> painter;   // after the window: its textures go first
    std::unique_ptr<StillFrameSkip> skip;  // after the painter: its kept frame goes before the window
    FramePacer pacer;
    bool drawn = false;  // this frame was drawn and is to be presented
};

uint64_t g_frames_presented = 0;
WindowLoop* g_browser_loop = nullptr;  // the loop the page's frame callback runs

// One turn of the loop, the same on the desktop and in the browser: events, one engine frame (which
// renders through the render hook), present. False once the game should stop.
bool run_one_frame(WindowLoop& loop) {
    loop.engine.frame_timing().begin_frame();  // the input read counts as the frame's work
    if (!loop.window->poll_events() || Application::quit_requested()) return false;
    // Between the events and the frame: the frame's end clears what was pressed during it.
    if (loop.hooks.after_events) loop.hooks.after_events(*loop.window);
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
    if (loop->hooks.quit_in_browser) loop->hooks.quit_in_browser();
}
#endif

}  // namespace

uint64_t frames_presented() {
    return g_frames_presented;
}

void restart_frame_pacing() {
    if (g_browser_loop) g_browser_loop->pacer.restart();
}

int run_window_loop(Engine& engine, const WindowSettings& settings, WindowLoopHooks hooks) {
    auto loop =
        std::make_unique<WindowLoop>(WindowLoop{engine, std::move(hooks), nullptr, nullptr, nullptr, {}});
    try {
        loop->window = std::make_unique<Window>(settings);
        loop->painter = std::make_unique<SdlPainter>(loop->window->sdl_renderer());
        loop->skip = std::make_unique<StillFrameSkip>(loop->window->sdl_renderer());
    } catch (const std::exception& e) {
        if (loop->hooks.open_failed) loop->hooks.open_failed(e.what());
        return kWindowNotOpened;
    }
    Window* window = loop->window.get();
    GameControllers::start();  // controllers plugged in now or later arrive as events
    // A scene load asks SDL what is really held, so a release the system never sent cannot carry a
    // held gas into the next race.
    Input::set_physical_devices(&Input::sdl_devices());
    window->set_pause_handler([&engine](bool paused) { engine.broadcast_pause(paused); });
    Renderer& renderer = Renderer::get();
    engine.set_render_hook([loop = loop.get(), &renderer] {
        loop->drawn = loop->skip->draw(renderer, *loop->painter, *loop->window);
    });
    if (loop->hooks.opened) loop->hooks.opened(*window);

#ifdef __EMSCRIPTEN__
    // The browser calls the frame function at its display rate; control must go back to it after each
    // frame, so the loop's state lives on until the page closes.
    g_browser_loop = loop.get();
    emscripten_set_main_loop_arg(browser_frame, loop.release(), 0, false);
    return kWindowLoopInBrowser;
#else
    while (run_one_frame(*loop)) loop->pacer.wait(Application::target_frame_rate());
    Input::set_physical_devices(nullptr);
    engine.set_render_hook({});
    if (loop->hooks.closing) loop->hooks.closing(*window);
    return 0;
#endif
}

}  // namespace engine
