// The device clock jumping while an engine install runs and around a daily claim: a year forward, a
// day back, and the hour a daylight-saving change repeats or skips (the clock reads naive local
// seconds, so the change is a plain jump of the local time by an hour).
#include <gtest/gtest.h>

#include <regex>

#include "engine/core/clock.h"
#include "game/rewards/rewards_test_support.h"

namespace {

using testing_support::GarageRig;
using testing_support::RewardsRig;

constexpr int64_t kHour = 3600;
constexpr int64_t kDay = 24 * kHour;
constexpr int64_t kYear = 365 * kDay;

struct Jump {
    const char* what;
    int64_t seconds;
    bool install_finishes;  // a jump past the install's end finishes it; a jump back delays it
};

const std::vector<Jump> kJumps = {
    {"a year forward", kYear, true},
    {"a day back", -kDay, false},
    {"the hour repeated at the autumn change", -kHour, false},
    {"the hour skipped at the spring change", kHour, true},
};

TEST(ClockJumps, AnInstallFinishesOrWaitsWithAWellFormedCountdown) {
    const std::regex countdown("TIME LEFT: \\d\\d:\\d\\d");
    for (const Jump& jump : kJumps) {
        SCOPED_TRACE(jump.what);
        GarageRig rig;
        engine::Clock::use_simulated(true);
        engine::Clock::set(engine::naive_from_civil(2026, 10, 25, 2, 30, 0));
        rig.store().SetInt("NewGame", 1);
        rig.store().SetInt("Cash", 100000);
        rig.store().SetInt("StageCount", 1);  // not the first purchase ever: this one takes time
        rig.start_garage();
        const std::string key = rig.stand_name() + "ExhaustStage";
        rig.store().SetInt(key, 1);
        rig.menu().GoEngine();
        rig.menu().GoStages("ExhaustStage");
        rig.run(0.1);
        rig.menu().UpStage();  // 6 minutes
        const int paid = rig.store().GetInt("Cash");
        rig.run(1.1);
        ASSERT_EQ(rig.store().GetString("StagePending"), key);

        engine::Clock::advance(jump.seconds);
        rig.run(2.5);
        if (jump.install_finishes) {
            EXPECT_EQ(rig.store().GetInt(key), 2);
            EXPECT_EQ(rig.store().GetString("StagePending"), "");
            EXPECT_TRUE(rig.shown("pending_part_done"));
        } else {
            EXPECT_EQ(rig.store().GetInt(key), 1);
            EXPECT_EQ(rig.store().GetString("StagePending"), key);
            const std::string shown = rig.text("pending_part_tab_stages/Text");
            EXPECT_TRUE(std::regex_match(shown, countdown)) << shown;
            // The clock set right again: the install ends when its time has really passed.
            engine::Clock::advance(-jump.seconds + 6 * 60);
            rig.run(2.5);
            EXPECT_EQ(rig.store().GetInt(key), 2);
        }
        EXPECT_EQ(rig.store().GetInt("Cash"), paid);  // paid once, whatever the clock did
        engine::Clock::reset();
    }
}

TEST(ClockJumps, TheCalendarNeverGrantsADayTwice) {
    for (const Jump& jump : kJumps) {
        SCOPED_TRACE(jump.what);
        RewardsRig rig(engine::PlatformCode::DesktopDevHost);
        rig.store().SetInt("NewGame", 1);
        rig.store().SetInt("Cash", 1000);
        rig.start_garage();
        const int reward = rig.calendar().rewards[0];
        rig.calendar().Claim(0);
        ASSERT_EQ(rig.cash(), 1000 + reward);

        engine::Clock::advance(jump.seconds);
        rig.start_garage();
        game::daily_reward& cal = rig.calendar();
        if (jump.seconds >= 48 * kHour) {
            // A missed day starts the calendar over: day 1 may be taken again, once.
            EXPECT_EQ(rig.store().GetInt("Daily_Reward_Day"), 0);
            EXPECT_EQ(rig.store().GetInt("DayClaimed0"), 0);
            EXPECT_TRUE(cal.canClaim);
            cal.Claim(0);
            EXPECT_EQ(rig.cash(), 1000 + 2 * reward);
            cal.Claim(0);  // and its double, once
            EXPECT_EQ(rig.cash(), 1000 + 3 * reward);
        } else {
            // Under a day since the claim by the clock: the calendar stays shut and its counter put.
            EXPECT_EQ(rig.store().GetInt("Daily_Reward_Day"), 0);
            EXPECT_FALSE(rig.shown("daily_rewards_menu"));
            cal.Claim(0);  // taken already: at most the double, granted at once on this host
            EXPECT_EQ(rig.cash(), 1000 + 2 * reward);
        }
        const int cash = rig.cash();
        cal.Claim(0);
        cal.Claim(0);
        EXPECT_EQ(rig.cash(), cash) << "further taps grant nothing";
    }
}

TEST(ClockJumps, ARepeatedHourDelaysTheNextDayAndASkippedHourBringsItForward) {
    // Real time: 23 h 30 after the claim. A skipped hour makes it read 24 h 30 (the next day is open);
    // a repeated hour makes it read 22 h 30 (not yet, and it opens an hour later than the wall says).
    struct Case {
        int64_t shift;
        bool opens;
    };
    for (const Case c : {Case{kHour, true}, Case{-kHour, false}}) {
        RewardsRig rig(engine::PlatformCode::DesktopDevHost);
        rig.store().SetInt("NewGame", 1);
        rig.start_garage();
        rig.calendar().Claim(0);
        engine::Clock::advance(23 * kHour + 30 * 60 + c.shift);
        rig.start_garage();
        EXPECT_EQ(rig.store().GetInt("Daily_Reward_Day"), c.opens ? 1 : 0) << c.shift;
        EXPECT_EQ(rig.shown("daily_rewards_menu"), c.opens) << c.shift;
    }
}

}  // namespace
