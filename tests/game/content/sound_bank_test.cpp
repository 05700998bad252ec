// The sound bank on the game's real boot: every engine loop and effect is ready before the first race
// frame, so a car that joins mid-race plays its engine on its first step with nothing synthesized.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/application.h"
#include "game/car/car.h"
#include "game/content/race_sounds.h"
#include "game/content/sound_bank.h"
#include "game/scenes/scene_registry.h"
#include "game/services/services.h"
#include "game/shell/boot/car_list.h"
#include "game/shell/store/progress_store.h"
#include "support/temp_data_folder.h"

namespace {

bool in_scene(engine::Engine& e, const std::string& name) {
    engine::Scene* s = e.scenes().active_scene();
    return s && s->name() == name && s->started();
}

TEST(SoundBank, EverySoundIsReadyBeforeTheFirstRaceFrameAndAJoiningCarPlaysAtOnce) {
    ASSERT_TRUE(engine::AudioSystem::use_backend(engine::AudioBackendKind::Silent));
    engine::Log::set_echo(false);
    const testing_support::TempDataFolder data;
    game::install_services(game::make_services(engine::PlatformCode::DesktopDevHost, "ok"));
    game::ProgressStore::instance().DeleteAll();
    engine::Random::seed(3);
    const uint64_t syntheses_before = engine::ClipPreparation::game_thread_syntheses();
    {
        engine::Engine e;
        game::register_scenes(e.scenes());
        e.scenes().load_scene(0);
        for (int i = 0; i < 600 && !in_scene(e, "garage"); ++i) e.frame(1.f / 60.f);
        ASSERT_TRUE(in_scene(e, "garage"));
        const uint64_t after_loading = engine::ClipPreparation::game_thread_syntheses();
        e.scenes().load_scene("3_ViceCity");
        e.frame(1.f / 60.f);  // builds the race and runs its first frame

        for (const auto& car : game::CarList::Instance()->data) {
            const game::EngineCharacter voice{car->engine_sound.cylinders, car->engine_sound.roughness,
                                              car->engine_sound.brightness, car->engine_sound.seed};
            EXPECT_NE(game::sound_bank().ready(game::engine_loop_recipe(voice).key), nullptr) << car->name;
        }
        for (int id = 0; id < static_cast<int>(game::SoundId::Music1); ++id)
            EXPECT_NE(game::sound_bank().ready(game::clip_recipe(static_cast<game::SoundId>(id)).key),
                      nullptr)
                << game::clip_recipe(static_cast<game::SoundId>(id)).name;
        for (int id = 0; id <= static_cast<int>(game::RaceSoundId::LoseSting); ++id)  // the race's own cues
            EXPECT_NE(
                game::sound_bank().ready(game::race_sound_recipe(static_cast<game::RaceSoundId>(id)).key),
                nullptr)
                << game::race_sound_recipe(static_cast<game::RaceSoundId>(id)).name;

        // Every roster car joins the race mid-way, one after another; each plays its engine on its first
        // step, and nothing is synthesized on the game thread on that step.
        const auto& templates = game::CarList::Instance()->carList;
        for (size_t i = 0; i < templates.size(); ++i) {
            SCOPED_TRACE(templates[i].name);
            const uint64_t before_step = engine::ClipPreparation::game_thread_syntheses();
            engine::GameObject* joined = engine::instantiate(templates[i], {40.f + 20.f * i, 3, 0}, 0);
            ASSERT_NE(joined, nullptr);
            e.frame(engine::Time::kFixedDeltaTime);
            auto* c = joined->get_component<game::car>();
            ASSERT_NE(c, nullptr);
            ASSERT_NE(c->EngineSound, nullptr);
            ASSERT_NE(c->EngineSound->clip(), nullptr);
            EXPECT_TRUE(c->EngineSound->is_playing());
            EXPECT_EQ(engine::ClipPreparation::game_thread_syntheses(), before_step);
        }
        EXPECT_EQ(engine::ClipPreparation::game_thread_syntheses(), after_loading)
            << "after the loading scene nothing is synthesized on the game thread";
    }
#ifndef REDLINE_NO_THREADS
    EXPECT_EQ(engine::ClipPreparation::game_thread_syntheses(), syntheses_before)
        << "with threads, every sound came from the worker or the cache";
#else
    (void)syntheses_before;  // the loading scene's frames made them, one a frame
#endif
}

}  // namespace
