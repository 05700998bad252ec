// One fixed step of a race with real cars (the game's car component: drivetrain, sounds, smoke,
// shadows, shifting by itself) on the strip, through the whole engine frame, and in the same run
// BM_RawBox2D, the same number of bare Box2D cars: the ratio is what the car's own step and the engine
// add. Every 250 steps (5 s) the strip is built anew (the raw cars put back), outside the timing.
// Under callgrind, compare the cost per call of race_step() and RawRace::step().
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/platform/application.h"
#include "game/car/car.h"
#include "game/car/car_template.h"
#include "game/content/car_templates.h"
#include "game/content/data_paths.h"
#include "raw_box2d_race.h"

namespace {

constexpr int kStepsPerRun = 250;

const std::vector<engine::ObjectTemplate>& templates() {
    static const std::vector<engine::ObjectTemplate> all = [] {
        auto roster = game::load_car_templates(game::data_path("cars.json"));
        return roster ? game::make_car_templates(*roster) : std::vector<engine::ObjectTemplate>{};
    }();
    return all;
}

struct Race {
    std::unique_ptr<engine::Engine> engine;
    explicit Race(int cars) {
        engine = std::make_unique<engine::Engine>();
        engine->scenes().register_scene("strip", 2, [cars](engine::Scene& s) {
            engine::GameObject* ground = s.create_object("ground");
            ground->transform().set_local_position({2000, -1, 0});
            auto* box = ground->add_component<engine::BoxCollider2D>();
            box->set_size({4400, 2});
            box->set_shared_material(engine::PhysicsMaterial2D::create(1));
            s.create_object("ground_bot");
            for (int i = 0; i < cars; ++i) {
                const auto& t = templates()[static_cast<size_t>(i) % templates().size()];
                engine::GameObject* obj = engine::instantiate(t, {i * 15.f, 1.5f, 0}, 0);
                obj->set_name(obj->name() + "_bot");
                auto* c = obj->get_component<game::car>();
                c->Bot = true;  // shifts by itself
                c->Clutch = false;
            }
        });
        engine->scenes().load_scene("strip");
        engine->frame(engine::Time::kFixedDeltaTime);
    }
};

/// One race step, kept out of line so a profile shows its cost per call (the barrier after the call
/// keeps it from becoming a jump, so the step keeps its own frame in a sampled call stack).
[[gnu::noinline]] void race_step(Race& race) {
    race.engine->frame(engine::Time::kFixedDeltaTime);
    benchmark::ClobberMemory();
}

void BM_RaceFixedStep(benchmark::State& state) {
    engine::Log::set_echo(false);
    engine::Application::set_headless(true);
    const int cars = static_cast<int>(state.range(0));
    auto race = std::make_unique<Race>(cars);
    int steps = 0;
    for (auto _ : state) {
        race_step(*race);
        if (++steps == kStepsPerRun) {
            state.PauseTiming();
            race.reset();
            race = std::make_unique<Race>(cars);
            steps = 0;
            state.ResumeTiming();
        }
    }
    state.SetLabel(std::to_string(cars) + " cars");
}

}  // namespace

void BM_RawBox2D(benchmark::State& state) {
    bench_support::RawRace race(static_cast<int>(state.range(0)));
    int steps = 0;
    for (auto _ : state) {
        race.step();
        if (++steps == kStepsPerRun) {
            state.PauseTiming();
            race.reset();
            steps = 0;
            state.ResumeTiming();
        }
    }
    state.SetLabel(std::to_string(state.range(0)) + " cars");
}

BENCHMARK(BM_RaceFixedStep)->Arg(2)->Arg(32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawBox2D)->Arg(2)->Arg(32)->Unit(benchmark::kMicrosecond);
