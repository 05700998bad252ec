// Left-handed race controls: with the setting on, GAS, SHIFT UP and NITRO sit bottom left and SHIFT
// DOWN bottom right, and they still work where they are drawn; with it off, the usual sides.
#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
#include "game/race/race_hud_test_support.h"
#include "game/shell/store/player_settings.h"

namespace {

using race_hud_testing::RaceWorld;

float centre_x(RaceWorld& w, const std::string& name) {
    return w.named(name).get_component<engine::RectTransform>()->centre().x;
}

TEST(RaceLeftHanded, TheControlsSwapSidesAndTheGasStillDrives) {
    struct Case {
        bool left_handed;
        bool gas_on_left;
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.left_handed ? "left-handed" : "right-handed");
        game::PlayerSettings s;
        s.left_handed = c.left_handed;
        game::apply_player_settings(s);
        RaceWorld w;
        const float middle = 960;
        EXPECT_EQ(centre_x(w, "GasButton") < middle, c.gas_on_left);
        EXPECT_EQ(centre_x(w, "NitroButton") < middle, c.gas_on_left);
        EXPECT_EQ(centre_x(w, "ShiftDownButton") < middle, !c.gas_on_left);
        EXPECT_EQ(centre_x(w, "StartLights") < middle, c.gas_on_left);
        const int finger = w.press("GasButton");
        EXPECT_TRUE(w.player().Gas) << "the press reaches GAS where it is drawn";
        w.release(finger, "GasButton");
    }
    game::apply_player_settings(game::PlayerSettings{});
}

}  // namespace
