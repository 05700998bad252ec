#include "game/look/ui_scale.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"

namespace game::look {
namespace {

UiScale& current() {
    static UiScale scale;
    return scale;
}

}  // namespace

UiScale pick_ui_scale(UiSize choice, engine::Vec2 pixels, float css_ratio) {
    if (!(css_ratio > 0) || !std::isfinite(css_ratio)) css_ratio = 1;
    if (!(pixels.x >= 1) || !(pixels.y >= 1)) return {};
    const float short_css = std::min(pixels.x, pixels.y) / css_ratio;
    const bool touch = choice == UiSize::Large || (choice == UiSize::Auto && short_css < kPhoneShortSideCss);
    if (!touch) return {};
    // CSS pixels per reference unit under the fit rule alone; grow until kTouchSide is kTouchCss.
    const float fit =
        std::min(pixels.x / engine::Canvas::kReferenceWidth, pixels.y / engine::Canvas::kReferenceHeight) /
        css_ratio;
    return {std::max(1.f, kTouchCss / (kTouchSide * fit)), true};
}

void apply_ui_scale(UiSize choice) {
    const engine::Vec2 pixels = engine::Canvas::output_size();
    current() = pick_ui_scale(choice, pixels, engine::Screen::css_pixel_ratio());
    // The canvas keeps the target as the screen changes shape (a phone turned from portrait).
    engine::Canvas::set_touch_target(current().touch ? kTouchSide : 0, kTouchCss);
}

const UiScale& ui_scale() {
    return current();
}

float touch(float side) {
    return current().touch ? std::max(side, kTouchSide) : side;
}

}  // namespace game::look
