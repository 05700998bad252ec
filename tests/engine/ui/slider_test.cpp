#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "ui_test_support.h"

using namespace engine;
using ui_test::UiWorld;

namespace {

struct Built {
    Slider* slider;
    std::vector<float> changes;
};

// A 0..1 slider 656 units wide at (100, 100): its track runs from x 128 to 728 (600 units).
Slider* make_slider(UiWorld& w, std::vector<float>& changes) {
    Slider* s = w.rect(nullptr, "Level", 100, 100, 656, 120)->add_component<Slider>();
    s->on_value_changed.add_listener([&changes](float v) { changes.push_back(v); });
    return s;
}

TEST(UiSlider, ValuesAreClampedAndWholeNumbersRounded) {
    UiWorld w;
    std::vector<float> changes;
    Slider* s = make_slider(w, changes);
    s->set_range(1, 6);
    struct Case {
        bool whole;
        float set;
        float expected;
    };
    for (const Case& c : std::vector<Case>{{false, 2.5f, 2.5f},
                                           {false, 9, 6},
                                           {false, -3, 1},
                                           {true, 2.4f, 2},
                                           {true, 2.6f, 3},
                                           {true, 7.2f, 6}}) {
        s->set_whole_numbers(c.whole);
        s->set_value(c.set);
        EXPECT_FLOAT_EQ(s->value(), c.expected) << c.set << (c.whole ? " whole" : "");
    }
}

TEST(UiSlider, ChangeEventsFireOnRealChangesOnly) {
    UiWorld w;
    std::vector<float> changes;
    Slider* s = make_slider(w, changes);
    s->set_value(0.5f);
    s->set_value(0.5f);                 // same value: no event
    s->set_value_without_notify(0.8f);  // silent
    s->set_value(2);                    // clamped to 1: a change
    s->set_value(7);                    // still 1: none
    EXPECT_EQ(changes, (std::vector<float>{0.5f, 1.f}));
    EXPECT_FLOAT_EQ(s->value(), 1);
    s->set_range(0, 0.5f);  // narrowing the range pulls the value in, and says so
    EXPECT_EQ(changes.back(), 0.5f);
}

TEST(UiSlider, PressAndDragMoveTheHandleUnderThePointer) {
    UiWorld w;
    std::vector<float> changes;
    Slider* s = make_slider(w, changes);
    w.tap({128 + 150, 160});  // a quarter along the track
    EXPECT_FLOAT_EQ(s->value(), 0.25f);
    // Dragging past the end of the track stops at the maximum.
    w.press_release({428, 160}, {1500, 160});
    EXPECT_FLOAT_EQ(s->value(), 1);
    EXPECT_EQ(changes, (std::vector<float>{0.25f, 0.5f, 1.f}));
    // Values the pointer picks read cleanly at the slider's resolution (0.001 here).
    EXPECT_FLOAT_EQ(s->pointer_resolution(), 0.001f);
    EXPECT_EQ(s->value_at(s->point_for(0.637f)), 0.637f);
    s->set_whole_numbers(true);
    s->set_range(1, 6);
    w.tap(s->point_for(4));
    EXPECT_EQ(s->value(), 4);
}

TEST(UiSlider, NotInteractableSliderIgnoresThePointer) {
    UiWorld w;
    std::vector<float> changes;
    Slider* s = make_slider(w, changes);
    s->interactable = false;
    w.tap({428, 160});
    EXPECT_EQ(s->value(), 0);
    EXPECT_TRUE(changes.empty());
}

}  // namespace
