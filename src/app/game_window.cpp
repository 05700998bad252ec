// The game's window: the engine's window loop with the game's own parts (where the window goes and
// its remembered place, F11, the unsaved-progress warning as it closes, the browser page).
#include <SDL.h>

#include <iostream>

#include "app/browser_page.h"
#include "app/game_app.h"
#include "app/unsaved_notice.h"
#include "app/window_placement.h"
#include "engine/input/input.h"
#include "engine/platform/loop/window_loop.h"

namespace app {

int run_window(const Options& options, engine::Engine& engine) {
    const WindowPlacement placement = window_placement(options);
    engine::WindowSettings settings;
    settings.width = placement.width;
    settings.height = placement.height;
    engine::WindowLoopHooks hooks;
    hooks.open_failed = [](const std::string& reason) { std::cerr << "redline: " << reason << '\n'; };
#ifdef __EMSCRIPTEN__
    hooks.opened = [&engine](engine::Window&) { start_browser_page(engine); };
    hooks.quit_in_browser = [] { close_browser_page(); };
#else
    hooks.opened = [placement](engine::Window& window) { place_window(window.sdl_window(), placement); };
    hooks.after_events = [](engine::Window& window) {
        if (engine::Input::key_down(engine::Key::F11)) toggle_full_screen(window.sdl_window());
    };
    hooks.closing = [](engine::Window& window) {
        remember_window(window.sdl_window());
        warn_on_screen_if_unsaved(window.sdl_window());  // while the window is still there to show it over
    };
#endif
    return engine::run_window_loop(engine, settings, std::move(hooks));
}

}  // namespace app
