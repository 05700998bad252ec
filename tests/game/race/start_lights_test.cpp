// The readable start and the shift cue: the light tree through the countdown, green on the step the
// race starts, the HOLD GAS prompt, the shift lights' count and flash, and the bonus label's first text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/race/race_hud_test_support.h"
#include "game/race/shift_lights.h"

namespace {

using race_hud_testing::kPitchOneRedline;
using race_hud_testing::RaceWorld;
using race_hud_testing::store;

// Which lamps are lit, as a string like "A1 A2 -- --" (amber 1 to 3, then green).
std::string lamps(RaceWorld& w) {
    // A dark lamp still takes a slot, written as "--", so comparing the whole string also catches
    // a lamp that is lit when it should not be.
    std::string out;
    for (const char* name : {"Amber1", "Amber2", "Amber3", "Green"})
        out +=
            std::string(out.empty() ? "" : " ") + (w.shown(std::string("StartLights/") + name) ? name : "--");
    return out;
}

TEST(RaceReadStart, TheLightTreeCountsDownASecondALampAndGoesGreenOnTheStartingStep) {
    RaceWorld w;
    EXPECT_EQ(lamps(w), "-- -- -- --") << "dark until the first press";
    EXPECT_TRUE(w.shown("HoldGas"));
    w.run(1.5f);
    EXPECT_EQ(lamps(w), "-- -- -- --") << "waiting on the line changes nothing";

    w.hud().SetGas(true);
    EXPECT_EQ(lamps(w), "Amber1 -- -- --") << "the first amber lights at the press";
    EXPECT_FALSE(w.shown("HoldGas"));

    struct Moment {
        float seconds;  // after the press
        const char* lit;
    };
    const std::vector<Moment> countdown = {
        {0.5f, "Amber1 -- -- --"},
        {1.5f, "Amber1 Amber2 -- --"},
        {2.5f, "Amber1 Amber2 Amber3 --"},
        {2.96f, "Amber1 Amber2 Amber3 --"},
    };
    int step = 0;
    for (const Moment& m : countdown) {
        while (static_cast<float>(step) * engine::Time::kFixedDeltaTime < m.seconds - 1e-4f) {
            w.step();
            ++step;
            // Green and Started turn on together, never one without the other.
            ASSERT_EQ(w.shown("StartLights/Green"), w.hud().Started) << "step " << step;
        }
        EXPECT_EQ(lamps(w), m.lit) << m.seconds << " s after the press";
    }
    while (!w.hud().Started && step < 200) {
        w.step();
        ++step;
        ASSERT_EQ(w.shown("StartLights/Green"), w.hud().Started) << "step " << step;
    }
    ASSERT_TRUE(w.hud().Started);
    EXPECT_EQ(lamps(w), "-- -- -- Green") << "the ambers go out at green";
    EXPECT_FALSE(w.player().Clutch) << "the launch is on the same step";
    EXPECT_NEAR(static_cast<float>(step) * engine::Time::kFixedDeltaTime, 3.f, 0.03f)
        << "the countdown stays 3 s";

    w.hud().SetGas(true);  // a press after the start starts nothing
    EXPECT_EQ(lamps(w), "-- -- -- Green");
    w.run(2);
    EXPECT_FALSE(w.shown("StartLights")) << "the tree leaves the screen once the race is on";
}

TEST(RaceReadStart, ShiftLightsFillFrom80PercentAndFlashOnlyInsideThePerfectWindow) {
    struct Case {
        float of_ceiling;
        int max_rpm;
        int lit;
        bool flashing;
    };
    const std::vector<Case> cases = {
        {0.50f, kPitchOneRedline, 0, false},
        {0.799f, kPitchOneRedline, 0, false},
        {0.80f, kPitchOneRedline, 1, false},
        {0.85f, kPitchOneRedline, 4, false},
        {0.90f, kPitchOneRedline, 7, false},
        {0.91f, kPitchOneRedline, 8, false},
        {0.912f, kPitchOneRedline, 8, true},
        {0.94f, kPitchOneRedline, 8, true},
        {0.964f, kPitchOneRedline, 8, true},
        {0.965f, kPitchOneRedline, 8, false},
        {game::drivetrain::kLimiterShare, kPitchOneRedline, 8, false},
        {0.94f, 8600, 8, true},
        {0.85f, 8600, 4, false},
    };
    RaceWorld w;
    w.freeze_cars_racing();
    game::car& c = w.player();
    auto* row = engine::find_object_of_type<game::shift_lights>();
    ASSERT_NE(row, nullptr);
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.of_ceiling) + " of " + std::to_string(k.max_rpm));
        c.MaxRPM = k.max_rpm;
        c.g = 0;
        c.Speed = c.Gears[0];  // off the line: first gear's revs follow the speed
        c.set_pitch(c.ceiling() * k.of_ceiling);
        w.step();
        EXPECT_EQ(row->lit, k.lit);
        EXPECT_EQ(row->flashing, k.flashing);
        // What the screen shows: the lit count in the window's on phase, and the whole row blinking.
        int on_first = 0, dark_steps = 0;
        for (int i = 1; i <= 8; ++i) on_first += w.shown("ShiftLights/Light " + std::to_string(i) + "/On");
        EXPECT_EQ(on_first, k.lit);
        for (int s = 0; s < 12; ++s) {
            w.step();
            dark_steps += !w.shown("ShiftLights/Light 1/On");
        }
        if (k.lit > 0) {
            EXPECT_EQ(dark_steps > 0, k.flashing) << "only the window blinks";
        }
        c.set_pitch(0.1f);  // back below the row, so the next case starts its own flash
        w.step();
    }
}

TEST(RaceReadStart, ShiftLightsStayDarkInTopGearOnTheLineBeforeTheStartAndAfterTheFinish) {
    RaceWorld w;
    game::car& c = w.player();
    c.set_enabled(false);
    auto* row = engine::find_object_of_type<game::shift_lights>();
    c.set_pitch(c.ceiling() * 0.94f);
    w.step();
    EXPECT_EQ(row->lit, 0) << "before the start";
    w.freeze_cars_racing();
    c.g = static_cast<int>(c.Gears.size()) - 1;
    c.set_pitch(c.ceiling() * 0.94f);
    w.step();
    EXPECT_EQ(row->lit, 0) << "top gear";
    c.g = 0;
    c.set_pitch(c.ceiling() * 0.94f);
    w.step();
    EXPECT_EQ(row->lit, 0) << "first gear, still on the line";
    c.Speed = c.Gears[0];
    c.set_pitch(c.ceiling() * 0.94f);
    w.step();
    EXPECT_EQ(row->lit, 8);
    w.hud().Finish = true;
    w.step();
    EXPECT_EQ(row->lit, 0) << "after the finish";
}

TEST(RaceReadStart, TheBonusLabelStartsEmptyAndTheFirstPerfectShiftLeavesItSo) {
    RaceWorld w([] { store().SetInt("Prize", 100); });
    w.freeze_cars_racing();
    EXPECT_EQ(w.text("RaceBonusText"), "");
    game::car& c = w.player();
    c.set_pitch(c.ceiling() * 0.94f);
    w.hud().ShiftUp();
    EXPECT_EQ(w.text("RaceBonusText"), "") << "no \"0$\" on the first perfect shift";
    // The label alone would not reveal a bonus paid without being shown, so the stored sum is
    // checked too.
    EXPECT_EQ(store().GetInt("Prize"), 100);
    w.run(0.6f);
    c.Clutch = false;
    // The pitch is set again so that the second shift is made from the same point in the window as
    // the first, and only the number of perfect shifts differs.
    c.set_pitch(c.ceiling() * 0.94f);
    w.hud().ShiftUp();
    EXPECT_EQ(w.text("RaceBonusText"), "10$");
}

}  // namespace
