// One fixed step (4 Box2D sub-steps of 0.005 s) of race cars driving on the strip, through the engine's
// PhysicsWorld and its GameObjects, against the same Box2D world built and stepped by hand. The car is
// the reference build: a 9 × 1.4 chassis of mass 60 on two wheels of radius 0.75 and density 6, 4 Hz
// suspension at damping 0.7, travel -0.25 to 0.1, ground friction 1, tyre frictions 13 and 5, and
// -800 on the rear wheel every step. Cars stand 15 units apart so they never touch; every 250 steps
// (5 s) they are put back at the start, outside the timing.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "raw_box2d_race.h"

namespace {
using namespace engine;
using namespace bench_support;

// ---- through the engine ----

struct EngineCar {
    Transform* root;
    Rigidbody2D* chassis;
    Rigidbody2D* front;
    Rigidbody2D* rear;
};

// What the car component does to the physics every step.
struct RearDrive : Component {
    Rigidbody2D* rear = nullptr;
    void fixed_update() override { rear->add_torque(kRearTorque); }
};

ObjectTemplate car_template() {
    return {"car", [](GameObject& root) {
                root.add_component<Rigidbody2D>()->set_mass(60);
                root.add_component<BoxCollider2D>()->set_size({9, 1.4f});
                auto front_tyre = PhysicsMaterial2D::create(13);
                auto rear_tyre = PhysicsMaterial2D::create(5);
                for (auto [name, x, tyre] :
                     {std::tuple{"F", kWheelX, front_tyre}, std::tuple{"R", -kWheelX, rear_tyre}}) {
                    GameObject* wheel = root.create_child(name);
                    wheel->transform().set_local_position({x, kWheelY, 0});
                    auto* body = wheel->add_component<Rigidbody2D>();
                    auto* circle = wheel->add_component<CircleCollider2D>();
                    circle->set_radius(0.75f);
                    circle->set_density(6);
                    circle->set_shared_material(tyre);
                    auto* spring = root.add_component<WheelJoint2D>();
                    spring->set_connected_body(body);
                    spring->set_anchor({x, kWheelY});
                    spring->set_connected_anchor({0, 0});
                    spring->set_frequency(4);
                    spring->set_damping_ratio(0.7f);
                    spring->set_limits(-0.25f, 0.1f);
                    spring->set_use_limits(true);
                }
            }};
}

class EngineRace {
  public:
    explicit EngineRace(int cars, bool with_driver) {
        Log::set_echo(false);
        engine_.scenes().register_scene("race", 0, [](Scene& scene) {
            GameObject* ground = scene.create_object("ground");
            ground->transform().set_local_position({0, -0.5f, 0});
            auto* strip = ground->add_component<BoxCollider2D>();
            strip->set_size({8000, 1});
            strip->set_shared_material(PhysicsMaterial2D::create(1));
        });
        engine_.scenes().load_scene("race");
        engine_.frame(0);
        const ObjectTemplate tmpl = car_template();
        for (int i = 0; i < cars; ++i) {
            GameObject* root = engine_.instantiate(tmpl, {i * kSpacing, kChassisY, 0});
            EngineCar car{&root->transform(), root->get_component<Rigidbody2D>(),
                          root->transform().find("F")->game_object().get_component<Rigidbody2D>(),
                          root->transform().find("R")->game_object().get_component<Rigidbody2D>()};
            if (with_driver) root->add_component<RearDrive>()->rear = car.rear;
            cars_.push_back(car);
        }
        world_ = &engine_.scenes().active_scene()->system<PhysicsWorld>();
        if (with_driver) engine_.frame(0);  // starts the drivers
    }
    /// The physics part of a fixed step, as the engine runs it.
    void physics_step() {
        for (EngineCar& car : cars_) car.rear->add_torque(kRearTorque);
        world_->fixed_step(kStep);
        world_->after_fixed_step();
    }
    /// A whole engine frame holding one fixed step (fixed_update of every component, then physics).
    void engine_frame() { engine_.frame(kStep); }
    void reset() {
        for (size_t i = 0; i < cars_.size(); ++i) {
            cars_[i].root->set_local_position({static_cast<float>(i) * kSpacing, kChassisY, 0});
            cars_[i].root->set_local_rotation(0);
            for (Rigidbody2D* body : {cars_[i].chassis, cars_[i].front, cars_[i].rear}) {
                body->set_velocity({0, 0});
                body->set_angular_velocity(0);
                body->transform().set_local_rotation(0);
            }
            cars_[i].front->transform().set_local_position({kWheelX, kWheelY, 0});
            cars_[i].rear->transform().set_local_position({-kWheelX, kWheelY, 0});
        }
    }

  private:
    Engine engine_;
    PhysicsWorld* world_ = nullptr;
    std::vector<EngineCar> cars_;
};

template <typename Race, typename Step>
void run(benchmark::State& state, Race& race, Step step) {
    int n = 0;
    for (auto _ : state) {
        step();
        if (++n == kStepsPerRun) {
            state.PauseTiming();
            race.reset();
            n = 0;
            state.ResumeTiming();
        }
    }
    state.counters["cars"] = static_cast<double>(state.range(0));
}

void BM_RawBox2D(benchmark::State& state) {
    RawRace race(static_cast<int>(state.range(0)));
    run(state, race, [&] { race.step(); });
}

void BM_PhysicsWorld(benchmark::State& state) {
    EngineRace race(static_cast<int>(state.range(0)), false);
    run(state, race, [&] { race.physics_step(); });
}

void BM_EngineFrame(benchmark::State& state) {
    EngineRace race(static_cast<int>(state.range(0)), true);
    run(state, race, [&] { race.engine_frame(); });
}

BENCHMARK(BM_RawBox2D)->Arg(2)->Arg(32);
BENCHMARK(BM_PhysicsWorld)->Arg(2)->Arg(32);
BENCHMARK(BM_EngineFrame)->Arg(2)->Arg(32);

}  // namespace
