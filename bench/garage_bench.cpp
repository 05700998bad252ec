// The garage: its scene load with the art already cached, the first load of all (art read and
// rasterised for the first time), and one fixed step of the garage once it runs.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/render/offscreen_target.h"
#include "engine/render/renderer.h"
#include "game/scenes/scene_registry.h"
#include "game/services/services.h"
#include "game/shell/store/progress_store.h"

namespace {

struct Game {
    engine::Engine engine;
    Game() {
        engine::Log::set_echo(false);
        engine::Application::set_headless(true);
        engine::Clock::use_simulated(true);
        game::install_services(game::make_services(engine::PlatformCode::DesktopDevHost, "ok"));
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
        auto g = std::make_unique<Game>();
        g->garage();
        // The teardown is no part of the boot: it waits for the music recipe still running on its
        // worker thread (a few tenths of a second), which a real boot spends in the loading scene.
        state.PauseTiming();
        g.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BootToGarageFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same boot with the garage's first frame drawn, into a new offscreen target each time so that
// every SVG is read and rasterised for the first time: first-use asset loading. SDL's software
// renderer draws it; a window's GPU renderer rasterises the same SVGs but draws faster.
void BM_BootToGarageFirstFrameDrawn(benchmark::State& state) {
    for (auto _ : state) {
        auto g = std::make_unique<Game>();
        g->garage();
        engine::OffscreenTarget target(1280, 720);
        target.render(engine::Renderer::get());
        state.PauseTiming();
        g.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BootToGarageFirstFrameDrawn)->Unit(benchmark::kMillisecond)->Iterations(5);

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
    for (auto _ : state) g.engine.frame(engine::Time::kFixedDeltaTime);
}
BENCHMARK(BM_GarageFixedStep)->Unit(benchmark::kMicrosecond);

}  // namespace
