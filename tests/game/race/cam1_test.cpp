// The race camera: it follows the player's car at its offsets, a perfect shift's zoom always starts
// again from size 6, and once the results are up it holds while the cars roll on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "game/race/parallax_strip.h"
#include "game/race/race_read_support.h"
#include "game/race/race_setup_support.h"

namespace {

using testing_support::RaceEngine;

/// One step, after which the camera stands at the offsets from where the car stood when the step began
/// (the car moves in the physics step, after the camera's own step).
void expect_following_over_a_step(RaceEngine& race, game::cam1& cam, const game::car& player) {
    const engine::Vec3 car_at = player.transform().position();
    race.step();
    const engine::Vec3 cam_at = cam.transform().position();
    EXPECT_NEAR(cam_at.x, car_at.x + cam.xoffset + 3, 1e-3f);
    EXPECT_NEAR(cam_at.y, car_at.y + cam.yoffset, 1e-3f);
    EXPECT_NEAR(cam_at.z, car_at.z - 10, 1e-3f);
}

TEST(RaceCamera, FollowsThePlayersCarAtItsOffsetsOnTheLineAndOnTheRun) {
    RaceEngine race("1_NightCity", 3);
    game::cam1* cam = race.camera();
    ASSERT_TRUE(cam);
    race.steps(2);
    game::car* player = race.player();
    EXPECT_EQ(cam->car.get(), &player->game_object());
    EXPECT_EQ(cam->thisCam.get(), engine::Camera::main());
    expect_following_over_a_step(race, *cam, *player);

    race.director()->StartRace();
    race.steps(150 + 200);  // countdown, then 4 s of driving
    EXPECT_GT(player->transform().position().x, 20);
    expect_following_over_a_step(race, *cam, *player);
}

TEST(RaceCamera, TheVKeyStartsTheFlyByThatSlidesTheOffsetBack) {
    RaceEngine race("2_Miami");
    game::cam1* cam = race.camera();
    const float start = cam->xoffset;
    engine::Input::reset();
    engine::ScriptedInput keys;
    keys.key("V", true);
    race.step();  // the key is read in the frame, after the step
    engine::Input::end_frame();
    keys.key("V", false);
    EXPECT_TRUE(cam->cinematic);
    EXPECT_NEAR(cam->xoffset, start + 10, 1e-4f);
    race.steps(100);
    engine::Input::end_frame();
    EXPECT_NEAR(cam->xoffset, start + 10 - 7, 1e-3f);
}

/// Orthographic sizes frame by frame from a zoom request on.
std::vector<float> zoom_trace(RaceEngine& race, int frames) {
    std::vector<float> sizes;
    for (int i = 0; i < frames; ++i) {
        race.frames(1);
        sizes.push_back(engine::Camera::main()->orthographic_size);
    }
    return sizes;
}

size_t first_zoomed_frame(const std::vector<float>& sizes) {
    for (size_t i = 0; i < sizes.size(); ++i)
        if (sizes[i] > 6) return i;
    return sizes.size();
}

TEST(RaceCamera, ZoomOutThenBackAndASecondRequestStartsAgainFromSix) {
    RaceEngine race("3_ViceCity");
    game::cam1* cam = race.camera();
    engine::Camera* camera = engine::Camera::main();

    cam->CameraAnimation();
    EXPECT_EQ(camera->orthographic_size, 6);
    const std::vector<float> first = zoom_trace(race, 140);
    float peak = 0;
    for (float s : first) peak = std::max(peak, s);
    EXPECT_GT(peak, 7.8f);
    EXPECT_LE(peak, 8);
    EXPECT_LT(first.back(), 6.15f);
    EXPECT_GT(first.back(), 6);

    // Half-way out, a new request drops to 6 at once and replays the same zoom: the old one is stopped.
    camera->orthographic_size = 6;
    cam->CameraAnimation();
    zoom_trace(race, 12);
    EXPECT_GT(camera->orthographic_size, 7);
    cam->CameraAnimation();
    EXPECT_EQ(camera->orthographic_size, 6);
    const std::vector<float> again = zoom_trace(race, 140);
    // The same curve (aligned on the first frame of the zoom-out, as the 0.1 s wait may end a frame apart).
    const size_t a = first_zoomed_frame(first), b = first_zoomed_frame(again);
    ASSERT_LE(b, a + 1);
    for (size_t i = 0; i + std::max(a, b) < first.size(); ++i)
        EXPECT_FLOAT_EQ(again[b + i], first[a + i]) << "frame " << i;
}

/// Where the world behind the results stands: the camera, the sky and every backdrop strip's tiles.
struct Backdrop {
    engine::Vec3 camera;
    float sky_x = 0;
    std::vector<std::vector<float>> strips;
};

Backdrop backdrop_of(RaceEngine& race) {
    Backdrop b{race.camera()->transform().position(), race.object("sky").position().x, {}};
    for (const char* name : {"far", "near", "street", "road"})
        b.strips.push_back(
            race.object(name).game_object().get_component<game::ParallaxStrip>()->tile_centers());
    return b;
}

TEST(RaceCamera, HoldsBehindTheResultsWhileTheCarsRollOn) {
    struct Case {
        const char* scene;
        bool trial;
    };
    for (const Case& k : {Case{"1_NightCity", false}, Case{"3_ViceCity", true}}) {
        SCOPED_TRACE(std::string(k.scene) + (k.trial ? " time trial" : " race"));
        race_read_testing::TrialMode mode(k.trial);
        RaceEngine race(k.scene);
        race_read_testing::race_to_results(race);
        game::race_hud* hud = race.hud();
        ASSERT_TRUE(hud->Rewarded);
        // It followed the car over the line right up to the results.
        EXPECT_GT(race.camera()->transform().position().x, hud->finish_mark());

        race.frames(2);
        const Backdrop held = backdrop_of(race);
        const float player_x = race.player()->transform().position().x;
        const float bot_x = k.trial ? 0 : race.bot()->transform().position().x;
        race.frames(120);
        const Backdrop later = backdrop_of(race);
        EXPECT_EQ(later.camera.x, held.camera.x);
        EXPECT_EQ(later.camera.y, held.camera.y);
        EXPECT_EQ(later.sky_x, held.sky_x);
        EXPECT_EQ(later.strips, held.strips);
        // The cars still roll on past the line and out of the held picture.
        EXPECT_GT(race.player()->transform().position().x, player_x + 1);
        if (!k.trial) {
            EXPECT_GT(race.bot()->transform().position().x, bot_x + 1);
        }
    }
}

}  // namespace
