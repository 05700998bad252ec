/*
 * Reads the window's placement from the plain settings, applies it to an SDL window and writes it
 * back. The link between these steps is a windowed placement kept for the whole process:
 * place_window sets it, remember_window refreshes it while the window is not full screen, and
 * toggle_full_screen returns to it. So place_window has to run before the others, or they start
 * from the defaults.
 */
#include "app/window_placement.h"

#include <SDL.h>

#include <algorithm>

#include "game/shell/store/plain_prefs.h"

namespace app {
namespace {

constexpr int kMinWidth = 320, kMinHeight = 240, kMaxSide = 8192;

// The windowed size and place from before full screen, to go back to.
WindowPlacement& windowed() {
    static WindowPlacement p;
    return p;
}

}  // namespace

WindowPlacement window_placement(const Options& o) {
    const game::PlainPrefs& prefs = game::PlainPrefs::instance();
    WindowPlacement p;
    p.width = std::clamp(prefs.GetInt("window_width", p.width), kMinWidth, kMaxSide);
    p.height = std::clamp(prefs.GetInt("window_height", p.height), kMinHeight, kMaxSide);
    // Both or neither: half a position is treated as unknown, and the window is centred.
    if (prefs.HasKey("window_x") && prefs.HasKey("window_y")) {
        p.x = prefs.GetInt("window_x");
        p.y = prefs.GetInt("window_y");
    }
    p.fullscreen = prefs.GetInt("window_fullscreen", 0) != 0;
    // An explicit size also cancels a remembered full screen. As --fullscreen is applied
    // afterwards, giving both starts full screen with this size to go back to.
    if (o.window) {
        p.width = o.window->first;
        p.height = o.window->second;
        p.x.reset();  // a new size starts centred
        p.y.reset();
        p.fullscreen = false;
    }
    if (o.fullscreen) p.fullscreen = true;
    return p;
}

void place_window(SDL_Window* window, const WindowPlacement& p) {
    SDL_SetWindowSize(window, p.width, p.height);
    if (p.x && p.y) {
        // A place on a display that is gone (a monitor unplugged) would hide the window: centre it then.
        SDL_Rect bounds;
        // Asks for the top left corner to be near a display, with some slack: one of 1920 × 1080
        // at 0,0 accepts x from -63 to 1919 and y from -8 to 1079.
        bool on_a_display = false;
        for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d)
            if (SDL_GetDisplayBounds(d, &bounds) == 0 && *p.x + 64 > bounds.x && *p.x < bounds.x + bounds.w &&
                *p.y >= bounds.y - 8 && *p.y < bounds.y + bounds.h)
                on_a_display = true;
        if (on_a_display)
            SDL_SetWindowPosition(window, *p.x, *p.y);
        else
            SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    } else {
        SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    // Kept before going full screen, since afterwards the window would report the desktop's size.
    windowed() = p;
    if (p.fullscreen) SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void remember_window(SDL_Window* window) {
    game::PlainPrefs& prefs = game::PlainPrefs::instance();
    const bool full =
        (SDL_GetWindowFlags(window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
    // In full screen the kept windowed placement is what gets stored, beside the full-screen flag.
    WindowPlacement p = windowed();
    if (!full) {
        SDL_GetWindowSize(window, &p.width, &p.height);
        int x = 0, y = 0;
        SDL_GetWindowPosition(window, &x, &y);
        p.x = x;
        p.y = y;
        windowed() = p;
    }
    prefs.SetInt("window_width", p.width);
    prefs.SetInt("window_height", p.height);
    if (p.x && p.y) {
        prefs.SetInt("window_x", *p.x);
        prefs.SetInt("window_y", *p.y);
    }
    prefs.SetInt("window_fullscreen", full ? 1 : 0);
}

void toggle_full_screen(SDL_Window* window) {
    const bool full =
        (SDL_GetWindowFlags(window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
    if (full) {
        SDL_SetWindowFullscreen(window, 0);
        WindowPlacement p = windowed();
        // A game started in full screen has this flag set in the kept placement; left on,
        // place_window would switch straight back.
        p.fullscreen = false;
        place_window(window, p);
    } else {
        remember_window(window);  // the windowed size and place to come back to
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    remember_window(window);
}

}  // namespace app
