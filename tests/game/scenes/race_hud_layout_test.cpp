// The HUD canvas: every object the controller holds is in the scene under its field's name, and the
// overlays never take the pointer from the controls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/ui/animator.h"
#include "game/race/race_hud_test_support.h"

namespace {

using race_hud_testing::RaceWorld;

// Looks each object up by name in the scene and compares its address with the one the controller
// holds. Renaming a scene object without its field, or the reverse, breaks the match.
TEST(RaceHudLayout, EveryObjectTheControllerHoldsIsNamedAfterItsField) {
    RaceWorld w;
    game::race_hud& hud = w.hud();
    // Borrows both pointers: the objects belong to the world `w`, which outlives the table.
    struct Named {
        const char* name;
        const engine::GameObject* held;
    };
    // Fields that hold a component are reduced to its game object, so every row compares the same
    // kind of pointer.
    const std::vector<Named> fields = {
        {"rpm_pointer", &hud.rpm_pointer->game_object()},
        {"speed_pointer", &hud.speed_pointer->game_object()},
        {"boost_pointer", &hud.boost_pointer->game_object()},
        {"rpmMask", &hud.rpmMask->game_object()},
        {"FinishTab", hud.FinishTab.get()},
        {"Racetime", &hud.Racetime->game_object()},
        {"Time100", &hud.Time100->game_object()},
        {"LightFX", &hud.LightFX->game_object()},
        {"GasButton", hud.GasButton.get()},
        {"ShiftButton", hud.ShiftButton.get()},
        {"ShiftDownButton", hud.ShiftDownButton.get()},
        {"NitroButton", hud.NitroButton.get()},
        {"NextRaceButton", hud.NextRaceButton.get()},
        {"BackButton", hud.BackButton.get()},
        {"dialogWindow", hud.dialogWindow.get()},
        {"upgradePopup", hud.upgradePopup.get()},
        {"carPopup", hud.carPopup.get()},
        {"notEnoughtHPPopup", hud.notEnoughtHPPopup.get()},
        {"NOS_Sound", &hud.NOS_Sound->game_object()},
        {"NitroAmount", &hud.NitroAmount->game_object()},
        {"shift_up_now", &hud.shift_up_now->game_object()},
        {"perfect_shift", &hud.perfect_shift->game_object()},
        {"late_shift", &hud.late_shift->game_object()},
        {"double_reward_button", hud.double_reward_button.get()},
        {"RaceBonusText", &hud.RaceBonusText->game_object()},
    };
    // EXPECT, not ASSERT, lets one run report every mismatched name, each under its own trace.
    for (const Named& f : fields) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(engine::find_object(f.name, true), f.held);
    }
    EXPECT_EQ(hud.finish.get(), &w.named("finish"));
    // These texts are found by path from FinishTab, so both the Dialog level and the child's name
    // matter.
    for (const char* text : {"Dialog/state", "Dialog/prize", "Dialog/exp", "Dialog/time"}) {
        engine::Transform* child = hud.FinishTab->transform().find(text);
        // Must be an ASSERT, because the next line dereferences `child`.
        ASSERT_NE(child, nullptr) << text;
        EXPECT_NE(child->game_object().get_component<engine::Text>(), nullptr) << text;
    }
    // All three badges need a state called "shift_up_now", the perfect and late ones included.
    for (const char* badge : {"shift_up_now", "perfect_shift", "late_shift"}) {
        SCOPED_TRACE(badge);
        engine::GameObject& obj = w.named(badge);
        EXPECT_NE(obj.get_component<engine::AudioSource>()->clip(), nullptr);
        EXPECT_TRUE(obj.get_component<engine::Animator>()->has_state("shift_up_now"));
    }
    EXPECT_NE(w.named("double_reward_button").get_component<engine::CanvasGroup>(), nullptr);
}

TEST(RaceHudLayout, TheFlashAndTheBadgesNeverTakeThePointerFromTheControls) {
    RaceWorld w;
    // Full opacity for the flash and the badges is the hardest case: the press below must reach
    // the button while they are all showing.
    w.hud().LightFX->color = {1, 1, 1, 1};
    for (engine::CanvasGroup* badge :
         {w.hud().shift_up_now.get(), w.hud().perfect_shift.get(), w.hud().late_shift.get()})
        badge->alpha = 1;
    // The same finger is pressed and then released, so Gas going true and back to false shows that
    // the button received both events.
    const int finger = w.press("GasButton");
    EXPECT_TRUE(w.player().Gas);
    w.release(finger, "GasButton");
    EXPECT_FALSE(w.player().Gas);
}

}  // namespace
