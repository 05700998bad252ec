// The pause opens by itself when the game goes to the background mid-race, and only while the race is
// driven: never over the results.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "game/race/race_hud.h"
#include "game/race/race_pause.h"
#include "race_setup_support.h"

namespace {

using testing_support::RaceEngine;

TEST(RacePauseBackground, SentAwayMidRaceTheRaceWaitsBehindThePauseOnReturn) {
    RaceEngine race("1_NightCity", 2);
    race.steps(10);
    game::race_pause* pause = engine::find_object_of_type<game::race_pause>();
    ASSERT_NE(pause, nullptr);
    race.hud()->SetGas(true);  // counting down
    race.steps(20);
    engine::Engine::get().broadcast_pause(true);
    engine::Engine::get().broadcast_pause(false);
    race.steps(5);
    EXPECT_TRUE(pause->paused());
    EXPECT_TRUE(pause->PausePanel->active_in_hierarchy());
    EXPECT_EQ(engine::time().time_scale, 0.f);
    pause->Resume();
    EXPECT_EQ(engine::time().time_scale, 1.f);
    EXPECT_FALSE(pause->PausePanel->active_in_hierarchy());

    // At the results there is nothing to pause.
    race.hud()->Finish = true;
    race.steps(2);
    engine::Engine::get().broadcast_pause(true);
    EXPECT_FALSE(pause->paused());
    EXPECT_FALSE(pause->PauseRace->active_in_hierarchy());
}

}  // namespace
