// Oncoming traffic: only in traffic scenes and only while the player drives faster than 20; each car
// appears 80 units ahead in the far lane, mirrored, and drives toward the player on its own wheels.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/physics_world.h"
#include "game/race/autopilot.h"

#include "game/race/race_setup_support.h"

namespace {

using testing_support::body_of;
using testing_support::RaceEngine;

/// The player's car held at a speed: its own step is switched off, so Speed stays as set.
game::car* hold_player(RaceEngine& race) {
    game::car* player = race.player();
    player->set_enabled(false);
    return player;
}

TEST(RaceTraffic, OnlyTheTrafficSceneSendsCars) {
    for (const char* scene : {"1_NightCity", "2_Miami", "3_ViceCity"}) {
        SCOPED_TRACE(scene);
        RaceEngine race(scene);
        hold_player(race)->Speed = 60;
        race.steps(200);
        const bool traffic = std::string(scene) == "3_ViceCity";
        EXPECT_EQ(race.bots().size() > 1, traffic);
    }
}

TEST(RaceTraffic, TheTimerRunsOnlyAboveTwenty) {
    RaceEngine race("3_ViceCity", 12);
    game::race1* director = race.director();
    game::car* player = hold_player(race);

    player->Speed = 20;  // a steady 20 sends nothing
    race.steps(250);
    EXPECT_EQ(race.bots().size(), 1u);
    EXPECT_EQ(director->traffic_timer, 0);

    player->Speed = 20.5f;  // the first step above 20 sends the first car
    race.step();
    ASSERT_EQ(race.bots().size(), 2u);
    const float timer = director->traffic_timer;
    EXPECT_GE(timer, 0.7f);
    EXPECT_LE(timer, 2.f);

    player->Speed = 12;  // slowing down pauses the timer
    race.steps(150);
    EXPECT_EQ(director->traffic_timer, timer);
    EXPECT_EQ(race.bots().size(), 2u);

    player->Speed = 35;
    int steps = 0;
    while (race.bots().size() == 2 && steps < 200) {
        race.step();
        ++steps;
    }
    EXPECT_EQ(race.bots().size(), 3u);
    // One step's time off per step while the timer is above 0, then the car on the next step.
    EXPECT_GE(steps, static_cast<int>(std::floor(timer / engine::Time::kFixedDeltaTime)));
    EXPECT_LE(steps, static_cast<int>(std::ceil(timer / engine::Time::kFixedDeltaTime)) + 2);
}

float radius_of(const engine::Rigidbody2D& wheel) {
    const auto& fixtures = wheel.get_component<engine::CircleCollider2D>()->fixtures();
    return fixtures.empty() ? 0 : fixtures.front()->GetShape()->m_radius;
}

TEST(RaceTraffic, ATrafficCarAppearsAheadMirroredAndDrivesTowardThePlayer) {
    RaceEngine race("3_ViceCity", 21);
    race.steps(5);
    game::race1* director = race.director();
    game::car* player = hold_player(race);
    player->Speed = 0;  // no timed traffic: only the car made here
    director->Spawn_Traffic_Car();
    ASSERT_EQ(race.bots().size(), 2u);
    engine::GameObject* obj = director->bot.get();
    game::car* traffic = obj->get_component<game::car>();
    ASSERT_NE(traffic, race.bot()) << "the opponent is still the first computer car";

    const engine::Vec3 spawn = race.object("bot_spawn").position();
    const engine::Vec3 at = obj->transform().position();
    EXPECT_FLOAT_EQ(at.x, player->transform().position().x + 80);
    EXPECT_EQ(at.y, spawn.y);
    EXPECT_FLOAT_EQ(at.z, spawn.z + 2);
    EXPECT_EQ(obj->transform().rotation(), 0);
    const engine::Vec3 scale = obj->transform().local_scale();
    EXPECT_FLOAT_EQ(scale.x, -0.85f);
    EXPECT_FLOAT_EQ(scale.y, 0.85f);
    EXPECT_EQ(obj->name().substr(obj->name().size() - 4), "_bot");
    EXPECT_EQ(traffic->dir, -1);
    EXPECT_TRUE(traffic->Bot);
    EXPECT_FALSE(traffic->Clutch);
    EXPECT_LT(body_of(traffic)->velocity().x, -20) << "the push toward the player";

    // The physics is mirrored and scaled with the pictures: the front wheel leads toward -x, every shape
    // is 0.85 of the template's.
    const size_t index = [&] {
        for (size_t i = 0; i < director->cars.size(); ++i)
            if (obj->name() == director->cars[i].name + "_bot") return i;
        return size_t{0};
    }();
    const game::CarTemplateData& data = testing_support::roster_car(index);
    EXPECT_NEAR(traffic->FSpring->anchor().x, -0.85f * data.front_wheel.x, 1e-4f);
    EXPECT_NEAR(radius_of(*traffic->F), 0.85f * data.wheel_radius, 1e-4f);
    const b2AABB box = obj->get_component<engine::BoxCollider2D>()->fixtures().front()->GetAABB(0);
    EXPECT_NEAR(box.upperBound.x - box.lowerBound.x, 0.85f * data.body_box.w, 0.05f);
    EXPECT_NEAR((box.upperBound.x + box.lowerBound.x) / 2 - at.x, -0.85f * data.body_box.x, 0.05f);

    race.steps(100);
    const engine::Vec3 later = obj->transform().position();
    EXPECT_LT(later.x, at.x - 40);
    EXPECT_LT(traffic->F->position().x, later.x);
    EXPECT_LT(traffic->R->position().x - later.x, 0.85f * -data.rear_wheel.x + 0.2f);
    EXPECT_GT(traffic->R->position().x, later.x);
    EXPECT_LT(std::fabs(obj->transform().rotation()), 5);
    // On its wheels, on the far lane's line.
    const float line = race.object("ground_bot").position().y;
    for (engine::Rigidbody2D* w : {traffic->F.get(), traffic->R.get()})
        EXPECT_NEAR(w->position().y - radius_of(*w) - line, 0, 0.1f);
    EXPECT_GT(traffic->g, 0) << "it shifts by itself";
}

TEST(RaceTraffic, OncomingTrafficCrashesIntoTheOpponentNotThePlayer) {
    RaceEngine race("3_ViceCity", 5);
    game::race1* director = race.director();
    game::car* player = race.player();
    race.steps(10);
    director->StartRace();
    bool boom = false;
    float lowest_player_y = 1e9f, highest_player_y = -1e9f;
    for (int i = 0; i < 50 * 10; ++i) {
        race.step();
        boom |= engine::find_object("boom") != nullptr;
        if (i > 200) {
            lowest_player_y = std::min(lowest_player_y, player->transform().position().y);
            highest_player_y = std::max(highest_player_y, player->transform().position().y);
        }
    }
    EXPECT_TRUE(boom) << "a traffic car meets the opponent head-on";
    EXPECT_GT(race.bots().size(), 4u);
    // The player's lane is untouched: its car rides level on its line.
    EXPECT_LT(highest_player_y - lowest_player_y, 0.15f);
    EXPECT_GT(player->Speed, 20);
}

}  // namespace

namespace {

TEST(RaceTraffic, TrafficCarsStayForTheWholeRaceWhereverTheyAre) {
    RaceEngine race("3_ViceCity", 21);
    race.steps(5);
    game::race1* director = race.director();
    game::car* player = hold_player(race);
    player->Speed = 0;  // no timed traffic: only the cars made here
    const float player_x = player->transform().position().x;
    const float opponent_x = director->opponent->transform().position().x;
    struct Place {
        const char* what;
        float x;
    };
    const float behind_both = std::min(player_x, opponent_x);
    const std::vector<Place> places = {
        {"ahead of the player", player_x + 40},
        {"just behind both", behind_both - 5},
        {"far out of sight behind both", behind_both - 500},
    };
    std::vector<engine::Ref<engine::GameObject>> made;
    for (const Place& p : places) {
        director->Spawn_Traffic_Car();
        engine::GameObject* obj = director->bot.get();
        ASSERT_NE(obj, nullptr);
        const engine::Vec3 at = obj->transform().position();
        obj->transform().set_position({p.x, at.y, at.z});
        if (auto* body = body_of(obj->get_component<game::car>())) body->set_velocity({0, 0});
        made.emplace_back(obj);
    }
    race.steps(50);
    for (size_t i = 0; i < places.size(); ++i) EXPECT_TRUE(made[i]) << places[i].what;
    EXPECT_TRUE(director->opponent) << "the opponent is never traffic";
}

// Race worlds run without Box2D's time-of-impact pass. What would show if they needed it: a wheel
// or a chassis sinking through its lane's line. The fastest car with every engine stage at 5 and its
// nitrous, through Vice City's traffic (each seed draws other traffic speeds and the opponent), keeps
// every wheel of every car on its line and every chassis above it, all the way past the finish.
TEST(RaceTraffic, NothingPassesThroughTheRoadWithoutTheTimeOfImpactPass) {
    const std::vector<std::string> stages = {"AirStage",    "ExhaustStage", "ECUStage",   "IntakeStage",
                                             "HeadStage",   "PistonsStage", "TurboStage", "CamshaftsStage",
                                             "ClutchStage", "NitrousStage"};
    const int fastest = 7;
    for (uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RaceEngine race("3_ViceCity", seed, [&] {
            auto& store = game::ProgressStore::instance();
            store.SetInt("Car", fastest);
            for (const std::string& stage : stages) store.SetInt("Solaris V12" + stage, 5);
        });
        ASSERT_EQ(race.player()->game_object().name(), "Solaris V12");
        EXPECT_FALSE(engine::PhysicsWorld::of(race.player()->game_object()).continuous_collision());
        const float player_line = race.object("ground").position().y;
        const float bot_line = race.object("ground_bot").position().y;
        game::autopilot* pilot = game::autopilot::find(true);
        pilot->active = true;
        float lowest_gap = 1e9f, lowest_body = 1e9f, top_speed = 0;
        size_t most_cars = 0;
        for (int step = 0; step < 60 * 50 && !race.hud()->Rewarded; ++step) {  // 60 s at most
            race.step();
            const std::vector<game::car*> cars = engine::find_objects_of_type_all<game::car>();
            most_cars = std::max(most_cars, cars.size());
            for (game::car* c : cars) {
                if (!c->game_object().active_in_hierarchy()) continue;
                const float line = c->Bot ? bot_line : player_line;
                for (const engine::Rigidbody2D* wheel : {c->F.get(), c->R.get()}) {
                    if (!wheel) continue;
                    lowest_gap = std::min(lowest_gap, wheel->position().y - radius_of(*wheel) - line);
                }
                lowest_body = std::min(lowest_body, body_of(c)->position().y - line);
            }
            top_speed = std::max(top_speed, race.player()->Speed);
        }
        pilot->active = false;
        EXPECT_TRUE(race.hud()->Rewarded) << "the race reaches its results";
        EXPECT_GT(lowest_gap, -0.1f) << "a wheel sank into its lane's line";
        EXPECT_GT(lowest_body, 0.f) << "a chassis sank through its lane's line";
        EXPECT_GT(most_cars, 3u) << "traffic came";
        EXPECT_GT(top_speed, 250.f) << "the car ran at its top speed";
        std::printf("seed %u: top speed %.1f, lowest wheel %.3f, cars at once %zu\n", seed,
                    static_cast<double>(top_speed), static_cast<double>(lowest_gap), most_cars);
    }
}

}  // namespace
