#pragma once
// How large the interface is drawn. Phones get the touch layout: every control keeps kTouchSide
// reference units on its short side, and the canvas grows its units until that is 44 CSS pixels (about
// 7 mm, what a thumb hits reliably). Tablets and monitors keep the reference layout, made for a
// pointer or a larger hand span. The player's UI SIZE setting picks AUTO (by the screen's physical
// size), NORMAL (the reference layout everywhere) or LARGE (the touch layout everywhere).
#include "engine/core/math.h"

namespace game::look {

/// The UI SIZE choice as stored.
enum class UiSize : int { Auto = 0, Normal = 1, Large = 2 };

/// A control's short side in the touch layout, in reference units: the height of the game's buttons.
inline constexpr float kTouchSide = 120;
/// The short side a thumb hits reliably, in CSS pixels.
inline constexpr float kTouchCss = 44;
/// Screens whose short side is under this many CSS pixels are a phone's (a small tablet's is 768).
inline constexpr float kPhoneShortSideCss = 600;

struct UiScale {
    float canvas = 1;    ///< the canvas's UI scale on that screen (engine::Canvas::ui_scale_for)
    bool touch = false;  ///< the touch layout: controls grow to kTouchSide
    bool operator==(const UiScale&) const = default;
};

/// The scale for `choice` on a screen of `pixels` at `css_ratio` pixels per CSS pixel.
UiScale pick_ui_scale(UiSize choice, engine::Vec2 pixels, float css_ratio);

/// Picks the scale for the screen now and gives the canvas its touch target; the layouts built after it
/// read it.
void apply_ui_scale(UiSize choice);
/// The scale last applied (the reference layout before any).
const UiScale& ui_scale();
/// A control's short side: `side` in the reference layout, at least kTouchSide in the touch layout.
float touch(float side);

}  // namespace game::look
