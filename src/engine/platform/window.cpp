#include "engine/platform/window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "engine/platform/application.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

// The page's device pixels per CSS pixel; the canvas is drawn at its CSS size times this.
// clang-format off
EM_JS(double, redline_device_pixel_ratio, (), {
    return (typeof window !== "undefined" && window.devicePixelRatio > 0) ? window.devicePixelRatio : 1;
});
// clang-format on
#endif

namespace engine {
namespace {

Window* g_window = nullptr;

// Built on first use and independent of any window, so a sink can be set before one opens and
// stays when it closes.
Window::EventSink& event_sink() {
    static Window::EventSink sink;
    return sink;
}

void start_video() {
    // A headless run that still opens a window (a test, say) must not look for a display.
    if (Application::is_headless() && !std::getenv("SDL_VIDEODRIVER"))
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // SDL counts subsystem starts, so each window pairs this with its own SDL_QuitSubSystem.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());
}

bool is_displayless_driver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

}  // namespace

Window::Window(const WindowSettings& settings) {
    if (g_window) throw std::runtime_error("a window is already open");
    start_video();
    Uint32 flags = SDL_WINDOW_SHOWN;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (settings.high_dpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               settings.width, settings.height, flags);
    // A constructor that throws gets no destructor call, so what was started is undone by hand
    // here. The error text is copied first because the cleanup calls may replace it.
    if (!window_) {
        std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("cannot open the window: " + why);
    }
    // With no display behind the window (SDL's offscreen or dummy driver) there is no GPU either: draw
    // in software and keep SDL from probing the host's EGL, which costs time and leaks.
    const bool displayless = is_displayless_driver();
    if (displayless) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const Uint32 vsync = settings.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    // The accelerated renderer is tried only with a real display; without one, or when it cannot
    // be made, the software renderer below takes over, without the vsync flag.
    if (!displayless) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | vsync);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        std::string why = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("cannot make the window's renderer: " + why);
    }
    // Set last, so a constructor that threw leaves no window registered and another can be tried.
    g_window = this;
}

// current() turns nullptr before anything is freed; then the renderer goes before its window, and
// the video subsystem last.
Window::~Window() {
    g_window = nullptr;
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Window* Window::current() {
    return g_window;
}

void Window::set_event_sink(EventSink sink) {
    event_sink() = std::move(sink);
}

bool Window::poll_events() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (const EventSink& sink = event_sink()) sink(event);
        handle_own(event);
    }
    return !close_requested_;
}

void Window::report_background(bool background) {
    // Repeated reports stop here, so a window already minimised whose page is then hidden calls
    // the handler once.
    if (minimised_ == background) return;
    minimised_ = background;
    if (pause_handler_) pause_handler_(background);
}

void Window::handle_own(const SDL_Event& event) {
    auto pause = [this](bool paused) { report_background(paused); };
    switch (event.type) {
        case SDL_QUIT:
            close_requested_ = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            pause(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            pause(false);
            break;
        case SDL_WINDOWEVENT:
            // A window event carries the id of its window; one meant for another must not close or
            // pause this one.
            if (event.window.windowID != SDL_GetWindowID(window_)) break;
            if (event.window.event == SDL_WINDOWEVENT_CLOSE)
                close_requested_ = true;
            else if (event.window.event == SDL_WINDOWEVENT_MINIMIZED)
                pause(true);
            else if (event.window.event == SDL_WINDOWEVENT_RESTORED)
                pause(false);
            // Kept apart from the chain above because a restore both ends the pause and needs a
            // redraw.
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                event.window.event == SDL_WINDOWEVENT_SHOWN ||
                event.window.event == SDL_WINDOWEVENT_RESTORED ||
                event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                redraw_requested_ = true;
            break;
        default:
            break;
    }
}

void Window::present() {
    SDL_RenderPresent(renderer_);
}

bool Window::take_redraw_request() {
    const bool asked = redraw_requested_;
    redraw_requested_ = false;
    return asked;
}

int Window::drawable_width() const {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window_, &w, &h);
    return w;
}

int Window::drawable_height() const {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window_, &w, &h);
    return h;
}

float Window::pixel_scale() const {
    int points = 0, h = 0;
    SDL_GetWindowSize(window_, &points, &h);
    // For example, 2560 drawable pixels over 1280 points gives 2. A width of zero points yields 1
    // instead of a division by zero.
    return points > 0 ? static_cast<float>(drawable_width()) / static_cast<float>(points) : 1.f;
}

float Window::css_pixel_ratio() const {
#if defined(__EMSCRIPTEN__)
    const float ratio = static_cast<float>(redline_device_pixel_ratio());
#else
    // The display's DPI is given in its own pixels; a drawable pixel of a high-DPI window is smaller than
    // a point by pixel_scale(), which SDL's figure does not count where the system scales points.
    float ratio = pixel_scale();
    float ddpi = 0;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
        ratio = std::max(ratio, ddpi / 96.f);
#endif
    return std::clamp(ratio, 0.5f, 8.f);
}

bool Window::full_screen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

std::vector<Resolution> Window::display_modes() const {
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    std::vector<Resolution> modes;
    for (int i = 0, n = SDL_GetNumDisplayModes(display); i < n; ++i) {
        SDL_DisplayMode m;
        if (SDL_GetDisplayMode(display, i, &m) != 0) continue;
        // SDL can list one size several times with different refresh rates. Those entries are
        // merged and keep the highest rate, so 1920 × 1080 at 60 and 144 Hz becomes one entry at
        // 144.
        auto same = std::find_if(modes.begin(), modes.end(),
                                 [&m](const Resolution& r) { return r.width == m.w && r.height == m.h; });
        if (same == modes.end())
            modes.push_back({m.w, m.h, m.refresh_rate});
        else
            same->refresh_rate = std::max(same->refresh_rate, m.refresh_rate);
    }
    // The list is therefore never empty, which set_mode() relies on when it takes modes.front().
    if (modes.empty()) modes.push_back(desktop_mode());
    std::sort(modes.begin(), modes.end(), [](const Resolution& a, const Resolution& b) {
        return a.width * a.height != b.width * b.height ? a.width * a.height < b.width * b.height
                                                        : a.width < b.width;
    });
    return modes;
}

Resolution Window::desktop_mode() const {
    SDL_DisplayMode m;
    // When SDL cannot tell the mode, the window's drawable size stands in, with 0 for the unknown
    // rate.
    if (SDL_GetDesktopDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(window_)), &m) != 0)
        return {drawable_width(), drawable_height(), 0};
    return {m.w, m.h, m.refresh_rate};
}

void Window::set_mode(int width, int height, bool full) {
    if (!full) {
        SDL_SetWindowFullscreen(window_, 0);
        SDL_SetWindowSize(window_, width, height);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        return;
    }
    const auto modes = display_modes();
    const Resolution* best = &modes.front();
    // The strict comparison keeps the earlier, smaller mode when two are equally far from the size
    // asked for.
    for (const Resolution& r : modes)
        if (std::abs(r.width - width) + std::abs(r.height - height) <
            std::abs(best->width - width) + std::abs(best->height - height))
            best = &r;
    SDL_DisplayMode wanted{0, best->width, best->height, best->refresh_rate, nullptr};
    SDL_DisplayMode closest;
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    // The mode is set before the switch because SDL applies it when the window goes full screen.
    // If no match is found, the window switches with the mode setting it already had.
    if (SDL_GetClosestDisplayMode(display, &wanted, &closest)) SDL_SetWindowDisplayMode(window_, &closest);
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN);
}

}  // namespace engine
