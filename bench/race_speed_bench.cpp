// Headless race speed: the whole loop (boot, garage, map level, race with the autopilot, results, back
// to the garage) run as fast as the machine allows, and one race per scene from its first frame to the
// results (Vice City with its traffic). The counter sim_s_per_wall_s is simulated game seconds per
// wall-clock second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/demo_runner.h"
#include "app/race_loop.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "game/content/sound_bank.h"
#include "game/race/autopilot.h"
#include "game/race/race_hud.h"
#include "game/scenes/scene_registry.h"
#include "game/services/services.h"
#include "game/shell/store/progress_store.h"

namespace {

void BM_HeadlessRaces(benchmark::State& state) {
    engine::Log::set_echo(false);
    engine::Application::set_headless(true);
    engine::Clock::use_simulated(true);
    const int races = static_cast<int>(state.range(0));
    double simulated = 0, wall = 0;
    for (auto _ : state) {
        game::ProgressStore::instance().DeleteAll();
        game::install_services(game::make_services(engine::PlatformCode::DesktopDevHost, "ok"));
        engine::Random::seed(7);
        engine::Engine engine;
        engine::Input::attach(engine);
        game::register_scenes(engine.scenes());
        engine.scenes().load_scene(0);
        std::ostringstream out;
        const auto start = std::chrono::steady_clock::now();
        engine.frame(1.f / 60.f);
        app::run_demo(engine, races, out);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        simulated += engine.time().unscaled_time;
    }
    state.counters["sim_s_per_wall_s"] = simulated / wall;
    state.counters["sim_s"] = simulated / static_cast<double>(state.iterations());
}

const char* const kRaceScenes[] = {"1_NightCity", "2_Miami", "3_ViceCity"};

// One race of the scene, the autopilot driving, from the scene load to the results (the boot and the
// sound bank's work come before the clock starts, as the loading scene covers them in the game).
void BM_HeadlessRace(benchmark::State& state) {
    engine::Log::set_echo(false);
    engine::Application::set_headless(true);
    engine::Clock::use_simulated(true);
    const std::string scene = kRaceScenes[state.range(0)];
    double simulated = 0, wall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game::ProgressStore::instance().DeleteAll();
        game::install_services(game::make_services(engine::PlatformCode::DesktopDevHost, "ok"));
        engine::Random::seed(7);
        auto engine = std::make_unique<engine::Engine>();
        engine::Input::attach(*engine);
        game::register_scenes(engine->scenes());
        engine->scenes().load_scene(0);
        engine->frame(1.f / 60.f);
        game::sound_bank().finish();
        game::autopilot::find(true);
        engine->scenes().load_scene(scene);
        const double start_sim = engine->time().unscaled_time;
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        const bool finished = app::run_until(*engine, 60, [] {
            auto* hud = engine::find_object_of_type<game::race_hud>();
            return hud && hud->Rewarded;
        });
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        simulated += engine->time().unscaled_time - start_sim;
        state.PauseTiming();
        if (!finished) state.SkipWithError("the race did not finish");
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["sim_s_per_wall_s"] = simulated / wall;
    state.counters["sim_s"] = simulated / static_cast<double>(state.iterations());
    state.SetLabel(scene);
}

}  // namespace

BENCHMARK(BM_HeadlessRaces)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_HeadlessRace)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(5);
