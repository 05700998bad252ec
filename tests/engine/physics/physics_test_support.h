#pragma once
// Builders shared by the physics tests: flat ground, loose wheels, and the reference car (a 9 × 1.4
// chassis of mass 60 on two wheels of radius 0.75 and density 6, 4 Hz suspension, damping 0.7,
// travel −0.25 to 0.1, tyre frictions 13 front and 5 rear).
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/physics/physics.h"
#include "support/test_engine.h"

namespace physics_testing {

using namespace engine;

/// Runs whole fixed steps of 0.02 s (one frame each).
inline void steps(testing_support::TestEngine& t, int n) {
    for (int i = 0; i < n; ++i) t.engine.frame(Time::kFixedDeltaTime);
}

/// A static strip whose top surface is y = 0.
inline GameObject* make_ground(Scene& scene, float friction = 1.f, float width = 400.f) {
    GameObject* ground = scene.create_object("ground");
    ground->transform().set_local_position({0, -0.5f, 0});
    auto* box = ground->add_component<BoxCollider2D>();
    box->set_size({width, 1});
    box->set_shared_material(PhysicsMaterial2D::create(friction));
    return ground;
}

inline Rigidbody2D* make_wheel(Scene& scene, const std::string& name, Vec2 position, float radius = 0.75f,
                               float density = 6.f, std::shared_ptr<PhysicsMaterial2D> tyre = nullptr) {
    GameObject* wheel = scene.create_object(name);
    wheel->transform().set_local_position({position.x, position.y, 0});
    auto* body = wheel->add_component<Rigidbody2D>();
    auto* circle = wheel->add_component<CircleCollider2D>();
    circle->set_radius(radius);
    circle->set_density(density);
    if (tyre) circle->set_shared_material(std::move(tyre));
    return body;
}

struct TestCar {
    Ref<GameObject> root;
    Rigidbody2D* chassis = nullptr;
    Rigidbody2D* front = nullptr;
    Rigidbody2D* rear = nullptr;
    WheelJoint2D* front_spring = nullptr;
    WheelJoint2D* rear_spring = nullptr;
};

/// The reference car as an object template: wheels are children of the chassis, as in the car art.
inline ObjectTemplate car_template() {
    return {"car", [](GameObject& root) {
                auto* chassis = root.add_component<Rigidbody2D>();
                chassis->set_mass(60);
                root.add_component<BoxCollider2D>()->set_size({9, 1.4f});
                auto front_tyre = PhysicsMaterial2D::create(13);
                auto rear_tyre = PhysicsMaterial2D::create(5);
                struct Axle {
                    const char* name;
                    float x;
                    std::shared_ptr<PhysicsMaterial2D> tyre;
                };
                for (const Axle& axle : {Axle{"F", 3.2f, front_tyre}, Axle{"R", -3.2f, rear_tyre}}) {
                    GameObject* wheel = root.create_child(axle.name);
                    wheel->transform().set_local_position({axle.x, -1.1f, 0});
                    wheel->add_component<Rigidbody2D>();
                    auto* circle = wheel->add_component<CircleCollider2D>();
                    circle->set_radius(0.75f);
                    circle->set_density(6);
                    circle->set_shared_material(axle.tyre);
                    auto* spring = root.add_component<WheelJoint2D>();
                    spring->set_connected_body(wheel->get_component<Rigidbody2D>());
                    spring->set_anchor({axle.x, -1.1f});
                    spring->set_connected_anchor({0, 0});
                    spring->set_suspension_angle(90);
                    spring->set_frequency(4);
                    spring->set_damping_ratio(0.7f);
                    spring->set_limits(-0.25f, 0.1f);
                    spring->set_use_limits(true);
                }
            }};
}

/// Instantiates the reference car with its chassis centre at `position`.
inline TestCar make_car(Vec2 position) {
    static const ObjectTemplate tmpl = car_template();
    GameObject* root = instantiate(tmpl, {position.x, position.y, 0});
    TestCar car;
    car.root = Ref<GameObject>(root);
    car.chassis = root->get_component<Rigidbody2D>();
    car.front = root->transform().find("F")->game_object().get_component<Rigidbody2D>();
    car.rear = root->transform().find("R")->game_object().get_component<Rigidbody2D>();
    auto springs = root->get_components<WheelJoint2D>();
    car.front_spring = springs.at(0);
    car.rear_spring = springs.at(1);
    return car;
}

}  // namespace physics_testing
