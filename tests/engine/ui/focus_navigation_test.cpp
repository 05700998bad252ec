// Focus navigation on a small screen of controls: the first arrow shows the ring without moving, the
// arrows move to the nearest reachable control in their direction (skipping hidden, covered and
// locked ones), Enter presses as a finger would, a slider steps with left and right, Esc presses Back,
// a touch hides the ring, and a suspended navigator does nothing.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/focus_navigation.h"
#include "engine/ui/ui.h"
#include "ui_test_support.h"

namespace {

using engine::FocusNavigator;

struct Grid : ui_test::UiWorld {
    int clicks_a = 0, backs = 0;
    engine::Slider* slider = nullptr;

    //   Back
    //   A      B      (C hidden)
    //   Slider        D (locked)
    //   E (under the panel)  F
    Grid() {
        button(nullptr, "Back", 50, 50)->on_click.add_listener([this] { ++backs; });
        button(nullptr, "A", 100, 300)->on_click.add_listener([this] { ++clicks_a; });
        button(nullptr, "B", 700, 300);
        button(nullptr, "C", 1300, 300)->game_object().set_active(false);
        slider = rect(nullptr, "Slider", 100, 600, 400, 80)->add_component<engine::Slider>();
        slider->set_range(0, 100);
        slider->set_whole_numbers(true);
        slider->set_value(50);
        button(nullptr, "D", 700, 600)->interactable = false;
        button(nullptr, "E", 100, 850);
        button(nullptr, "F", 700, 850);
        panel(nullptr, "Cover", 50, 820, 400, 200);  // drawn over E
    }
    void key(const std::string& name) {
        pointer.key(name, true);
        frame();
        pointer.key(name, false);
        frame();
    }
    std::string focus() const {
        const engine::Selectable* s = FocusNavigator::instance().focused();
        return s ? s->game_object().name() : "none";
    }
};

TEST(FocusNavigation, ArrowsMoveToTheNearestReachableControlThatWay) {
    Grid g;
    g.frame();
    EXPECT_EQ(g.focus(), "none");
    g.key("Down");
    EXPECT_EQ(g.focus(), "Back") << "the first arrow shows the ring on the first control in reading order";
    EXPECT_TRUE(FocusNavigator::instance().ring_shown());
    struct Step {
        const char* key;
        const char* focus;
    };
    const Step steps[] = {
        {"Down", "A"},      {"Right", "B"}, {"Right", "B"},  // C is hidden: nothing further right
        {"Down", "F"},                                       // D, between them, is locked
        {"Left", "Slider"},                                  // E is covered by the panel
        {"Up", "A"},        {"Up", "Back"}, {"Up", "Back"},
    };
    for (const Step& s : steps) {
        g.key(s.key);
        EXPECT_EQ(g.focus(), s.focus) << "after " << s.key;
    }
}

TEST(FocusNavigation, EnterPressesSlidersStepAndEscPressesBack) {
    Grid g;
    g.key("Down");  // Back
    g.key("Down");  // A
    g.key("Return");
    EXPECT_EQ(g.clicks_a, 1);
    g.key("Down");  // the slider
    g.key("Left");
    EXPECT_EQ(g.slider->value(), 45) << "a twentieth of its range a press";
    g.key("Right");
    g.key("Right");
    EXPECT_EQ(g.slider->value(), 55);
    EXPECT_EQ(g.focus(), "Slider") << "left and right stay on a slider";
    g.key("Return");
    EXPECT_EQ(g.slider->value(), 55) << "Enter does not move a slider";
    g.key("Escape");
    EXPECT_EQ(g.backs, 1);
}

TEST(FocusNavigation, ATouchHidesTheRingAndTheNextArrowOnlyShowsItAgain) {
    Grid g;
    g.key("Down");
    g.key("Down");
    ASSERT_EQ(g.focus(), "A");
    g.tap({800, 350});  // B, with the pointer
    EXPECT_FALSE(FocusNavigator::instance().ring_shown());
    g.key("Down");
    EXPECT_EQ(g.focus(), "A") << "the arrow after a touch shows the ring where it was";
    EXPECT_TRUE(FocusNavigator::instance().ring_shown());
    g.key("Return");
    EXPECT_EQ(g.clicks_a, 1);
}

TEST(FocusNavigation, ASuspendedNavigatorIgnoresKeys) {
    Grid g;
    g.key("Down");
    g.key("Down");
    FocusNavigator::instance().set_suspended(true);
    g.key("Down");
    g.key("Return");
    g.key("Escape");
    EXPECT_EQ(g.focus(), "A");
    EXPECT_EQ(g.clicks_a, 0);
    EXPECT_EQ(g.backs, 0);
    FocusNavigator::instance().set_suspended(false);
}

TEST(FocusNavigation, TheRingIsDrawnAroundTheFocusedControlOnlyWhileShown) {
    Grid g;
    auto rings = [&] {
        ui_test::RecordingPainter p(1920, 1080);
        engine::draw_ui(p);
        return p.of_kind("stroke");
    };
    const size_t before = rings().size();
    g.key("Down");
    g.key("Down");
    const auto after = rings();
    ASSERT_EQ(after.size(), before + 1);
    const engine::RectF r = after.back().rect;
    EXPECT_LT(r.x, 100);
    EXPECT_LT(r.y, 300);
    EXPECT_GT(r.x + r.w, 300);
    EXPECT_GT(r.y + r.h, 400) << "the ring goes round A (100, 300, 200 x 100)";
    g.tap({800, 350});
    EXPECT_EQ(rings().size(), before);
}

}  // namespace
