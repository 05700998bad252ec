#pragma once
// Screen: the size of the picture the game draws, the display's resolutions, and windowed or full
// screen. With a window open it reads and changes the window; headless it keeps a simulated screen
// (1280 × 720, windowed) that screenshots follow.
#include <vector>

namespace engine {

struct Resolution {
    int width = 0;         ///< pixels
    int height = 0;        ///< pixels
    int refresh_rate = 0;  ///< Hz; 0 when unknown
    bool operator==(const Resolution&) const = default;
};

class Screen {
  public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

    /// Drawing surface in pixels (the window's drawable size, which is larger than its size in points
    /// on a high-DPI display).
    static int width();
    static int height();
    /// Drawable pixels per window point (2 on a typical high-DPI display, else 1). Mouse and touch
    /// events from SDL come in points; multiply by this to get frame pixels.
    static float pixel_scale();
    /// Drawable pixels per CSS pixel, the unit touch sizes are given in (a CSS pixel is about 1/160 inch
    /// on a phone, 1/96 on a desktop monitor): the page's devicePixelRatio in a browser, the display's
    /// DPI over 96 on the desktop, and headless the simulated screen's (1 until set). 44 CSS pixels are
    /// about 7 mm on a phone, the short side a thumb hits reliably.
    static float css_pixel_ratio();
    /// The headless screen's ratio (tests and the `screen` command; a window reads its display's), kept
    /// within 0.5 to 8.
    static void set_css_pixel_ratio(float ratio);
    static bool full_screen();

    /// The display's modes, smallest first, each size once (the last is the largest). Headless: a
    /// simulated 1920 × 1080 display's usual modes.
    static std::vector<Resolution> resolutions();
    /// The display's desktop mode.
    static Resolution current_resolution();

    /// A window of width × height points, or full screen in the display mode closest to width × height.
    static void set_resolution(int width, int height, bool full_screen);

    /// Headless state back to 1280 × 720 windowed at one pixel per CSS pixel (tests).
    static void reset();
};

}  // namespace engine
