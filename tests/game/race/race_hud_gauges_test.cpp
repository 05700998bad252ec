// The dials, the timers, the controls' visibility and the gas and nitrous controls of the race HUD.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/ui_geometry.h"
#include "game/race/race_hud_test_support.h"

namespace {

using race_hud_testing::kPitchOneRedline;
using race_hud_testing::RaceWorld;
using race_hud_testing::store;

// The rotation is -(redline - 7000) / 46 degrees, and a negative angle turns clockwise. A redline
// of 7460 is 460 above, which gives -10; 6540 is 460 below, which gives +10.
TEST(RaceHudGauges, TheRedZoneTurnsOneDegreeClockwisePer46RpmOfRedlineAbove7000) {
    struct Case {
        int stored_max_rpm;
        float degrees;
    };
    for (const Case& k : std::vector<Case>{{kPitchOneRedline, 0}, {7460, -10}, {6540, 10}, {9300, -50}}) {
        SCOPED_TRACE(k.stored_max_rpm);
        // The redline is saved under the car's name plus MaxRPM and has to be in the store before
        // the world is built. The assertion below confirms that the car took it before the dial is
        // judged.
        RaceWorld w([&] { store().SetInt("Kestrel WagonMaxRPM", k.stored_max_rpm); });
        ASSERT_EQ(w.player().MaxRPM, k.stored_max_rpm);
        EXPECT_FLOAT_EQ(w.hud().rpmMask->rotation(), k.degrees);
    }
}

// Where a needle's tip is on the screen, as an angle in degrees clockwise from straight up.
float tip_bearing(const engine::RectTransform& needle) {
    const engine::RectLayout l = needle.layout();
    const engine::Vec2 c{l.rect.x + l.rect.w / 2, l.rect.y + l.rect.h / 2};
    const engine::Vec2 centre = l.to_canvas.apply(c), tip = l.to_canvas.apply({c.x, c.y - 100});
    return std::atan2(tip.x - centre.x, centre.y - tip.y) * engine::kRadToDeg;
}

TEST(RaceHudGauges, NeedlesFollowTheRevsSpeedAndBoostAndTurnClockwiseAsTheyRise) {
    RaceWorld w;
    w.freeze_cars_racing();
    game::car& c = w.player();
    struct Reading {
        float pitch, speed, turbo_pitch;
        float rpm_deg, speed_deg, boost_deg;
    };
    // The boost shown is bar times turbo pitch over 3, at 120 degrees per unit: a pitch of 1.5
    // gives 0.6 and an angle of 42, and a pitch of 3 gives the full 1.2 and -30. The rev needle
    // turns 160 degrees per unit of pitch, the speed needle 100 degrees per 130 of speed.
    c.bar = 1.2f;
    const std::vector<Reading> readings = {
        {0.1f, 0, 0, 114 - 16, 126, 114},
        {1.0f, 130, 1.5f, -46, 26, 114 - 120 * 0.6f},
        {1.3f, 260, 3.0f, 114 - 208, -74, 114 - 120 * 1.2f},
    };
    // Lower than any bearing atan2 can return, so the first reading passes the rising checks.
    float last_rpm_bearing = -1000, last_speed_bearing = -1000, last_boost_bearing = -1000;
    for (const Reading& r : readings) {
        SCOPED_TRACE(r.pitch);
        c.set_pitch(r.pitch);
        c.Speed = r.speed;
        c.Turbo->set_pitch(r.turbo_pitch);
        // After 60 steps 0.7 to the power of 60 of the gap remains, under a billionth, so the
        // tolerance of 0.01 degrees does not depend on where the needle started.
        w.steps(60);  // the rev needle eases in at 0.3 per step
        EXPECT_NEAR(w.hud().rpm_pointer->rotation(), r.rpm_deg, 0.01f);
        EXPECT_NEAR(w.hud().speed_pointer->rotation(), r.speed_deg, 0.01f);
        EXPECT_NEAR(w.hud().boost_pointer->rotation(), r.boost_deg, 0.01f);
        // Counter-clockwise angles fall as values rise, so on screen each tip moves clockwise.
        const float rpm_bearing = tip_bearing(*w.hud().rpm_pointer);
        const float speed_bearing = tip_bearing(*w.hud().speed_pointer);
        const float boost_bearing = tip_bearing(*w.hud().boost_pointer);
        // Rotation counts counter-clockwise and a bearing clockwise, so one is the negative of the
        // other. This ties the stored angle to what is really drawn.
        EXPECT_NEAR(rpm_bearing, -r.rpm_deg, 0.05f);
        EXPECT_GT(rpm_bearing, last_rpm_bearing);
        EXPECT_GT(speed_bearing, last_speed_bearing);
        EXPECT_GE(boost_bearing, last_boost_bearing);
        last_rpm_bearing = rpm_bearing;
        last_speed_bearing = speed_bearing;
        last_boost_bearing = boost_bearing;
    }
}

TEST(RaceHudGauges, TimersRunFromTheStartAndTheZeroToHundredClockStopsAtExactlyHundred) {
    RaceWorld w;
    w.freeze_cars_racing();
    // Holds the race before its start so that ten steps can show the clock staying at zero.
    w.hud().Started = false;
    game::car& c = w.player();
    c.Speed = 0;
    w.steps(10);
    EXPECT_EQ(w.text("Racetime"), "1/4 mile: 0.000 sec") << "stopped before the start";
    w.hud().Started = true;
    struct Leg {
        float speed;
        int steps;
        const char* racetime;
        const char* time100;
    };
    // The legs run on from each other at 0.02 s a step, so the expected times are running totals.
    // The race clock reaches 105 steps, or 2.100 s, while the other counts just the 50 steps at
    // speed 50 and the 5 at 99.9, or 1.100 s.
    const std::vector<Leg> legs = {
        {50, 50, "1/4 mile: 1.000 sec", "0-100km: 1.000 sec"},
        {100, 25, "1/4 mile: 1.500 sec", "0-100km: 1.000 sec"},  // exactly 100 is not below it
        {180, 25, "1/4 mile: 2.000 sec", "0-100km: 1.000 sec"},
        {99.9f, 5, "1/4 mile: 2.100 sec", "0-100km: 1.100 sec"},  // it counts again below 100
    };
    for (const Leg& leg : legs) {
        SCOPED_TRACE(leg.speed);
        c.Speed = leg.speed;
        w.steps(leg.steps);
        EXPECT_EQ(w.text("Racetime"), leg.racetime);
        EXPECT_EQ(w.text("Time100"), leg.time100);
    }
}

TEST(RaceHudGauges, GasShowsOnTheLineAndShiftAndNitroOnceTheClutchIsOut) {
    RaceWorld w([] { store().SetInt("Kestrel WagonNitrousStage", 2); });
    game::car& c = w.player();
    EXPECT_TRUE(w.shown("GasButton"));
    EXPECT_FALSE(w.shown("ShiftButton"));
    EXPECT_FALSE(w.shown("NitroButton"));
    EXPECT_FALSE(w.shown("ShiftDownButton"));

    w.freeze_cars_racing();
    ASSERT_EQ(c.nitroPower, 40);
    // At 50 units of bar height per second, 1.5 s gives the height of 75 expected below.
    c.nitroAmount = 1.5f;
    w.step();
    EXPECT_FALSE(w.shown("GasButton"));
    EXPECT_TRUE(w.shown("ShiftButton"));
    EXPECT_TRUE(w.shown("ShiftDownButton"));
    EXPECT_TRUE(w.shown("NitroButton"));
    auto* bar = w.named("NitroAmount").get_component<engine::RectTransform>();
    EXPECT_FLOAT_EQ(bar->size().y, 75) << "50 per second of nitrous left";
    EXPECT_FLOAT_EQ(bar->size().x, 28) << "the width stays";

    // A shift at speed freezes the layout; standing on the line with the clutch in shows GAS again.
    c.Clutch = true;
    // With the clutch in, speed decides the layout: 80 keeps the shift controls as they were,
    // while 2 counts as standing and brings back the gas control.
    c.Speed = 80;
    c.nitroPower = 0;
    w.step();
    EXPECT_TRUE(w.shown("ShiftButton"));
    EXPECT_FALSE(w.shown("GasButton"));
    c.Speed = 2;
    w.step();
    EXPECT_TRUE(w.shown("GasButton"));
    EXPECT_FALSE(w.shown("ShiftButton"));
    EXPECT_FALSE(w.shown("NitroButton"));
    // Letting the clutch out ends the line layout, so now it is the zero nitroPower that keeps the
    // nitrous control hidden.
    c.Clutch = false;
    w.step();
    EXPECT_FALSE(w.shown("NitroButton")) << "used-up nitrous hides the control";
}

TEST(RaceHudGauges, NitrousFiresOnlyWithNitrousPowerWhileTheControlIsHeld) {
    for (int power : {0, 20}) {
        SCOPED_TRACE(power);
        RaceWorld w;
        w.freeze_cars_racing();
        game::car& c = w.player();
        c.nitroPower = power;
        // The HUD needs a step to show the control for the new nitroPower before a finger can
        // press it.
        w.step();
        if (power == 0) {
            // Without power the control is hidden, so the handler is called directly to show that
            // it refuses by itself.
            w.hud().ShotNitrous(1);
            EXPECT_EQ(c.nitroActive, 0);
            continue;
        }
        const int finger = w.press("NitroButton");
        EXPECT_EQ(c.nitroActive, 1);
        w.release(finger, "NitroButton");
        EXPECT_EQ(c.nitroActive, 0);
    }
}

TEST(RaceHudGauges, TheFirstGasPressStartsTheCountdownOnceAndGasFollowsTheControl) {
    RaceWorld w;
    // The start event is sent when the race loads, before any control is touched.
    EXPECT_EQ(w.analytics->events, std::vector<std::string>{"start RACE_0"});
    game::car& c = w.player();
    int finger = w.press("GasButton");
    EXPECT_TRUE(c.Gas);
    w.run(1.0f);
    EXPECT_GT(c.pitch(), 0.5f) << "revving on the line";
    w.release(finger, "GasButton");
    EXPECT_FALSE(c.Gas);
    finger = w.press("GasButton");  // a second press does not restart the countdown
    // This makes 2.9 s since the first press, and the next 0.2 s crosses the three-second green.
    // Had the second press restarted the countdown, just 2.1 s would have passed by then and
    // Started would still be false.
    w.run(1.9f);
    EXPECT_FALSE(w.hud().Started);
    w.run(0.2f);
    EXPECT_TRUE(w.hud().Started);
    EXPECT_FALSE(c.Clutch);
    EXPECT_FALSE(w.opponent().Clutch);
    w.release(finger, "GasButton");
    w.run(1.0f);
    EXPECT_GT(c.Speed, 10) << "full power once launched";
    EXPECT_TRUE(w.shown("ShiftButton"));
}

TEST(RaceHudGauges, TheRaceEventCarriesTheStoredRaceCount) {
    RaceWorld w([] { store().SetInt("RaceCount", 12); });
    EXPECT_EQ(w.analytics->events, std::vector<std::string>{"start RACE_12"});
    EXPECT_EQ(w.hud().race_count, 12);
}

}  // namespace

TEST(RaceHudGauges, TheGearBoxReadsNOnTheLineThenTheGearInEachShift) {
    RaceWorld w;
    game::car& c = w.player();
    EXPECT_TRUE(w.shown("GearBox"));
    EXPECT_EQ(w.text("GearText"), "N");
    const int finger = w.press("GasButton");
    w.run(2.5f);
    EXPECT_FALSE(w.hud().Started);
    EXPECT_EQ(w.text("GearText"), "N") << "revving on the line, no gear in";
    w.run(0.6f);
    ASSERT_TRUE(w.hud().Started);
    EXPECT_EQ(w.text("GearText"), "1");
    w.run(1.0f);
    w.release(finger, "GasButton");
    // Each shift as the player makes it: the box follows the car's gear, counted from 1.
    for (const char* control : {"ShiftButton", "ShiftButton", "ShiftDownButton"}) {
        SCOPED_TRACE(control);
        w.tap(control);
        w.run(0.6f);  // past the shift's clutch time
        EXPECT_EQ(w.text("GearText"), std::to_string(c.g + 1));
    }
    EXPECT_EQ(w.text("GearText"), "2");
}
