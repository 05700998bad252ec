#pragma once
// Where the game's window goes: its size, place and full-screen state are remembered between runs (plain
// settings "window_width", "window_height", "window_x", "window_y", "window_fullscreen"); --window WxH
// and --fullscreen override them for this run (and are remembered in turn). F11 switches full screen
// (the desktop's resolution) on and off, back to the window as it was.
#include <optional>

#include "app/command_line.h"

struct SDL_Window;

namespace app {

struct WindowPlacement {
    int width = 1280, height = 720;  ///< window points
    std::optional<int> x, y;         ///< top left on the desktop; centred when unknown
    bool fullscreen = false;
};

/// The remembered placement (sizes clamped to 320 × 240 .. 8192 × 8192), then the options applied.
WindowPlacement window_placement(const Options& options);
/// Puts an open window where `placement` says.
void place_window(SDL_Window* window, const WindowPlacement& placement);
/// Remembers the window as it is now (its windowed size and place, and whether it is full screen).
void remember_window(SDL_Window* window);
/// F11: full screen on or off.
void toggle_full_screen(SDL_Window* window);

}  // namespace app
