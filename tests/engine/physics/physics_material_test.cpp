// Friction: Box2D's sqrt(f1 × f2) mix, and shared materials whose changes reach touching contacts.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/physics/physics.h"
#include "physics_test_support.h"

using namespace engine;
using physics_testing::steps;
using testing_support::TestEngine;

namespace {

TEST(PhysicsFriction, TwoCollidersCombineAsTheSquareRootOfTheProduct) {
    struct Case {
        float ground;
        float block;  // negative: the block has no material (default friction)
        float mixed;
    };
    const std::vector<Case> cases = {
        {1.f, 0.25f, 0.5f},
        {0.09f, 1.f, 0.3f},
        {0.4f, 0.4f, 0.4f},
        {1.f, -1.f, std::sqrt(PhysicsMaterial2D::kDefaultFriction)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ground << " on " << c.block);
        TestEngine t;
        physics_testing::make_ground(t.scene(), c.ground);
        GameObject* block = t.scene().create_object("block");
        block->transform().set_local_position({0, 0.5f, 0});
        auto* body = block->add_component<Rigidbody2D>();
        body->set_freeze_rotation(true);
        auto* box = block->add_component<BoxCollider2D>();
        if (c.block >= 0) box->set_shared_material(PhysicsMaterial2D::create(c.block));
        body->set_velocity({6, 0});
        steps(t, 2);  // contact made
        const float v0 = body->velocity().x;
        steps(t, 15);
        const float deceleration = (v0 - body->velocity().x) / 0.3f;
        EXPECT_NEAR(deceleration / 9.81f, c.mixed, c.mixed * 0.03f);
    }
}

TEST(PhysicsFriction, ChangingASharedMaterialReachesAWheelAlreadyOnTheGround) {
    TestEngine t;
    physics_testing::make_ground(t.scene(), 1.f);
    auto tyre = PhysicsMaterial2D::create(0.05f);
    Rigidbody2D* wheel = physics_testing::make_wheel(t.scene(), "wheel", {0, 0.75f}, 0.75f, 6, tyre);
    auto* other = physics_testing::make_wheel(t.scene(), "spare", {10, 0.75f}, 0.75f, 6, tyre);
    steps(t, 25);  // settled: the ground contact exists and stays
    // Slip speed: how much faster the tyre surface turns than the wheel travels (it rolls toward +x).
    auto slip = [&](Rigidbody2D& w) { return -w.angular_velocity() * kDegToRad * 0.75f - w.velocity().x; };
    auto drive = [&](int n) {
        for (int i = 0; i < n; ++i) {
            wheel->add_torque(-40);
            steps(t, 1);
        }
    };

    drive(50);
    const float slip_on_ice = slip(*wheel);
    const float speed_on_ice = wheel->velocity().x;
    EXPECT_GT(slip_on_ice, 2.f);  // 0.05 mixes to 0.22: the tyre spins

    tyre->set_friction(1);
    EXPECT_FLOAT_EQ(other->game_object().get_component<CircleCollider2D>()->friction(), 1);
    drive(50);
    EXPECT_NEAR(slip(*wheel), 0, 0.05f);  // grip: it rolls
    EXPECT_GT(wheel->velocity().x - speed_on_ice, 2.5f);
}

}  // namespace
