// What decided a race, from two recorded runs: a table of runs, each the two cars' motion step by step
// as the race records it, and the line the results and the slip would show for it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/race/race_verdict.h"
#include "game/race/run_record.h"

namespace {

// One car's run: standing still for `delay` seconds after green, then a steady pull of `accel` world
// units per second squared.
struct Motion {
    float delay = 0, accel = 4;
    float x(float t) const { return t <= delay ? 0 : 0.5f * accel * (t - delay) * (t - delay); }
    float v(float t) const { return t <= delay ? 0 : accel * (t - delay); }
};

constexpr float kLength = 400;  // world units from the start to the finish mark, both lanes

struct RunCase {
    const char* what;
    Motion player, rival;
    float player_hp = 200, rival_hp = 200;
    std::vector<const char*> grades;  ///< the player's upshifts in order
    game::RaceDecider decider;
    const char* line;
};

// Steps of 0.02 s until both cars are past the finish, as the HUD records them (the player's speed in
// the game's km/h, the opponent's in world units per second).
game::RunRecord record(const RunCase& k) {
    game::RunRecord run;
    run.begin(0, kLength, true, 0);
    run.player_hp = k.player_hp;
    run.opponent_hp = k.rival_hp;
    for (int step = 1; step < 3000; ++step) {
        const float t = 0.02f * static_cast<float>(step);
        run.add({t, k.player.x(t), k.player.v(t) * 2.3f, k.rival.x(t), k.rival.v(t)});
        if (k.player.x(t) > kLength && k.rival.x(t) > kLength) break;
    }
    for (size_t i = 0; i < k.grades.size(); ++i)
        run.upshifts.push_back({static_cast<int>(i) + 2, 6600, k.grades[i]});
    return run;
}

bool player_won(const game::RunRecord& run) {
    return run.margin().value_or(0) > 0;
}

TEST(RaceVerdict, NamesWhatDecidedTheRaceFromTheTwoRecordedRuns) {
    using D = game::RaceDecider;
    const std::vector<const char*> clean = {"PERFECT", "PERFECT", "PERFECT", "PERFECT"};
    const std::vector<const char*> two_late = {"PERFECT", "LATE", "PERFECT", "EARLY"};
    const std::vector<RunCase> cases = {
        {"a clean run against 225 hp more: the power gap decides",
         {0, 4},
         {0, 5.5f},
         150,
         375,
         clean,
         D::Power,
         "OUTGUNNED: RIVAL HAD 225 HP MORE"},
        {"the same cars, the player away 0.21 s late: the launch decides",
         {0.21f, 4},
         {0, 4},
         200,
         200,
         clean,
         D::Launch,
         "LOST ON THE LAUNCH: 60 FT 0.21 s SLOWER"},
        {"a bad launch outweighs a rival 20 hp stronger",
         {0.6f, 4},
         {0, 4},
         200,
         220,
         clean,
         D::Launch,
         "LOST ON THE LAUNCH: 60 FT 0.60 s SLOWER"},
        {"level at 60 ft, losing after it with shifts missed: the shifts decide",
         {0, 3.8f},
         {0, 4},
         200,
         200,
         two_late,
         D::Shifts,
         "LOST ON THE SHIFTS: 2 OF 4 NOT PERFECT"},
        {"losing after the launch without a single upshift",
         {0, 3.8f},
         {0, 4},
         200,
         200,
         {},
         D::Shifts,
         "LOST ON THE SHIFTS: NO UPSHIFTS"},
        {"losing after the launch with every shift perfect: the rival's pace",
         {0, 3.8f},
         {0, 4},
         200,
         200,
         clean,
         D::Pace,
         "OUT-RUN AFTER THE LAUNCH: TRAP 3.3 km/h SLOWER"},
        {"a close race lost",
         {0.03f, 4},
         {0, 4},
         150,
         375,
         two_late,
         D::Close,
         "PHOTO FINISH: 0.030 s BETWEEN YOU"},
        {"a close race won",
         {0, 4},
         {0.04f, 4},
         200,
         200,
         clean,
         D::Close,
         "PHOTO FINISH: 0.040 s BETWEEN YOU"},
        {"a win on 100 hp more",
         {0, 5},
         {0, 4},
         300,
         200,
         two_late,
         D::Power,
         "MORE POWER: YOU HAD 100 HP MORE"},
        {"a win on the launch",
         {0, 4},
         {0.15f, 4},
         200,
         200,
         two_late,
         D::Launch,
         "WON ON THE LAUNCH: 60 FT 0.15 s QUICKER"},
        {"a win after the launch with every shift perfect",
         {0, 4.2f},
         {0, 4},
         200,
         200,
         {"PERFECT", "PERFECT", "PERFECT"},
         D::Shifts,
         "WON ON THE SHIFTS: 3 OF 3 PERFECT"},
        {"a win after the launch with a shift missed",
         {0, 4.2f},
         {0, 4},
         200,
         200,
         two_late,
         D::Pace,
         "PULLED AWAY AFTER THE LAUNCH"},
        {"a win against 20 hp more, on the launch",
         {0, 4},
         {0.5f, 4},
         200,
         220,
         clean,
         D::Launch,
         "WON ON THE LAUNCH: 60 FT 0.50 s QUICKER"},
    };
    for (const RunCase& k : cases) {
        SCOPED_TRACE(k.what);
        const game::RunRecord run = record(k);
        const game::RaceVerdict verdict = game::race_verdict(run, player_won(run));
        EXPECT_EQ(verdict.line, k.line);
        EXPECT_EQ(verdict.decider, k.decider);
    }
}

TEST(RaceVerdict, SaysNothingWithoutTwoFinishesToCompare) {
    RunCase k{"", {0, 4}, {0, 4}, 200, 200, {}, game::RaceDecider::None, ""};
    game::RunRecord alone = record(k);
    alone.has_opponent = false;  // a time trial: no opponent recorded
    EXPECT_EQ(game::race_verdict(alone, true).decider, game::RaceDecider::None);
    EXPECT_EQ(game::race_verdict(alone, true).line, "");

    game::RunRecord stalled;  // the opponent never moved: no finish of its own to compare
    stalled.begin(0, kLength, true, 0);
    for (int step = 1; step < 800; ++step) {
        const float t = 0.02f * static_cast<float>(step);
        stalled.add({t, k.player.x(t), k.player.v(t) * 2.3f, 0, 0});
    }
    EXPECT_EQ(game::race_verdict(stalled, true).line, "");
}

TEST(RaceVerdict, TheOpponentsSplitsAreOnItsOwnQuarterMile) {
    // The opponent stands 20 units behind the player's start: its 60 ft is 60/1320 of its own longer run.
    game::RunRecord run;
    run.begin(0, kLength, true, -20);
    const Motion m{0, 4};
    for (int step = 1; step < 1000 && -20 + m.x(0.02f * static_cast<float>(step - 1)) < kLength; ++step) {
        const float t = 0.02f * static_cast<float>(step);
        run.add({t, m.x(t), m.v(t) * 2.3f, -20 + m.x(t), m.v(t)});
    }
    const float feet60 = (kLength + 20) * 60 / 1320;
    const std::optional<game::Split> split = run.opponent_split_at_feet(60);
    ASSERT_TRUE(split);
    EXPECT_NEAR(split->time, std::sqrt(2 * feet60 / 4), 0.002f);
    EXPECT_NEAR(split->speed, 4 * std::sqrt(2 * feet60 / 4) * 2.3f, 0.05f);
    EXPECT_FALSE(run.opponent_split_at_feet(1400)) << "the run was recorded to the finish mark only";
}

TEST(RaceVerdict, TheRivalLineNamesTheCarInCapitalsAndItsWholePower) {
    EXPECT_EQ(game::rival_line("Halcyon X", 395.f), "RIVAL: HALCYON X \u00B7 395 HP");
    EXPECT_EQ(game::rival_line("Silvia S15 Vertex", 212.6f), "RIVAL: SILVIA S15 VERTEX \u00B7 213 HP");
}

}  // namespace
