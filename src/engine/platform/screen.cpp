#include "engine/platform/screen.h"

#include <algorithm>
#include <cstdlib>

#include "engine/platform/window.h"

namespace engine {
namespace {

struct Simulated {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    bool full_screen = false;
    float css_pixel_ratio = 1;
};
Simulated& simulated() {
    static Simulated s;
    return s;
}

// The modes of a common 1920 × 1080 monitor, for runs without a display.
const std::vector<Resolution>& simulated_modes() {
    // The order matters: current_resolution() takes the last entry as the desktop mode.
    static const std::vector<Resolution> modes = {{800, 600, 60},  {1024, 768, 60}, {1280, 720, 60},
                                                  {1366, 768, 60}, {1600, 900, 60}, {1920, 1080, 60}};
    return modes;
}

}  // namespace

int Screen::width() {
    return Window::current() ? Window::current()->drawable_width() : simulated().width;
}
int Screen::height() {
    return Window::current() ? Window::current()->drawable_height() : simulated().height;
}
float Screen::pixel_scale() {
    return Window::current() ? Window::current()->pixel_scale() : 1.f;
}
float Screen::css_pixel_ratio() {
    return Window::current() ? Window::current()->css_pixel_ratio() : simulated().css_pixel_ratio;
}
void Screen::set_css_pixel_ratio(float ratio) {
    simulated().css_pixel_ratio = std::clamp(ratio, 0.5f, 8.f);
}
bool Screen::full_screen() {
    return Window::current() ? Window::current()->full_screen() : simulated().full_screen;
}

std::vector<Resolution> Screen::resolutions() {
    return Window::current() ? Window::current()->display_modes() : simulated_modes();
}

Resolution Screen::current_resolution() {
    return Window::current() ? Window::current()->desktop_mode() : simulated_modes().back();
}

void Screen::set_resolution(int width, int height, bool full_screen) {
    // Raising both sides to at least 1 keeps zero and negative sizes from the window and the
    // simulated screen.
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (Window* w = Window::current()) return w->set_mode(width, height, full_screen);
    Simulated& s = simulated();
    s.full_screen = full_screen;
    s.width = width;
    s.height = height;
    if (!full_screen) return;
    // Full screen takes the display mode closest to the size asked for, as a real display would.
    const auto& modes = simulated_modes();
    // The distance is the sum of both side differences: for 1300 × 700, 1280 × 720 scores 20 + 20
    // = 40 and beats 1366 × 768 at 66 + 68 = 134. On a tie the earlier mode stays.
    auto best = std::min_element(modes.begin(), modes.end(), [&](const Resolution& a, const Resolution& b) {
        return std::abs(a.width - width) + std::abs(a.height - height) <
               std::abs(b.width - width) + std::abs(b.height - height);
    });
    s.width = best->width;
    s.height = best->height;
}

void Screen::reset() {
    simulated() = Simulated{};
}

}  // namespace engine
