// Headless race speed: the whole loop (boot, garage, map level, race with the autopilot, results, back
// to the garage) run as fast as the machine allows. The counter sim_s_per_wall_s is simulated game
// seconds per wall-clock second (goal: at least 300).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <sstream>

#include "app/demo_runner.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/platform/clock.h"
#include "game/scenes/scene_registry.h"
#include "game/services/services.h"
#include "game/shell/progress_store.h"

namespace {

void BM_HeadlessRaces(benchmark::State& state) {
    engine::Log::set_echo(false);
    engine::Application::set_headless(true);
    engine::Clock::use_simulated(true);
    const int races = static_cast<int>(state.range(0));
    double simulated = 0, wall = 0;
    for (auto _ : state) {
        game::ProgressStore::instance().DeleteAll();
        game::install_services(game::make_services(0, "ok"));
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

}  // namespace

BENCHMARK(BM_HeadlessRaces)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(3);
