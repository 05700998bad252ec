// The launch grade at green, the margin in the results and the time slip, on the real race scenes.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/race/launch_grade.h"
#include "game/race/race_hud_test_support.h"
#include "game/race/race_progress.h"
#include "game/race/race_read_support.h"
#include "game/race/run_record.h"

namespace {

using race_read_testing::LiveStep;
using race_read_testing::number_in;
using race_read_testing::race_to_results;
using race_read_testing::text_of;
using testing_support::RaceEngine;

// Both limits belong to the better grade: exactly 0.95 is great and 0.94 is good, exactly 0.85 is
// good and 0.84 is bogged. Great and good launches give the same single success pulse, and a
// bogged one gives a failure pulse.
TEST(RaceReadLaunch, TheLaunchIsGradedAtGreenFromTheRevsAgainstTheCarsMeasuredBands) {
    struct Case {
        float of_ceiling;
        const char* grade;
        int successes, failures;
    };
    // The first car's bands: great from 95 % of the ceiling, good from 85 %.
    const std::vector<Case> cases = {
        {0.99f, "GREAT LAUNCH", 1, 0}, {0.95f, "GREAT LAUNCH", 1, 0}, {0.94f, "GOOD LAUNCH", 1, 0},
        {0.85f, "GOOD LAUNCH", 1, 0},  {0.84f, "BOGGED", 0, 1},       {0.30f, "BOGGED", 0, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.of_ceiling);
        race_hud_testing::RaceWorld w;
        game::car& c = w.player();
        c.set_enabled(false);  // the revs stay where the test puts them through the countdown
        c.set_pitch(c.ceiling() * k.of_ceiling);
        w.hud().SetGas(true);
        int guard = 0;
        // The limit of 200 steps is 4 s, longer than the three-second countdown. A race that never
        // starts therefore fails the grade checks instead of hanging the test.
        while (!w.hud().Started && guard++ < 200) {
            w.step();
            if (!w.hud().Started) {
                ASSERT_EQ(w.hud().launch_grade, "") << "no grade before green";
            }
        }
        EXPECT_EQ(w.hud().launch_grade, k.grade);
        EXPECT_EQ(w.text("LaunchBadge/Caption"), k.grade);
        EXPECT_GT(w.hud().LaunchBadge->alpha, 0.9f) << "shown at once";
        EXPECT_EQ(w.haptics->successes, k.successes);
        EXPECT_EQ(w.haptics->failures, k.failures);
        w.run(2);
        EXPECT_LT(w.hud().LaunchBadge->alpha, 0.05f) << "and briefly";
    }
}

// The lower limit has to lie under the upper one, or no revs could earn the middle grade. A name
// without an entry gets the default-constructed bands.
TEST(RaceReadLaunch, EveryRosterCarHasBandsAndUnknownCarsGetTheMiddleOnes) {
    for (const char* name : {"Kestrel Wagon", "Silvia S15 Vertex", "Tempest RS", "Brawler V8", "Ronin GT4",
                             "Arcadia ZR", "Halcyon X", "Solaris V12"}) {
        const game::LaunchBands b = game::launch_bands_for(name);
        EXPECT_LT(b.good_from, b.great_from) << name;
        EXPECT_GT(b.good_from, 0.3f) << name;
    }
    EXPECT_FLOAT_EQ(game::launch_bands_for("No Such Car").great_from, game::LaunchBands{}.great_from);
}

// The time of the first step at which the car had passed `at`, and the step before it.
std::pair<float, float> bracket(const std::vector<LiveStep>& live, float at) {
    // Starts at the second sample because the result needs the one before it.
    for (size_t i = 1; i < live.size(); ++i)
        if (live[i].x >= at) return {live[i - 1].timer, live[i].timer};
    // The mark was never reached; the caller's check that the later time is above 0 catches this.
    return {-1, -1};
}

TEST(RaceReadSlip, EachSplitIsWhereTheCarWasAndTheQuarterIsTheHudsTime) {
    RaceEngine race("1_NightCity", 1);
    game::race_hud* hud = race.hud();
    race.steps(30);
    const float start_x = race.player()->transform().position().x;
    const std::vector<LiveStep> live = race_to_results(race);
    ASSERT_TRUE(hud->Rewarded);
    // Live step i was seen after the HUD's step i + 1: pair each position with the time the HUD had
    // counted when it read it, as the slip does.
    std::vector<LiveStep> read = {{0, start_x, 0, {}}};
    for (size_t i = 0; i + 1 < live.size(); ++i)
        read.push_back({live[i + 1].timer, live[i].x, live[i].speed, {}});

    const float length = hud->finish_mark() - start_x;
    struct SplitCase {
        const char* text;
        float feet;
    };
    for (const SplitCase& s : std::vector<SplitCase>{
             {"Slip/60ft", 60}, {"Slip/330ft", 330}, {"Slip/eighth", 660}, {"Slip/1000ft", 1000}}) {
        SCOPED_TRACE(s.text);
        const float shown = number_in(text_of(s.text));
        const auto [before, after] = bracket(read, start_x + length * s.feet / 1320.f);
        ASSERT_GT(after, 0);
        EXPECT_GE(shown, before - 0.0005f);
        EXPECT_LE(shown, after + 0.0005f);
    }
    const std::string hud_time = text_of("Racetime");
    char expected[32];
    std::snprintf(expected, sizeof expected, "%.3f s", static_cast<double>(hud->timer));
    EXPECT_EQ(text_of("Slip/quarter"), expected);
    EXPECT_NE(hud_time.find(std::string(expected, std::string(expected).size() - 2)), std::string::npos)
        << hud_time;
    // The speed on the finishing step (read before or after the car's own step measured it).
    const float trap = number_in(text_of("Slip/trap"));
    const float a = live[live.size() - 3].speed, b = live[live.size() - 2].speed;
    EXPECT_GE(trap, std::min(a, b) - 0.051f);
    EXPECT_LE(trap, std::max(a, b) + 0.051f);
    EXPECT_NE(text_of("Slip/launch").find("LAUNCH"), std::string::npos);
    EXPECT_NE(text_of("Slip/shifts").find("1\u21922"), std::string::npos) << text_of("Slip/shifts");
    EXPECT_GT(number_in(text_of("Slip/to100")), 2);
    // The slip names the 0-100 time as the race's own label does.
    EXPECT_EQ(text_of("Time100").rfind(text_of("Slip/to100Row") + ": ", 0), 0u)
        << text_of("Slip/to100Row") << " / " << text_of("Time100");
    EXPECT_GT(number_in(text_of("Slip/opponent")), 5);
}

// Several seeds give different races, and the sign is turned for a loss because the opponent's
// time is then the shorter one.
TEST(RaceReadSlip, TheMarginNamesTheResultAndIsTheGapBetweenTheTwoSlips) {
    int wins = 0, losses = 0;
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(seed);
        RaceEngine race("2_Miami", seed, [] { game::ProgressStore::instance().SetInt("Prize", 100); });
        race.steps(30);
        race_to_results(race);
        game::race_hud* hud = race.hud();
        ASSERT_TRUE(hud->Rewarded);
        const std::string margin = text_of("Dialog/margin");
        (hud->Win ? wins : losses)++;
        EXPECT_EQ(margin.rfind(hud->Win ? "WON BY " : "LOST BY ", 0), 0u) << margin;
        const float by = number_in(margin);
        const float gap = number_in(text_of("Slip/opponent")) - number_in(text_of("Slip/quarter"));
        // Three numbers, each rounded to three decimals, can be off by 0.0005 apiece, which adds
        // up to the tolerance of 0.0015.
        EXPECT_NEAR(hud->Win ? gap : -gap, by, 0.0015f) << margin << " / " << text_of("Slip/opponent");
    }
    EXPECT_GT(wins + losses, 0);
}

// The result picks the word, and the number is the size of the margin. When the sign contradicts
// the result, the text shows zero instead of a negative or misleading gap: a loss with +0.01 reads
// LOST BY 0.000 s.
TEST(RaceReadSlip, TheMarginTextTakesItsWordFromTheResult) {
    struct Case {
        bool won;
        float margin;
        const char* text;
    };
    for (const Case& k : std::vector<Case>{{true, 0.214f, "WON BY 0.214 s"},
                                           {false, -1.032f, "LOST BY 1.032 s"},
                                           {true, -0.0001f, "WON BY 0.000 s"},
                                           {false, 0.01f, "LOST BY 0.000 s"}})
        EXPECT_EQ(game::margin_text(k.won, k.margin), k.text);
}

TEST(RaceReadSlip, TheGapBarFollowsThePlayerAndTheOpponentNeverATrafficCar) {
    RaceEngine race("3_ViceCity", 3);
    game::race_hud* hud = race.hud();
    race.steps(30);
    auto* bar = engine::find_object_of_type<game::race_progress>();
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->player_share, 0);
    game::autopilot::find(true)->active = true;
    for (int step = 0; !hud->Finish; ++step) {
        ASSERT_LT(step, 60 * 50) << "the autopilot's race did not finish within 60 s";
        race.step();
        if (!hud->Started) continue;
        const float start = hud->run.start_x, length = hud->finish_mark() - start;
        const float x = race.player()->transform().position().x;
        ASSERT_NEAR(bar->player_share, std::clamp((x - start) / length, 0.f, 1.f), 0.01f);
        const float rival = hud->opponent->transform().position().x;
        ASSERT_NEAR(bar->opponent_share, std::clamp((rival - start) / length, 0.f, 1.f), 0.01f);
    }
    EXPECT_GT(race.bots().size(), 1u) << "traffic came, and the bar kept to the opponent";
    EXPECT_NEAR(bar->player_share, 1, 0.01f);
    game::autopilot::find(false)->active = false;
}

}  // namespace

namespace {

// The slip keeps shifts that got no cue during the race. The revs follow from a ceiling of 7000
// rpm: 0.5 gives 3500, early; 0.94 gives 6580, perfect; 0.99 gives 6930, late.
TEST(RaceReadSlip, EveryUpshiftIsOnTheSlipEarlyOnesIncludedThoughTheRaceShowedNothingForThem) {
    race_hud_testing::RaceWorld w([] { game::ProgressStore::instance().SetInt("Prize", 100); });
    w.freeze_cars_racing();
    w.hud().on_green();
    game::car& c = w.player();
    // Counted after the green, because the launch gives a pulse of its own.
    const int pulses = w.haptics->successes + w.haptics->failures;
    c.set_pitch(c.ceiling() * 0.5f);
    w.hud().ShiftUp();
    EXPECT_FALSE(w.hud().shifted_perfect || w.hud().shifted_bad) << "no feedback for an early shift";
    EXPECT_EQ(w.haptics->successes + w.haptics->failures, pulses);
    w.run(0.6f);
    // The clutch is let out by hand before each further shift.
    c.Clutch = false;
    c.set_pitch(c.ceiling() * 0.94f);
    w.hud().ShiftUp();
    w.run(0.6f);
    c.Clutch = false;
    c.set_pitch(c.ceiling() * 0.99f);
    w.hud().ShiftUp();
    // The finish follows the third shift at once, so even a shift made right before the line has
    // to be listed.
    w.cross_finish(-2);
    ASSERT_TRUE(w.hud().Rewarded);
    EXPECT_EQ(w.text("Slip/shifts"),
              "1\u21922  3500 rpm  EARLY\n2\u21923  6580 rpm  PERFECT\n3\u21924  6930 rpm  LATE");
}

}  // namespace
