/*
 * Drives an Animator through triggers, direct play calls and an integer parameter, and checks the
 * current state together with the values its tweens write to alpha, scale and position. A trigger
 * is stored first and acted on in a later frame, while play switches at once. Time moves only
 * through the world's frame calls, where 12 frames make 0.2 s, so the frame counts are chosen
 * against the state and tween lengths.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "ui_test_support.h"

using namespace engine;
using ui_test::UiWorld;

namespace {

// A badge that pops on a trigger, and a carousel whose page follows an integer parameter.
struct AnimWorld : UiWorld {
    Animator* badge = nullptr;
    GameObject* badge_obj = nullptr;
    AnimWorld() {
        badge_obj = rect(nullptr, "perfect_shift", 800, 100, 300, 100);
        badge_obj->add_component<CanvasGroup>()->alpha = 0;
        badge = badge_obj->add_component<Animator>();
        badge->add_state({"idle", 0, false, "", {Animator::alpha("", 0, 0, 0, 0)}, {}});
        // Lasts 0.5 s and then hands over to idle. Alpha reaches 1 at 0.1 s and scale reaches 2 at
        // 0.2 s, so both have settled by the time the first test samples them, well before the
        // state ends.
        badge->add_state({"shift_up_now",
                          0.5f,
                          false,
                          "idle",
                          {Animator::alpha("", 0, 1, 0, 0.1f), Animator::scale("", 0, 2, 0, 0.2f)},
                          {}});
        badge->add_transition({"", "shift_up_now", "Pop", "", 0});
        frame();
    }
    float alpha() const { return badge_obj->get_component<CanvasGroup>()->alpha; }
};

TEST(UiAnimator, TriggerEntersTheStateWhichRunsItsTweensAndMovesOn) {
    AnimWorld w;
    EXPECT_EQ(w.badge->current_state(), "idle");
    w.badge->set_trigger("Pop");
    w.frame();
    EXPECT_EQ(w.badge->current_state(), "shift_up_now");
    EXPECT_FALSE(w.badge->is_trigger_set("Pop"));  // used up by the transition
    w.frame(12);                                   // 0.2 s
    EXPECT_FLOAT_EQ(w.alpha(), 1);
    EXPECT_NEAR(w.badge_obj->transform().local_scale().x, 2, 1e-4);
    w.frame(30);  // past 0.5 s: back to idle
    EXPECT_EQ(w.badge->current_state(), "idle");
    EXPECT_FLOAT_EQ(w.alpha(), 0);
}

TEST(UiAnimator, PlayRestartsAndUnknownStatesAreIgnored) {
    AnimWorld w;
    w.badge->play("shift_up_now");
    EXPECT_EQ(w.badge->current_state(), "shift_up_now");
    EXPECT_FLOAT_EQ(w.alpha(), 0);  // the state's first frame is applied at once
    // 20 frames are about 0.33 s, short of the 0.5 s length, so the second play hits a state that
    // is still running and must set its time back to zero.
    w.frame(20);
    w.badge->play("shift_up_now");
    EXPECT_FLOAT_EQ(w.badge->state_time(), 0);
    w.badge->play("no_such_state");
    EXPECT_EQ(w.badge->current_state(), "shift_up_now");
    EXPECT_TRUE(Log::contains("no state no_such_state"));
}

TEST(UiAnimator, IntegerParameterSelectsTheCarouselPage) {
    UiWorld w;
    GameObject* carousel = w.rect(nullptr, "Maps", 0, 0, 1920, 800);
    auto* anim = carousel->add_component<Animator>();
    for (int page = 1; page <= 3; ++page)
        anim->add_state({"Map" + std::to_string(page),
                         0.3f,
                         false,
                         "",
                         {Animator::anchored_x("", 0, -1920.f * static_cast<float>(page - 1), 0, 0.3f)},
                         {}});
    for (int page = 1; page <= 3; ++page) {
        // Both triggers lead to the same page for a given number, so the direction is carried by
        // MapNumber, which must be set before the trigger is fired.
        anim->add_transition({"", "Map" + std::to_string(page), "ForwardTrigger", "MapNumber", page});
        anim->add_transition({"", "Map" + std::to_string(page), "BackwardsTrigger", "MapNumber", page});
    }
    w.frame();
    anim->set_integer("MapNumber", 3);
    w.frame();
    EXPECT_EQ(anim->current_state(), "Map1");  // the number alone does not move it: a trigger does
    anim->set_trigger("ForwardTrigger");
    // 30 frames are 0.5 s, longer than the 0.3 s slide, so the position checked below is the final
    // one.
    w.frame(30);
    EXPECT_EQ(anim->current_state(), "Map3");
    EXPECT_FLOAT_EQ(carousel->get_component<RectTransform>()->anchored_position.x, -3840);
}

}  // namespace
