// The three race scenes: their pieces, the lanes the cars stand on, the backdrop covering the view, and
// a finish line the stock first car reaches in a race's time.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "engine/render/sprite_renderer.h"
#include "game/race/parallax_strip.h"
#include "game/race/race_setup_support.h"
#include "game/scenes/race_scene_world.h"

namespace {

using testing_support::body_of;
using testing_support::RaceEngine;

struct SceneCase {
    const char* scene;
    bool traffic;
};
const SceneCase kScenes[] = {{"1_NightCity", false}, {"2_Miami", false}, {"3_ViceCity", true}};

TEST(RaceScenes, EachSceneHasItsBackdropRoadLanesStartAndFinish) {
    for (const SceneCase& sc : kScenes) {
        SCOPED_TRACE(sc.scene);
        RaceEngine race(sc.scene);
        for (const char* name : {"sky", "far", "near", "street", "road", "verge", "ground", "ground_bot",
                                 "start", "finish", "race1", "bot_spawn", "lobby", "Main Camera"})
            EXPECT_NE(engine::find_object(name, true), nullptr) << name;
        EXPECT_EQ(race.director()->traffic, sc.traffic);
        EXPECT_EQ(engine::Camera::main()->orthographic_size, 6);
        const float finish = race.object("finish").position().x;
        // A quarter mile in the speedometer's scale (629.7 units) from where the player's car stands.
        EXPECT_GE(finish - race.object("start").position().x, 600);
        EXPECT_LE(finish - race.object("start").position().x, 660);
        // The far lane's line is higher than the near one, both on the road.
        EXPECT_GT(race.object("ground_bot").position().y, race.object("ground").position().y);
    }
}

// Where a wheel rests: its centre one (scaled) radius above its lane line.
float rest_gap(const game::car& c, const engine::Rigidbody2D& wheel, float line_y) {
    const float radius =
        wheel.get_component<engine::CircleCollider2D>()->radius() * std::fabs(c.transform().lossy_scale().y);
    return wheel.position().y - radius - line_y;
}

TEST(RaceScenes, BothCarsStandOnTheirOwnLaneWithoutPushingEachOther) {
    RaceEngine race("1_NightCity", 4);
    game::car* player = race.player();
    game::car* bot = race.bot();
    ASSERT_TRUE(player && bot);
    const float player_x = player->transform().position().x;
    const float bot_x = bot->transform().position().x;
    race.steps(150);
    const float ground = race.object("ground").position().y;
    const float ground_bot = race.object("ground_bot").position().y;
    for (engine::Rigidbody2D* w : {player->F.get(), player->R.get()})
        EXPECT_NEAR(rest_gap(*player, *w, ground), 0, 0.03f);
    for (engine::Rigidbody2D* w : {bot->F.get(), bot->R.get()})
        EXPECT_NEAR(rest_gap(*bot, *w, ground_bot), 0, 0.03f);
    EXPECT_NEAR(player->transform().position().x, player_x, 0.05f);
    EXPECT_NEAR(bot->transform().position().x, bot_x, 0.05f);
    EXPECT_LT(std::fabs(player->transform().rotation()), 0.5f);
    EXPECT_LT(std::fabs(bot->transform().rotation()), 0.5f);
    // Drawn behind the player's car: the far lane.
    EXPECT_GT(bot->transform().position().z, player->transform().position().z);
}

TEST(RaceScenes, CollisionMatrixKeepsTheLanesApartAndTheFarLaneTogether) {
    RaceEngine race("3_ViceCity");
    auto& world = engine::PhysicsWorld::of(*engine::find_object("race1"));
    struct Pair {
        int a, b;
        bool collide;
    };
    const Pair pairs[] = {
        {game::kPlayerLaneLayer, game::kGroundLayer, true},
        {game::kPlayerLaneLayer, game::kBotLaneLayer, false},
        {game::kPlayerLaneLayer, game::kGroundBotLayer, false},
        {game::kBotLaneLayer, game::kGroundBotLayer, true},
        {game::kBotLaneLayer, game::kGroundLayer, false},
        {game::kBotLaneLayer, game::kBotLaneLayer, true},
    };
    for (const Pair& p : pairs) EXPECT_EQ(world.layers_collide(p.a, p.b), p.collide) << p.a << "-" << p.b;
    EXPECT_EQ(race.object("ground").game_object().layer(), game::kGroundLayer);
    EXPECT_EQ(race.object("ground_bot").game_object().layer(), game::kGroundBotLayer);
}

TEST(RaceScenes, BackdropStripsCoverTheViewWhereverTheCameraIs) {
    RaceEngine race("2_Miami");
    game::race1* director = race.director();
    // Park the camera by hand, as for a player far along the strip, at the normal size and zoomed out.
    race.camera()->car = nullptr;
    director->car->set_active(false);
    for (float camera_x : {-20.f, 0.f, 370.f, 741.f, 1500.f}) {
        engine::Camera::main()->orthographic_size = camera_x > 500 ? 8.f : 6.f;
        race.camera()->transform().set_position({camera_x, 3, -10});
        race.frames(1);
        const float half = game::camera_half_width();
        for (const char* name : {"far", "near", "street", "road"}) {
            SCOPED_TRACE(std::string(name) + " at " + std::to_string(camera_x));
            auto* strip = race.object(name).game_object().get_component<game::ParallaxStrip>();
            const std::vector<float> centres = strip->tile_centers();
            ASSERT_FALSE(centres.empty());
            EXPECT_LE(centres.front() - strip->tile_size.x / 2, camera_x - half);
            EXPECT_GE(centres.back() + strip->tile_size.x / 2, camera_x + half);
            for (size_t i = 1; i < centres.size(); ++i)
                EXPECT_NEAR(centres[i] - centres[i - 1], strip->tile_size.x, 1e-3f);
        }
        engine::Transform& sky = race.object("sky");
        EXPECT_NEAR(sky.position().x, camera_x, 1e-3f);
        const auto* sky_art = sky.game_object().get_component<engine::SpriteRenderer>();
        EXPECT_NEAR(sky_art->size.x, 2 * half, 1e-3f);
        EXPECT_NEAR(sky_art->size.y, 2 * engine::Camera::main()->orthographic_size, 1e-3f);
    }
}

// Each strip drifts on the screen by its scroll factor of the camera's motion.
TEST(RaceScenes, StripsMoveOnTheScreenByTheirScrollFactor) {
    RaceEngine race("1_NightCity");
    for (const char* name : {"far", "near", "street", "road"}) {
        SCOPED_TRACE(name);
        auto* strip = race.object(name).game_object().get_component<game::ParallaxStrip>();
        const float w = strip->tile_size.x;
        auto screen_phase = [&](float camera_x) {
            strip->place_tiles(camera_x, 30);
            const float on_screen = strip->tile_centers().front() - camera_x;
            return std::fmod(std::fmod(on_screen, w) + w, w);
        };
        const float moved = 7.5f;
        const float expected = std::fmod(std::fmod(screen_phase(0) - moved * strip->scroll, w) + w, w);
        const float got = screen_phase(moved);
        EXPECT_NEAR(std::min(std::fabs(got - expected), w - std::fabs(got - expected)), 0, 1e-3f);
    }
}

// The drive check's autopilot in the race scene: revs on the line during the countdown, then every
// upshift at 94 % of the ceiling (inside the perfect window, with the push a perfect shift gives) once
// the speed is past 80 % of the gear's top.
TEST(RaceScenes, TheStockFirstCarDrivenWellReachesTheFinishInARacesTime) {
    RaceEngine race("1_NightCity", 2);
    game::race1* director = race.director();
    game::car* player = race.player();
    ASSERT_TRUE(player);
    race.steps(30);
    player->Gas = true;
    director->StartRace();
    for (int step = 0; step < 10 * 50 && player->Clutch; ++step) race.step();
    ASSERT_FALSE(player->Clutch) << "the clutch was still in 10 s after the start";
    player->Gas = false;
    const float finish = race.object("finish").position().x;
    float t = 0;
    while (player->transform().position().x <= finish - 2 && t < 40) {
        race.step();
        t += engine::Time::kFixedDeltaTime;
        const float C = player->ceiling();
        const float top = player->Gears[static_cast<size_t>(player->g)];
        if (!player->Clutch && player->pitch() > C * 0.94f && player->Speed > top * 0.8f &&
            player->g < static_cast<int>(player->Gears.size()) - 1) {
            body_of(player)->add_impulse({150, 0});
            player->ShiftUp();
        }
    }
    std::printf("stock first car: finish in %.2f s at %.0f\n", t, player->Speed);
    EXPECT_GE(t, 12);
    EXPECT_LE(t, 16);
}

}  // namespace
