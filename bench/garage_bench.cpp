// The garage: its scene load with the art already cached, the first load of all (art read and
// rasterised for the first time), and one fixed step of the garage once it runs.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/platform/clock.h"
#include "game/scenes/scene_registry.h"
#include "game/services/services.h"
#include "game/shell/progress_store.h"

namespace {

struct Game {
    engine::Engine engine;
    Game() {
        engine::Log::set_echo(false);
        engine::Application::set_headless(true);
        engine::Clock::use_simulated(true);
        game::install_services(game::make_services(0, "ok"));
        game::ProgressStore::instance().SetInt("NewGame", 1);
        engine::Input::attach(engine);
        game::register_scenes(engine.scenes());
        engine.scenes().load_scene(0);  // the loading scene, which keeps the global manager
        engine.frame(1.f / 60.f);
    }
    void garage() {
        engine.scenes().load_scene("garage");
        engine.frame(1.f / 60.f);  // the first interactive frame
    }
};

// Loading scene build, then the garage scene load and its first frame: the boot minus the loading
// scene's fixed wait. The first iteration also reads the art.
void BM_BootToGarageFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        Game g;
        g.garage();
    }
}
BENCHMARK(BM_BootToGarageFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_GarageSceneLoad(benchmark::State& state) {
    Game g;
    g.garage();  // first use of the art, kept out of the figure
    for (auto _ : state) g.garage();
}
BENCHMARK(BM_GarageSceneLoad)->Unit(benchmark::kMillisecond);

void BM_RaceSceneLoad(benchmark::State& state) {
    Game g;
    g.engine.scenes().load_scene("1_NightCity");
    g.engine.frame(1.f / 60.f);
    for (auto _ : state) {
        g.engine.scenes().load_scene("1_NightCity");
        g.engine.frame(1.f / 60.f);
    }
}
BENCHMARK(BM_RaceSceneLoad)->Unit(benchmark::kMillisecond);

void BM_GarageFixedStep(benchmark::State& state) {
    Game g;
    g.garage();
    g.engine.run_for(1.0);
    for (auto _ : state) g.engine.frame(0.02f);
}
BENCHMARK(BM_GarageFixedStep)->Unit(benchmark::kMicrosecond);

}  // namespace
