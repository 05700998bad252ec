// A car on two wheel joints dropped onto the ground: a box body, two round wheels on springs, and a
// static strip. After three seconds the car has landed, bounced and come to rest on its wheels.
#include <cmath>

#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/shape_renderer.h"
#include "example.h"

using namespace engine;

constexpr float kWheelRadius = 0.5f;

Rigidbody2D* add_wheel(GameObject* car, const char* name, float x) {
    GameObject* wheel = car->create_child(name);
    wheel->transform().set_local_position({x, -0.8f, 0});
    wheel->add_component<ShapeRenderer>(ShapeKind::Circle, Vec2{2 * kWheelRadius, 2 * kWheelRadius},
                                        Color{0.1f, 0.1f, 0.12f, 1});
    auto* body = wheel->add_component<Rigidbody2D>();
    wheel->add_component<CircleCollider2D>()->set_radius(kWheelRadius);
    auto* spring = car->add_component<WheelJoint2D>();
    spring->set_connected_body(body);
    spring->set_anchor({x, -0.8f});
    spring->set_suspension_angle(90);  // the wheel travels up and down the body
    spring->set_frequency(4);
    spring->set_damping_ratio(0.7f);
    return body;
}

int main(int argc, char** argv) {
    Rigidbody2D* body = nullptr;
    Rigidbody2D* wheels[2] = {};
    example::Run run("wheel_car", 960, 540, [&](Scene& scene) {
        GameObject* ground = scene.create_object("Ground");  // its top is y = 0
        ground->transform().set_position({0, -0.5f, 0});
        ground->add_component<BoxCollider2D>()->set_size({40, 1});
        ground->add_component<ShapeRenderer>(ShapeKind::Rect, Vec2{40, 1}, Color{0.16f, 0.19f, 0.31f, 1});

        GameObject* car = scene.create_object("Car");
        car->transform().set_position({0, 3, 0});  // dropped from 3 units up
        car->add_component<ShapeRenderer>(ShapeKind::Rect, Vec2{4, 1}, Color{1, 0.23f, 0.67f, 1});
        body = car->add_component<Rigidbody2D>();
        car->add_component<BoxCollider2D>()->set_size({4, 1});
        wheels[0] = add_wheel(car, "Front", 1.4f);
        wheels[1] = add_wheel(car, "Rear", -1.4f);

        GameObject* eye = scene.create_object("Main Camera");
        eye->transform().set_position({0, 2, -10});
        eye->add_component<Camera>()->orthographic_size = 4;
    });
    run.seconds(0.3);
    run.check(body->velocity().y < -1, "a moment after the drop the car is falling");
    run.seconds(2.7);
    run.draw();

    run.check(std::fabs(body->velocity().y) < 0.05f && std::fabs(body->velocity().x) < 0.05f,
              "three seconds in it has come to rest");
    for (Rigidbody2D* wheel : wheels) {
        const float bottom = wheel->position().y - kWheelRadius;
        run.check(std::fabs(bottom) < 0.05f, wheel->game_object().name() +
                                                 " wheel stands on the ground (bottom at y " +
                                                 std::to_string(bottom) + ")");
    }
    const float y = body->position().y;
    run.check(y > 0.5f && y < 1.5f,
              "the body rides on its springs above the wheels (y " + std::to_string(y) + ")");
    run.check(std::fabs(body->rotation()) < 1, "level, not tipped over");
    return run.finish(argc, argv);
}
