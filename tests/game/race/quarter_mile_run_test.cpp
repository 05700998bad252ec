// The headless quarter mile: the same run the race scene gives the autopilot, the stored tuning read as
// the race reads it, the driver's choices taken as given, and nothing of the game's engine, random
// numbers or log touched when it is stepped between the game's frames.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "game/car/car.h"
#include "game/race/quarter_mile_run.h"
#include "game/race/race_read_support.h"

namespace {

using game::QuarterMileDriver;
using game::QuarterMileResult;
using race_read_testing::race_to_results;
using race_read_testing::TrialMode;
using testing_support::RaceEngine;

game::ProgressStore& store() {
    return game::ProgressStore::instance();
}

const engine::ObjectTemplate& roster_template(size_t i) {
    return game::CarList::Instance()->carList.at(i);
}

TEST(QuarterMileRun, TheAutopilotsRunIsTheOneTheTimeTrialGivesIt) {
    struct Case {
        int car;
        int turbo_stage;  ///< tuning the race and the run must both read from the store
    };
    for (const Case& k : {Case{0, 0}, Case{0, 3}, Case{4, 0}}) {
        SCOPED_TRACE("car " + std::to_string(k.car) + " turbo " + std::to_string(k.turbo_stage));
        TrialMode trial(true);
        RaceEngine race("1_NightCity", 3, [&] {
            store().SetInt("Car", k.car);
            store().SetInt(testing_support::roster_car(static_cast<size_t>(k.car)).name + "TurboStage",
                           k.turbo_stage);
        });
        race_to_results(race);
        game::race_hud* hud = race.hud();
        ASSERT_TRUE(hud->Rewarded);
        const QuarterMileResult run = game::run_quarter_mile(roster_template(static_cast<size_t>(k.car)),
                                                             QuarterMileDriver::autopilot());
        ASSERT_TRUE(run.finished);
        EXPECT_FLOAT_EQ(run.et, hud->timer);
        EXPECT_NEAR(run.trap, hud->run.samples.back().speed, 0.01f);
        ASSERT_EQ(run.slip.upshifts.size(), hud->run.upshifts.size());
        for (size_t i = 0; i < run.slip.upshifts.size(); ++i)
            EXPECT_EQ(run.slip.upshifts[i].grade, hud->run.upshifts[i].grade) << "shift " << i;
    }
}

TEST(QuarterMileRun, TheDriversChoicesShowInTheRun) {
    RaceEngine race("1_NightCity");
    const engine::ObjectTemplate& kestrel = roster_template(0);
    const QuarterMileResult autopilot = game::run_quarter_mile(kestrel, QuarterMileDriver::autopilot());
    ASSERT_TRUE(autopilot.finished);
    // The splits come in order and the trap is the fastest point of a run that only accelerates.
    const game::TimeSlip& slip = autopilot.slip;
    ASSERT_TRUE(slip.ft60 && slip.ft330 && slip.eighth && slip.ft1000);
    EXPECT_LT(slip.ft60->time, slip.ft330->time);
    EXPECT_LT(slip.ft330->time, slip.eighth->time);
    EXPECT_LT(slip.eighth->time, slip.ft1000->time);
    EXPECT_LT(slip.ft1000->time, autopilot.et);
    EXPECT_FLOAT_EQ(slip.quarter, autopilot.et);

    struct Case {
        const char* what;
        QuarterMileDriver driver;
        const char* grade;  ///< of every upshift; each run is slower than the autopilot's
    };
    QuarterMileDriver late;
    late.shift_share = {0.985f};
    QuarterMileDriver early;
    early.shift_share = {0.85f};
    QuarterMileDriver bogged;
    bogged.launch_share = 0.2f;
    bogged.shift_share = QuarterMileDriver::autopilot().shift_share;
    for (const Case& k : {Case{"late shifts", late, "LATE"}, Case{"early shifts", early, "EARLY"},
                          Case{"a bogged launch", bogged, "PERFECT"}}) {
        SCOPED_TRACE(k.what);
        const QuarterMileResult run = game::run_quarter_mile(kestrel, k.driver);
        ASSERT_TRUE(run.finished);
        ASSERT_FALSE(run.slip.upshifts.empty());
        for (const game::UpshiftRecord& shift : run.slip.upshifts) EXPECT_EQ(shift.grade, k.grade);
        EXPECT_GT(run.et, autopilot.et + 0.05f);
    }
    const QuarterMileResult low_launch = game::run_quarter_mile(kestrel, bogged);
    const float ceiling = static_cast<float>(testing_support::roster_car(0).MaxRPM) / 7000.f;
    EXPECT_NEAR(low_launch.launch_pitch, 0.2f * ceiling, 0.001f);
    EXPECT_EQ(low_launch.slip.launch, "BOGGED");
}

TEST(QuarterMileRun, SteppedBetweenTheGamesFramesItLeavesTheGameAsItWas) {
    RaceEngine race("1_NightCity", 5);
    const engine::ObjectTemplate& kestrel = roster_template(0);
    const QuarterMileResult at_once = game::run_quarter_mile(kestrel, QuarterMileDriver::autopilot());

    // The same run a few steps a frame, the game's frames running in between.
    const uint64_t log_before = engine::Log::sequence();
    const double game_time = race.engine.time().time;
    game::QuarterMileRun spread(kestrel, QuarterMileDriver::autopilot());
    int frames = 0;
    while (!spread.advance(7) && frames < 2000) {
        race.frames(1);
        ++frames;
    }
    ASSERT_TRUE(spread.done());
    EXPECT_FLOAT_EQ(spread.result().et, at_once.et);
    EXPECT_FLOAT_EQ(spread.result().trap, at_once.trap);
    EXPECT_GT(frames, 100) << "it ran across frames";
    // The game's engine ran only its own frames and heard nothing of the run.
    EXPECT_EQ(&engine::Engine::get(), &race.engine);
    EXPECT_NEAR(race.engine.time().time - game_time, frames / 60.0, 1e-6);
    // Nor does the run draw from the game's random numbers (its car's backfires do draw).
    engine::Random::seed(77);
    const float game_draw = engine::Random::range(0.f, 1.f);
    engine::Random::seed(77);
    game::run_quarter_mile(kestrel, QuarterMileDriver::autopilot());
    EXPECT_FLOAT_EQ(engine::Random::range(0.f, 1.f), game_draw);
    int run_lines = 0;
    for (const std::string& line : engine::Log::since(log_before, nullptr))
        run_lines += line.rfind("HP ", 0) == 0;
    EXPECT_EQ(run_lines, 0) << "the run's car logs nothing";
    EXPECT_TRUE(race.player()) << "the game's own car is still there";
}

}  // namespace
