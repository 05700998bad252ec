// The reference car on its wheel joints: it settles on its suspension and drives off level.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/physics.h"
#include "physics_test_support.h"

using namespace engine;
using physics_testing::steps;
using testing_support::TestEngine;

namespace {

bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

TEST(PhysicsCar, SuspensionHoldsTheChassisAtRestThenRearTorqueDrivesItLevel) {
    TestEngine t;
    physics_testing::make_ground(t.scene(), 1, 4000);
    physics_testing::TestCar car = physics_testing::make_car({0, 1.9f});  // wheels just touching
    EXPECT_FLOAT_EQ(car.chassis->mass(), 60);
    EXPECT_NEAR(car.rear->mass(), 10.6f, 0.01f);

    steps(t, 100);  // two seconds to settle
    for (WheelJoint2D* spring : {car.front_spring, car.rear_spring}) {
        EXPECT_GT(spring->joint_translation(), 0.f);  // the springs carry the body
        EXPECT_LT(spring->joint_translation(), 0.1f);
    }
    const Vec2 rest = car.chassis->position();
    ASSERT_TRUE(finite(rest));
    EXPECT_NEAR(rest.x, 0, 1e-3f);
    EXPECT_LT(rest.y, 1.9f);
    EXPECT_NEAR(car.chassis->rotation(), 0, 0.01f);
    steps(t, 25);
    EXPECT_NEAR(car.chassis->position().y, rest.y, 1e-3f);  // settled, not bouncing
    EXPECT_NEAR(car.chassis->velocity().length(), 0, 0.01f);

    // Full power in first gear: 160 power, pitch 1, gear top speed 60 gives -800 on the rear wheel.
    float speed = 0;
    float worst_pitch = 0;
    for (int i = 1; i <= 275; ++i) {
        car.rear->add_torque(-800);
        steps(t, 1);
        worst_pitch = std::max(worst_pitch, std::fabs(car.chassis->rotation()));
        ASSERT_TRUE(finite(car.chassis->position()));
        if (i % 25 == 0) {
            EXPECT_GT(car.chassis->velocity().x, speed + 2);  // still gaining every half second
            speed = car.chassis->velocity().x;
        }
    }
    EXPECT_GT(speed, 55.f);                       // about 64 units/s after 5.5 s
    EXPECT_GT(car.chassis->position().x, 150.f);  // along +x
    EXPECT_LT(worst_pitch, 0.5f);                 // level: the suspension only squats a little
    EXPECT_NEAR(car.chassis->position().y, rest.y, 0.01f);
    // The rear tyre grips (it rolls at the car's speed), beyond the 4,500 degrees/s single-step cap.
    const float rolling = -car.rear->angular_velocity() * kDegToRad * 0.75f;
    EXPECT_NEAR(rolling, car.rear->velocity().x, car.rear->velocity().x * 0.02f);
    EXPECT_LT(car.rear->angular_velocity(), -4500.f);
    // The wheels stayed where their joints hold them.
    const Vec2 rear_offset = car.rear->position() - car.chassis->position();
    EXPECT_NEAR(rear_offset.x, -3.2f, 0.02f);
    EXPECT_NEAR(rear_offset.y, -1.1f + car.rear_spring->joint_translation(), 0.02f);
}

TEST(PhysicsCar, TheSpringFollowsMassChanges) {
    TestEngine t;
    physics_testing::make_ground(t.scene());
    physics_testing::TestCar car = physics_testing::make_car({0, 1.9f});
    const float light = car.rear_spring->stiffness();
    car.chassis->set_mass(120);  // the race varies the body mass
    EXPECT_GT(car.rear_spring->stiffness(), light);
    steps(t, 150);
    // Still 4 Hz: twice the mass sinks the body further, yet within the travel.
    EXPECT_GT(car.rear_spring->joint_translation(), 0.05f);
    EXPECT_LE(car.rear_spring->joint_translation(), 0.1f + 0.01f);
    EXPECT_NEAR(car.chassis->velocity().length(), 0, 0.01f);
}

}  // namespace
