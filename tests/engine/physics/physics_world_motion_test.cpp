// Motion through the fixed step: sub-steps lift Box2D's per-step caps, forces last one step, and the
// transforms follow the bodies.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/physics/physics.h"
#include "physics_test_support.h"

using namespace engine;
using physics_testing::steps;
using testing_support::TestEngine;

namespace {

// With gravity off, only what a test applies changes the motion, so expected values need no
// gravity term. No position is set, and the tests rely on the box starting at the origin.
Rigidbody2D* floating_box(Scene& scene, const char* name) {
    GameObject* obj = scene.create_object(name);
    auto* body = obj->add_component<Rigidbody2D>();
    body->set_gravity_scale(0);
    obj->add_component<BoxCollider2D>();  // 1 × 1, density 1: mass 1
    return body;
}

TEST(PhysicsMotion, TorqueSpinsAWheelPastTheSingleStepCap) {
    TestEngine t;
    Rigidbody2D* wheel = physics_testing::make_wheel(t.scene(), "wheel", {0, 10});
    wheel->set_gravity_scale(0);
    const float inertia = wheel->inertia();
    ASSERT_NEAR(wheel->mass(), 3.14159f * 0.75f * 0.75f * 6, 0.01f);
    for (int i = 0; i < 50; ++i) {  // one second of full torque, as a driven rear wheel gets
        wheel->add_torque(-800);
        steps(t, 1);
    }
    const float expected = -800 / inertia * 1.0f * kRadToDeg;  // about -15,400 degrees/s
    EXPECT_LT(wheel->angular_velocity(), -4500);
    EXPECT_NEAR(wheel->angular_velocity(), expected, std::fabs(expected) * 0.01f);

    // The wheel's transform turns by what that speed gives in one step.
    const float before = wheel->transform().rotation();
    steps(t, 1);
    EXPECT_NEAR(wheel->transform().rotation() - before, wheel->angular_velocity() * Time::kFixedDeltaTime,
                1.f);
}

TEST(PhysicsMotion, SpeedsUpToTheSubSteppedCapsAreKept) {
    struct Case {
        const char* what;
        std::function<void(Rigidbody2D&, float)> set;
        std::function<float(Rigidbody2D&)> get;
        float value;
        float expected;
    };
    auto set_speed = [](Rigidbody2D& b, float v) { b.set_velocity({v, 0}); };
    auto speed = [](Rigidbody2D& b) { return b.velocity().x; };
    auto set_spin = [](Rigidbody2D& b, float w) { b.set_angular_velocity(w); };
    auto spin = [](Rigidbody2D& b) { return b.angular_velocity(); };
    // Both caps follow from 0.005 s sub-steps: Box2D's limit of 2 units per solver step gives 2 /
    // 0.005 = 400 units/s, and its quarter turn gives 90 / 0.005 = 18000 degrees/s.
    const std::vector<Case> cases = {
        {"250 units/s", set_speed, speed, 250, 250},
        {"600 units/s, capped at 400", set_speed, speed, 600, 400},
        {"10000 degrees/s", set_spin, spin, 10000, 10000},
        {"30000 degrees/s, capped at 18000", set_spin, spin, 30000, 18000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestEngine t;
        Rigidbody2D* body = floating_box(t.scene(), "box");
        c.set(*body, c.value);
        // The solver applies the caps while it moves the body, so the speed is read back only
        // after a step.
        steps(t, 1);
        EXPECT_NEAR(c.get(*body), c.expected, c.expected * 0.001f);
    }
    // Distance covered matches: 250 units/s for 0.2 s is 50 units (100 units/s would be the old cap).
    TestEngine t;
    Rigidbody2D* body = floating_box(t.scene(), "box");
    // Each sub-step covers 250 × 0.005 = 1.25 units, which is under the 2 unit limit, so no
    // distance is cut off.
    body->set_velocity({250, 0});
    steps(t, 10);
    EXPECT_NEAR(body->transform().position().x, 50, 0.01f);
}

// Applies something to its body in its first fixed_update, as game code does.
struct OneShot : Component {
    std::function<void(Rigidbody2D&)> action;
    void fixed_update() override {
        // The exchange empties the member before the call, so later fixed updates find nothing to
        // run. The object must also carry a Rigidbody2D, since the result of get_component is
        // dereferenced unchecked.
        if (action) std::exchange(action, nullptr)(*get_component<Rigidbody2D>());
    }
};

TEST(PhysicsMotion, TorqueAndForceActForOneStepAndImpulsesAtOnce) {
    struct Case {
        const char* what;
        std::function<void(Rigidbody2D&)> apply;
        std::function<float(Rigidbody2D&)> read;
        std::function<float(Rigidbody2D&)> expected_after_step;
    };
    const std::vector<Case> cases = {
        {"torque", [](Rigidbody2D& b) { b.add_torque(10); },
         [](Rigidbody2D& b) { return b.angular_velocity(); },
         [](Rigidbody2D& b) { return 10 / b.inertia() * Time::kFixedDeltaTime * kRadToDeg; }},
        {"force",
         [](Rigidbody2D& b) {
             b.add_force({10, 0});
         },
         [](Rigidbody2D& b) { return b.velocity().x; },
         [](Rigidbody2D& b) { return 10 / b.mass() * Time::kFixedDeltaTime; }},
        {"force as impulse",
         [](Rigidbody2D& b) {
             b.add_force({10, 0}, ForceMode2D::Impulse);
         },
         [](Rigidbody2D& b) { return b.velocity().x; }, [](Rigidbody2D& b) { return 10 / b.mass(); }},
        {"impulse",
         [](Rigidbody2D& b) {
             b.add_impulse({0, 3});
         },
         [](Rigidbody2D& b) { return b.velocity().y; }, [](Rigidbody2D& b) { return 3 / b.mass(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestEngine t;
        Rigidbody2D* body = floating_box(t.scene(), "box");
        body->game_object().add_component<OneShot>()->action = c.apply;
        steps(t, 1);
        const float after = c.read(*body);
        EXPECT_NEAR(after, c.expected_after_step(*body), std::fabs(after) * 1e-3f);
        EXPECT_GT(std::fabs(after), 0.f);
        steps(t, 5);
        EXPECT_FLOAT_EQ(c.read(*body), after);  // nothing left over for the following steps
    }
}

TEST(PhysicsMotion, AfterTheTorqueStepOnlyDampingSlowsTheSpin) {
    TestEngine t;
    Rigidbody2D* body = floating_box(t.scene(), "box");
    body->set_angular_damping(2);
    body->add_torque(50);
    steps(t, 1);
    float previous = body->angular_velocity();
    ASSERT_GT(previous, 0);
    // Box2D damps each 0.005 s sub-step by 1 / (1 + 0.005 × damping).
    const float per_step = static_cast<float>(std::pow(1.f / (1.f + 0.005f * 2), 4));
    for (int i = 0; i < 5; ++i) {
        steps(t, 1);
        EXPECT_NEAR(body->angular_velocity() / previous, per_step, 1e-5f);
        previous = body->angular_velocity();
    }
}

TEST(PhysicsMotion, SetMassFixesTheMassAndScalesTheInertia) {
    TestEngine t;
    Rigidbody2D* body = floating_box(t.scene(), "box");
    EXPECT_NEAR(body->mass(), 1, 1e-5f);  // from density 1 over 1 × 1
    const float auto_inertia = body->inertia();
    // Inertia scales with the ratio of new to old mass: 1/6 for mass 1 becomes 10 for mass 60.
    body->set_mass(60);
    EXPECT_FLOAT_EQ(body->mass(), 60);
    EXPECT_NEAR(body->inertia(), auto_inertia * 60, 1e-3f);
    // A collider added later keeps the fixed mass.
    auto* extra = body->game_object().add_component<CircleCollider2D>();
    extra->set_offset({2, 0});
    EXPECT_FLOAT_EQ(body->mass(), 60);
    // Returning to automatic mass counts both colliders again: 1 for the box plus about 0.785 for
    // the circle of radius 0.5.
    body->set_use_auto_mass(true);
    EXPECT_NEAR(body->mass(), 1 + 3.14159f * 0.25f, 1e-3f);
    // The circle at x = 2 would put the computed centre near 0.88, so reading 0.5 shows that the
    // explicit value replaces it.
    body->set_center_of_mass({0.5f, 0});
    EXPECT_NEAR(body->center_of_mass().x, 0.5f, 1e-5f);
    // Local and world centres agree only because the body sits unrotated at the origin and no step
    // has moved it.
    EXPECT_NEAR(body->world_center_of_mass().x, 0.5f, 1e-5f);
}

}  // namespace
