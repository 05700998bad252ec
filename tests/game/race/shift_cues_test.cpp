// The shift cues on the launch, for every roster car on the real race strip: the shift lights and the
// SHIFT NOW hint stay dark while the car is still leaving the line in first gear (the launch revs sit
// high there, and a shift that early costs seconds), and follow the revs as before once it is rolling.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/car/drivetrain_constants.h"
#include "game/car/shift_grade.h"
#include "game/race/race_read_support.h"
#include "game/race/shift_lights.h"

namespace {

using testing_support::RaceEngine;

// What the player saw after one step from green, beside the speed and revs the car started that step
// with (the cues read them before the car's own step moves them).
struct CueStep {
    float speed, revs, ceiling;
    int lit;
    bool flashing, hint;
};

// Holds the gas through the countdown, lets go at green, and stays in first gear for 6 s.
std::vector<CueStep> launch_in_first(RaceEngine& race) {
    game::race_hud* hud = race.hud();
    game::car* c = race.player();
    auto* row = engine::find_object_of_type<game::shift_lights>();
    std::vector<CueStep> seen;
    if (!c || !row) return seen;
    hud->SetGas(true);
    for (int step = 0; step < 300 && !hud->Started; ++step) race.step();
    hud->SetGas(false);
    for (int step = 0; step < 300 && !hud->Finish; ++step) {  // 6 s: first gear runs to its top
        const float speed = c->Speed, revs = c->pitch();
        race.step();
        seen.push_back({speed, revs, c->ceiling(), row->lit, row->flashing, hud->shift_hint_active});
    }
    return seen;
}

TEST(ShiftCues, DarkWhileLeavingTheLineInFirstGearThenTheRevsCueAsBeforeForEveryRosterCar) {
    const std::vector<std::string> roster = {"Kestrel Wagon", "Silvia S15 Vertex", "Tempest RS",
                                             "Brawler V8",    "Ronin GT4",         "Arcadia ZR",
                                             "Halcyon X",     "Solaris V12"};
    int cars_with_launch_revs_in_window = 0;
    for (size_t i = 0; i < roster.size(); ++i) {
        SCOPED_TRACE(roster[i]);
        RaceEngine race("1_NightCity", 1,
                        [&] { game::ProgressStore::instance().SetInt("Car", static_cast<int>(i)); });
        ASSERT_EQ(race.player()->game_object().name(), roster[i]);
        const float first_top = race.player()->Gears[0];
        const std::vector<CueStep> seen = launch_in_first(race);
        ASSERT_FALSE(seen.empty());
        ASSERT_GE(race.player()->Speed, first_top * 0.95f) << "first gear was never run to its top";
        ASSERT_EQ(race.player()->g, 0);

        bool revs_in_window_on_the_line = false, lights_before_the_top = false, flash_before_the_top = false;
        for (size_t s = 0; s < seen.size(); ++s) {
            const CueStep& k = seen[s];
            SCOPED_TRACE("step " + std::to_string(s + 1) + " at " + std::to_string(k.speed) + " km/h, revs " +
                         std::to_string(k.revs / k.ceiling) + " of the ceiling");
            if (k.speed < first_top * game::drivetrain::kShiftLightsFrom) {
                revs_in_window_on_the_line |=
                    game::grade_shift(k.revs, k.ceiling) == game::ShiftGrade::Perfect;
                EXPECT_EQ(k.lit, 0) << "a light on the line";
                EXPECT_FALSE(k.flashing);
                EXPECT_FALSE(k.hint) << "SHIFT NOW on the line";
            } else {
                EXPECT_EQ(k.lit, game::shift_lights::lit_for(k.revs, k.ceiling));
                EXPECT_EQ(k.flashing, game::grade_shift(k.revs, k.ceiling) == game::ShiftGrade::Perfect);
                EXPECT_EQ(k.hint, k.revs > k.ceiling * game::drivetrain::kShiftHintShare);
                lights_before_the_top |= k.lit > 0;
                flash_before_the_top |= k.flashing;
            }
        }
        EXPECT_TRUE(lights_before_the_top) << "the lights fill before first gear runs out";
        EXPECT_TRUE(flash_before_the_top) << "the window is shown before first gear runs out";
        cars_with_launch_revs_in_window += revs_in_window_on_the_line;
    }
    // The case the rule is for: launch revs inside the perfect window at walking pace.
    EXPECT_GT(cars_with_launch_revs_in_window, 0);
}

}  // namespace
