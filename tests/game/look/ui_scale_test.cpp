// The interface's size on each screen: on a phone's screen every control of the touch layout is drawn
// at least 44 CSS px (about 7 mm) on its short side, tablets and monitors keep the reference layout,
// and the player's UI SIZE choice overrides the screen's size either way.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"
#include "game/look/ui_scale.h"

namespace {

using game::look::UiSize;

struct SizeCase {
    const char* what;
    int w, h;
    float ratio;
    UiSize choice;
    bool touch;  ///< the touch layout: controls grow to their touch side
};

// A control of the touch layout's short side, as drawn, in CSS px.
float drawn_touch_side_css() {
    return game::look::kTouchSide * engine::Canvas::scale() / engine::Screen::css_pixel_ratio();
}

TEST(UiScale, PhonesGetControlsAThumbCanHitAndLargerScreensKeepTheReferenceLayout) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<SizeCase> cases = {
        {"844 x 390 phone", 2532, 1170, 3, UiSize::Auto, true},
        {"915 x 412 phone", 2402, 1082, 2.625f, UiSize::Auto, true},
        {"667 x 375 phone", 1334, 750, 2, UiSize::Auto, true},
        {"568 x 320 phone", 1136, 640, 2, UiSize::Auto, true},
        {"1180 x 820 tablet", 2360, 1640, 2, UiSize::Auto, false},
        {"1024 x 768 tablet", 2048, 1536, 2, UiSize::Auto, false},
        {"1920 x 1080 monitor", 1920, 1080, 1, UiSize::Auto, false},
        {"a small window on a monitor", 1280, 720, 1, UiSize::Auto, false},
        {"NORMAL on a phone", 2532, 1170, 3, UiSize::Normal, false},
        {"LARGE on a monitor", 1920, 1080, 1, UiSize::Large, true},
        {"LARGE on a tablet", 2360, 1640, 2, UiSize::Large, true},
        // A screen that reports no sound density reads as one pixel per CSS pixel: a large screen.
        {"no density", 1920, 1080, nan, UiSize::Auto, false},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Screen::set_resolution(c.w, c.h, false);
        engine::Screen::set_css_pixel_ratio(c.ratio);
        game::look::apply_ui_scale(c.choice);
        EXPECT_EQ(game::look::ui_scale().touch, c.touch);
        EXPECT_EQ(game::look::touch(80), c.touch ? game::look::kTouchSide : 80);
        if (c.touch) {
            // Drawn at 44 CSS px or more, and the canvas grown no more than that needs.
            EXPECT_GE(drawn_touch_side_css(), 44 - 0.01f);
            if (engine::Canvas::ui_scale() > 1) {
                EXPECT_NEAR(drawn_touch_side_css(), 44, 0.01f);
            }
        } else {
            EXPECT_EQ(engine::Canvas::ui_scale(), 1);
        }
        // The whole canvas stays on the screen.
        const engine::Vec2 canvas = engine::Canvas::reference_size();
        EXPECT_NEAR(canvas.x * engine::Canvas::scale(), static_cast<float>(c.w), 0.5f);
        EXPECT_NEAR(canvas.y * engine::Canvas::scale(), static_cast<float>(c.h), 0.5f);
    }
    game::look::apply_ui_scale(UiSize::Normal);
    engine::Screen::reset();
}

// A scene built while the phone was held upright, then turned: the canvas follows the new shape, so the
// controls stay 44 CSS px and the whole canvas stays on the screen in both.
TEST(UiScale, APhoneTurnedAfterTheSceneWasBuiltKeepsItsTouchSize) {
    engine::Screen::set_resolution(1170, 2532, false);
    engine::Screen::set_css_pixel_ratio(3);
    game::look::apply_ui_scale(UiSize::Auto);
    ASSERT_TRUE(game::look::ui_scale().touch);
    for (const auto& [w, h] : {std::pair{1170, 2532}, std::pair{2532, 1170}, std::pair{1170, 2532}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        engine::Screen::set_resolution(w, h, false);
        EXPECT_NEAR(drawn_touch_side_css(), 44, 0.01f);
        const engine::Vec2 canvas = engine::Canvas::reference_size();
        EXPECT_NEAR(canvas.x * engine::Canvas::scale(), static_cast<float>(w), 0.5f);
        EXPECT_GE(canvas.y, 1000) << "the landscape layouts fit";
    }
    game::look::apply_ui_scale(UiSize::Normal);
    engine::Screen::reset();
}

}  // namespace
