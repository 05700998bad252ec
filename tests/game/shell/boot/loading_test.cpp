// The loading scene: the bar and its label over 100 steps, the services' start after the last one, the
// garage 0.1 s later, and the one global manager that outlives every scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/content/sound_synthesis.h"
#include "game/scenes/global_manager.h"
#include "game/shell/boot/boot_test_support.h"
#include "game/shell/boot/car_list.h"
#include "game/shell/boot/game_manager.h"
#include "game/shell/boot/loading.h"
#include "game/shell/boot/random_song.h"

namespace {

using testing_support::BootEngine;

// Drives the boot frame by frame at a fixed step and checks it from outside, through the objects
// found in the scene, the log and the active scene's name. The first test records a row per frame
// and searches the rows afterwards, so timing is judged from game time and not from the wall
// clock. The other two follow the global manager through scene loads, holding it or its components
// across them. Only the music test also needs real time to pass, because a worker thread prepares
// the clip.
constexpr double kFrame = 1.0 / 60.0;

// One row holds the state after a frame has run. An empty label and a bar_scale of -1 mean that
// the object was already gone.
struct FrameRecord {
    double time;
    std::string label;
    float bar_scale;
    std::string scene;
    bool services_started;
};

bool has_line(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Inactive objects count too, so a second manager that was merely switched off would still be
// found.
int count_named(const std::string& name) {
    auto all = engine::Engine::get().all_objects(/*include_inactive=*/true);
    return static_cast<int>(
        std::count_if(all.begin(), all.end(), [&](auto* o) { return o->name() == name; }));
}

TEST(BootLoading, TheBarFillsInAHundredStepsThenTheGarageOpensATenthOfASecondLater) {
    BootEngine boot(engine::PlatformCode::Android);
    auto* label = engine::find_object("progress_text")->get_component<engine::Text>();
    auto* bar = engine::find_object("progress_bar")->get_component<engine::RectTransform>();
    ASSERT_TRUE(label && bar);
    EXPECT_EQ(label->text, "0%");
    const double scene_start = boot.engine.time().time;

    std::vector<FrameRecord> frames;
    engine::Ref<engine::Text> label_ref(label);
    engine::Ref<engine::RectTransform> bar_ref(bar);
    while (boot.scene_name() == "loading" && boot.engine.time().time < 10) {
        boot.frame();
        frames.push_back({boot.engine.time().time, label_ref ? label_ref->text : "",
                          bar_ref ? bar_ref->scale().x : -1, boot.scene_name(),
                          has_line(boot.log(), "analytics: initialised")});
    }
    ASSERT_EQ(boot.scene_name(), "garage");

    // Every percentage from 1 to 100 shows, in order, none skipped.
    std::vector<std::string> labels;
    for (const auto& f : frames)
        if (f.scene == "loading" && f.label != "0%" && (labels.empty() || labels.back() != f.label))
            labels.push_back(f.label);
    std::vector<std::string> expected;
    for (int i = 1; i <= 100; ++i) expected.push_back(std::to_string(i) + "%");
    EXPECT_EQ(labels, expected);

    auto first_with = [&](auto pred) { return std::find_if(frames.begin(), frames.end(), pred); };
    auto one = first_with([](const FrameRecord& f) { return f.label == "1%"; });
    ASSERT_NE(one, frames.end());
    EXPECT_GE(one->time - scene_start, 0.03 - 1e-6);
    EXPECT_NEAR(one->bar_scale, 0.01f, 1e-6);

    auto full = first_with([](const FrameRecord& f) { return f.label == "100%"; });
    ASSERT_NE(full, frames.end());
    EXPECT_NEAR(full->bar_scale, 1.f, 1e-4) << "the bar is full when the label reads 100%";
    EXPECT_TRUE(full->services_started) << "the services start right after the last update";
    EXPECT_FALSE((full - 1)->services_started);
    EXPECT_GE(full->time - scene_start, 3.0 - 1e-6) << "100 waits of 0.03 s";

    auto garage = first_with([](const FrameRecord& f) { return f.scene == "garage"; });
    ASSERT_NE(garage, frames.end());
    const double delay = garage->time - full->time;
    EXPECT_GE(delay, 0.1) << "the garage loads 0.1 s after the services start";
    EXPECT_LE(delay, 0.1 + 2 * kFrame + 1e-6)
        << "the wait resumes on the next frame and the load applies on the one after";
}

TEST(BootLoading, OneGlobalManagerAtTheOriginOutlivesEveryLoadAndASecondLoadingScene) {
    BootEngine boot(engine::PlatformCode::Android);
    engine::GameObject* manager = engine::find_object(game::kGlobalManagerName);
    ASSERT_NE(manager, nullptr) << "made at creation of the loading scene";
    EXPECT_EQ(manager->transform().position().x, 0);
    EXPECT_EQ(manager->transform().position().y, 0);
    EXPECT_EQ(game::CarList::Instance(), manager->get_component<game::CarList>());
    EXPECT_EQ(game::GameManager::Instance(), manager->get_component<game::GameManager>());
    EXPECT_FALSE(game::CarList::Instance()->carList.empty()) << "the roster is on the manager";
    game::GameManager::Instance()->CarPopupHasShown = true;
    engine::Ref<engine::GameObject> manager_ref(manager);

    ASSERT_TRUE(boot.run_until_scene("garage"));
    boot.engine.scenes().load_scene("elsewhere");
    boot.frame();
    ASSERT_EQ(boot.scene_name(), "elsewhere");
    ASSERT_EQ(engine::find_object("garage marker"), nullptr) << "the garage itself is gone";

    boot.engine.scenes().load_scene("loading");  // nothing does this in the game; the guard holds anyway
    boot.frame();
    boot.engine.scenes().load_scene("garage");
    boot.frame();
    EXPECT_EQ(count_named(game::kGlobalManagerName), 1);
    EXPECT_TRUE(manager_ref) << "the first one is still the one";
    EXPECT_EQ(game::CarList::Instance(), manager_ref->get_component<game::CarList>());
    EXPECT_TRUE(game::GameManager::Instance()->CarPopupHasShown) << "the flag lasts until the game closes";
}

TEST(BootLoading, TheGlobalManagerPlaysOneMusicLoopOnALoopingSourceWithoutStallingTheBar) {
    ASSERT_TRUE(engine::AudioSystem::use_backend(engine::AudioBackendKind::Silent));
    BootEngine boot(engine::PlatformCode::Android);
    engine::GameObject* manager = engine::find_object(game::kGlobalManagerName);
    auto* music = manager->get_component<engine::AudioSource>();
    auto* songs = manager->get_component<game::random_song>();
    ASSERT_TRUE(music && songs);
    EXPECT_TRUE(music->loop());
    ASSERT_EQ(songs->Songs.size(), 2u);
    ASSERT_GE(songs->picked(), 0);

    // The loop is computed on a worker; frames go on meanwhile and the song starts once it is ready.
    for (int i = 0; i < 5000 && !music->is_playing(); ++i) {
        boot.frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(music->is_playing());
    const auto expected = game::synth_music_loop(songs->picked());
    ASSERT_NE(music->clip(), nullptr);
    EXPECT_EQ(music->clip()->sample_count(), expected.samples.size());
    ASSERT_TRUE(boot.run_until_scene("garage"));
    EXPECT_TRUE(music->is_playing()) << "the music carries on into the garage";
}

}  // namespace
