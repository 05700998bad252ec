#pragma once
// Window: the game's one SDL window with its renderer. Drawing happens in drawable pixels
// (SDL_WINDOW_ALLOW_HIGHDPI), so a high-DPI display gets full-resolution frames. The window does not
// draw: a painter over sdl_renderer() does (render/sdl_painter.h), and must be gone before the window
// closes, since its textures belong to the renderer.
//
// Events: poll_events() takes every pending SDL event and hands each to the event sink (the input
// layer's), then reacts itself to closing. The sink is one function for the process, settable before or
// after the window opens; pass {} to clear it:
//     engine::Window::set_event_sink([](const SDL_Event& e) { my_input.handle(e); });
// Pointer coordinates in SDL events are in window points: multiply by Screen::pixel_scale() for frame
// pixels.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_identity.h"
#include "engine/platform/screen.h"

union SDL_Event;
struct SDL_Window;
struct SDL_Renderer;

namespace engine {

struct WindowSettings {
    std::string title = game_identity().title;
    int width = Screen::kDefaultWidth;    ///< points
    int height = Screen::kDefaultHeight;  ///< points
    bool resizable = true;
    bool high_dpi = true;
    bool vsync = false;  ///< the loop paces frames itself (Application::target_frame_rate)
};

class Window {
  public:
    using EventSink = std::function<void(const SDL_Event&)>;
    using PauseHandler = std::function<void(bool paused)>;

    /// Opens the window (starting SDL's video on first use); throws std::runtime_error when it cannot.
    /// One window at a time.
    explicit Window(const WindowSettings& settings = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// The open window, or nullptr.
    static Window* current();
    static void set_event_sink(EventSink sink);

    /// Called with true when the window is minimised (the app goes to the background) and false
    /// when it comes back.
    void set_pause_handler(PauseHandler handler) { pause_handler_ = std::move(handler); }

    /// The app went to the background (true) or came back (false) by a route other than a window event,
    /// such as the browser hiding the page; the pause handler hears each change once.
    void report_background(bool background);

    /// Handles every pending event; false once the window has been asked to close.
    bool poll_events();
    bool close_requested() const { return close_requested_; }

    /// Shows the frame drawn into the renderer since the last present().
    void present();
    /// Whether the system asked for the window's contents to be drawn again since the last call (it was
    /// uncovered, resized or shown), so a frame the same as the last one cannot be skipped.
    bool take_redraw_request();

    int drawable_width() const;
    int drawable_height() const;
    float pixel_scale() const;
    /// Drawable pixels per CSS pixel (Screen::css_pixel_ratio).
    float css_pixel_ratio() const;

    /// Windowed at width × height points, or full screen in the display mode closest to it.
    void set_mode(int width, int height, bool full_screen);
    bool full_screen() const;
    /// The display's modes, smallest first, each size once.
    std::vector<Resolution> display_modes() const;
    Resolution desktop_mode() const;

    SDL_Window* sdl_window() const { return window_; }
    SDL_Renderer* sdl_renderer() const { return renderer_; }

  private:
    void handle_own(const SDL_Event& event);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    PauseHandler pause_handler_;
    bool close_requested_ = false;
    bool minimised_ = false;
    bool redraw_requested_ = true;
};

}  // namespace engine
