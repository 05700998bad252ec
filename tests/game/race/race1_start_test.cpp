// The race director's start: the selected car at the line, the countdown from the first gas press, the
// two-player lobby.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/race/race_setup_support.h"

namespace {

using testing_support::RaceEngine;
using testing_support::roster_car;

// The stored "Car" index is written in the setup callback, so the race finds it when it picks the
// player's car. An index outside the roster falls back to car 0 and leaves a line in the log.
TEST(RaceStart, ThePlayersSelectedCarStandsAtTheDirectorNamedAsItsTemplate) {
    struct Case {
        int stored_car;
        size_t raced;
        bool logged;
    };
    // Index 7 is the last car of the roster, so 8 tests the first index past the end, -1 the one
    // below the start and 99 a value far out. All three must race car 0.
    const Case cases[] = {{3, 3, false}, {0, 0, false}, {7, 7, false},
                          {99, 0, true}, {-1, 0, true}, {8, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("Car " + std::to_string(c.stored_car));
        RaceEngine race("1_NightCity", 1,
                        [&] { game::ProgressStore::instance().SetInt("Car", c.stored_car); });
        game::car* player = race.player();
        ASSERT_TRUE(player);
        EXPECT_EQ(player->game_object().name(), roster_car(c.raced).name);
        EXPECT_TRUE(player->Clutch);
        EXPECT_EQ(race.director()->car.get(), &player->game_object());
        const engine::Vec3 at = race.object("race1").position();
        EXPECT_EQ(player->transform().position().x, at.x);
        const auto log = race.log();
        const bool logged = std::any_of(log.begin(), log.end(), [&](const std::string& line) {
            return line.find("Car " + std::to_string(c.stored_car) + " is not in the roster") !=
                   std::string::npos;
        });
        // This works both ways: a bad index must be reported, and a valid one must not log the
        // line. Car 0 stored on purpose is therefore told apart from car 0 as the fallback.
        EXPECT_EQ(logged, c.logged);
    }
}

TEST(RaceStart, NothingLaunchesBeforeTheFirstGasPress) {
    RaceEngine race("1_NightCity", 5);
    game::car* player = race.player();
    game::car* bot = race.bot();
    ASSERT_TRUE(player && bot);
    // The reference positions are taken after these steps, so movement while the cars come to rest
    // is not counted as creeping off the line.
    race.steps(30);
    const float player_x = player->transform().position().x;
    const float bot_x = bot->transform().position().x;
    race.steps(400);  // 8 s at the line
    EXPECT_TRUE(player->Clutch);
    EXPECT_TRUE(bot->Clutch);
    EXPECT_FALSE(race.director()->gas_pressed);
    EXPECT_FALSE(race.hud()->Started);
    EXPECT_NEAR(player->transform().position().x, player_x, 0.02f);
    EXPECT_NEAR(bot->transform().position().x, bot_x, 0.02f);
    // The opponent revs on the line meanwhile.
    EXPECT_GT(bot->pitch(), bot->ceiling() * 0.9f);
}

/// Steps until the player's clutch comes out; returns the seconds that took (-1 if it never did).
float seconds_to_launch(RaceEngine& race, game::car* player, game::car* bot, bool& together) {
    together = true;
    for (int i = 1; i <= 300; ++i) {
        race.step();
        if (!player->Clutch || !bot->Clutch) {
            together = !player->Clutch && !bot->Clutch && race.hud()->Started;
            return static_cast<float>(i) * engine::Time::kFixedDeltaTime;
        }
    }
    return -1;
}

TEST(RaceStart, TheLaunchComesThreeSecondsAfterTheFirstGasPressAndIsNotRestarted) {
    struct Case {
        const char* what;
        float second_press_after;  ///< seconds after the first press; < 0 for none
    };
    const Case cases[] = {
        {"one press", -1}, {"pressed again at 1.5 s", 1.5f}, {"pressed again at 2.9 s", 2.9f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaceEngine race("2_Miami", 6);
        game::race1* director = race.director();
        game::car* player = race.player();
        game::car* bot = race.bot();
        game::race_hud* hud = race.hud();
        race.steps(20);
        director->StartRace();
        EXPECT_TRUE(director->gas_pressed);
        float elapsed = 0;
        if (c.second_press_after > 0) {
            const int n = static_cast<int>(std::lround(c.second_press_after / engine::Time::kFixedDeltaTime));
            race.steps(n);
            elapsed = static_cast<float>(n) * engine::Time::kFixedDeltaTime;
            EXPECT_TRUE(player->Clutch);
            director->StartRace();
        }
        bool together = false;
        elapsed += seconds_to_launch(race, player, bot, together);
        EXPECT_NEAR(elapsed, 3, 0.041f);
        EXPECT_TRUE(together) << "both clutches and Started on the same step";
        EXPECT_TRUE(hud->Started);
        // Both cars drive off.
        race.steps(50);
        EXPECT_GT(player->Speed, 10);
        EXPECT_GT(bot->Speed, 10);
    }
}

TEST(RaceStart, TheLobbyIsHiddenAgainstTheComputerAndStaysWithNetworkPlay) {
    for (int network : {0, 1}) {
        SCOPED_TRACE("Network " + std::to_string(network));
        RaceEngine race("3_ViceCity", 1, [&] { game::ProgressStore::instance().SetInt("Network", network); });
        // With Network 0 the lobby is expected to be inactive yet still found, hence the second
        // argument.
        engine::GameObject* lobby = engine::find_object("lobby", true);
        ASSERT_TRUE(lobby);
        EXPECT_EQ(lobby->active_self(), network != 0);
        EXPECT_EQ(race.player() != nullptr, network == 0);
        EXPECT_EQ(race.bot() != nullptr, network == 0);
        EXPECT_FALSE(race.director()->cars.empty());
    }
}

TEST(RaceStart, RandomPlayerCarCarriesTheSelectedCarsName) {
    RaceEngine race("1_NightCity", 9, [] { game::ProgressStore::instance().SetInt("Car", 2); });
    game::race1* director = race.director();
    // Kept only to compare addresses after the respawn, never dereferenced, since the old car may
    // be gone by then.
    engine::GameObject* old_car = director->car.get();
    director->Spawn_Random_Player();
    ASSERT_NE(director->car.get(), old_car);
    game::car* c = director->car->get_component<game::car>();
    EXPECT_EQ(director->car->name(), roster_car(2).name);
    EXPECT_TRUE(c->random_car);
    EXPECT_TRUE(c->Clutch);
    // Its own template's mass, give or take a few.
    const float mass = testing_support::body_of(c)->mass();
    // The name is that of the selected car whichever template was drawn, so it cannot tell which
    // mass to expect. The mass only has to lie from 5 below to 4 above some car of the roster.
    bool near_a_template = false;
    for (size_t i = 0; i < director->cars.size(); ++i) {
        const float d = mass - roster_car(i).body_mass;
        near_a_template |= d >= -5 && d <= 4;
    }
    EXPECT_TRUE(near_a_template) << mass;
}

}  // namespace
