// The opponent: any car of the roster, smaller and further back in the far lane, with its rev limit,
// mass and tyres drawn around the player's car.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "game/race/race_setup_support.h"

namespace {

using testing_support::body_of;
using testing_support::RaceEngine;
using testing_support::roster_car;

engine::CircleCollider2D* tyre(const engine::Ref<engine::Rigidbody2D>& wheel) {
    return wheel->get_component<engine::CircleCollider2D>();
}

// Many draws in one scene: each new opponent is measured at once, before any step.
TEST(RaceOpponent, DrawsStayInTheirRangesAndCoverTheWholeRoster) {
    RaceEngine race("1_NightCity", 11);
    game::race1* director = race.director();
    game::car* player = race.player();
    const int player_rpm = roster_car(0).MaxRPM;
    const float player_mass = body_of(player)->mass();
    const engine::Vec3 spawn = race.object("bot_spawn").position();
    std::set<std::string> names;
    std::set<int> rpm_offsets, mass_offsets;
    float min_front = 1e9f, max_front = -1e9f, min_rear = 1e9f, max_rear = -1e9f;
    for (int i = 0; i < 300; ++i) {
        director->Spawn_Bot();
        game::car* c = director->bot->get_component<game::car>();
        const std::string& name = director->bot->name();
        ASSERT_EQ(name.substr(name.size() - 4), "_bot");
        names.insert(name.substr(0, name.size() - 4));
        EXPECT_TRUE(c->Bot);
        EXPECT_TRUE(c->Clutch);
        EXPECT_EQ(c->dir, 1);
        const engine::Vec3 scale = c->transform().local_scale();
        EXPECT_FLOAT_EQ(scale.x, 0.85f);
        EXPECT_FLOAT_EQ(scale.y, 0.85f);
        const engine::Vec3 at = c->transform().position();
        EXPECT_EQ(at.x, spawn.x);
        EXPECT_EQ(at.y, spawn.y);
        EXPECT_FLOAT_EQ(at.z, spawn.z + 2);
        rpm_offsets.insert(c->MaxRPM - player_rpm);
        mass_offsets.insert(static_cast<int>(std::lround(body_of(c)->mass() - player_mass)));
        // Each wheel has a material of its own, not the template's shared tyre.
        EXPECT_NE(tyre(c->F)->shared_material(), c->f_tire);
        EXPECT_NE(tyre(c->R)->shared_material(), c->r_tire);
        EXPECT_NE(tyre(c->F)->shared_material(), tyre(c->R)->shared_material());
        min_front = std::min(min_front, tyre(c->F)->friction());
        max_front = std::max(max_front, tyre(c->F)->friction());
        min_rear = std::min(min_rear, tyre(c->R)->friction());
        max_rear = std::max(max_rear, tyre(c->R)->friction());
    }
    EXPECT_EQ(names.size(), director->cars.size()) << "every car of the roster, the last one included";
    EXPECT_GE(*rpm_offsets.begin(), -500);
    EXPECT_LE(*rpm_offsets.rbegin(), 499);
    EXPECT_LT(*rpm_offsets.begin(), -400);
    EXPECT_GT(*rpm_offsets.rbegin(), 400);
    EXPECT_EQ(*mass_offsets.begin(), -5);
    EXPECT_EQ(*mass_offsets.rbegin(), 4);
    EXPECT_EQ(mass_offsets.size(), 10u);
    const float front = roster_car(0).front_tyre_friction, rear = roster_car(0).rear_tyre_friction;
    EXPECT_GE(min_front, front - 2);
    EXPECT_LE(max_front, front + 1);
    EXPECT_LT(min_front, front - 1.5f);
    EXPECT_GT(max_front, front + 0.5f);
    EXPECT_GE(min_rear, rear - 2);
    EXPECT_LE(max_rear, rear + 1);
}

TEST(RaceOpponent, RevLimitComesFromThePlayersTemplateNotItsTuning) {
    const std::string name = "Tempest RS";
    RaceEngine race("2_Miami", 3, [&] {
        game::ProgressStore::instance().SetInt("Car", 2);
        game::ProgressStore::instance().SetInt(name + "MaxRPM", 9500);
    });
    game::car* player = race.player();
    game::car* bot = race.bot();
    ASSERT_TRUE(player && bot);
    race.steps(2);  // both started: the player now runs its stored rev limit
    EXPECT_EQ(player->MaxRPM, 9500);
    const int template_rpm = roster_car(2).MaxRPM;
    EXPECT_GE(bot->MaxRPM, template_rpm - 500);
    EXPECT_LE(bot->MaxRPM, template_rpm + 499);
}

TEST(RaceOpponent, OpponentIsAComputerCarInTheFarLane) {
    RaceEngine race("1_NightCity", 8);
    race.steps(2);
    game::car* bot = race.bot();
    ASSERT_TRUE(bot);
    EXPECT_EQ(bot->game_object().tag(), "bot");
    EXPECT_EQ(bot->game_object().layer(), 9);
    EXPECT_EQ(bot->F->game_object().layer(), 9);
    EXPECT_EQ(bot->R->game_object().layer(), 9);
    EXPECT_EQ(bot->player.get(), race.player());
    // Its loaded power is the template's: a "_bot" name has no stored stages.
    EXPECT_EQ(race.bots().size(), 1u);
}

}  // namespace
