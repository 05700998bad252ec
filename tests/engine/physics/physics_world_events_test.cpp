// Collision events: queued while Box2D solves, delivered after the step to both objects, and safe to
// create or destroy bodies from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/physics.h"
#include "physics_test_support.h"

using namespace engine;
using physics_testing::steps;
using testing_support::TestEngine;

namespace {

struct Hit {
    std::string other;
    bool world_stepping = true;
    bool world_locked = true;
    int contact_count = 0;
    Vec2 point, normal, relative_velocity;
};

// Records what it is told; optionally reacts like a game handler (spawn something, destroy itself).
struct Recorder : Component {
    std::vector<Hit> hits;
    bool spawn_and_vanish = false;
    void on_collision_enter(const Collision2D& c) override {
        PhysicsWorld& world = PhysicsWorld::of(game_object());
        Hit hit{c.game_object->name(), world.is_stepping(),  world.box2d().IsLocked(), c.contact_count,
                c.contacts[0].point,   c.contacts[0].normal, c.relative_velocity};
        hits.push_back(hit);
        if (spawn_and_vanish) {
            // What a boom effect does: a new body at the contact, and the old one gone.
            GameObject* debris = game_object().scene()->create_object("debris");
            debris->transform().set_local_position({c.contacts[0].point.x, 3, 0});
            debris->add_component<Rigidbody2D>();
            debris->add_component<CircleCollider2D>()->set_radius(0.2f);
            destroy(&game_object());
        }
    }
};

GameObject* falling_ball(Scene& scene, Vec2 at) {
    GameObject* ball = scene.create_object("ball");
    ball->transform().set_local_position({at.x, at.y, 0});
    ball->add_component<Rigidbody2D>();
    ball->add_component<CircleCollider2D>()->set_radius(0.5f);
    return ball;
}

TEST(PhysicsEvents, BothObjectsHearOfTheContactOnceAfterTheStep) {
    TestEngine t;
    GameObject* ground = physics_testing::make_ground(t.scene());
    auto* ground_log = ground->add_component<Recorder>();
    GameObject* ball = falling_ball(t.scene(), {1, 2});
    auto* ball_log = ball->add_component<Recorder>();
    steps(t, 100);  // lands and rests for the remaining steps

    ASSERT_EQ(ball_log->hits.size(), 1u);
    ASSERT_EQ(ground_log->hits.size(), 1u);
    const Hit& hit = ball_log->hits[0];
    EXPECT_EQ(hit.other, "ground");
    EXPECT_EQ(ground_log->hits[0].other, "ball");
    EXPECT_FALSE(hit.world_stepping);
    EXPECT_FALSE(hit.world_locked);
    EXPECT_GE(hit.contact_count, 1);
    EXPECT_NEAR(hit.point.x, 1, 0.05f);
    EXPECT_NEAR(hit.point.y, 0, 0.05f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-4f);  // from the ground toward the ball
    EXPECT_NEAR(ground_log->hits[0].normal.y, -1, 1e-4f);
    EXPECT_GT(hit.relative_velocity.y, 4);  // it fell 1.5 units: about 5.4 units/s
    EXPECT_FLOAT_EQ(ground_log->hits[0].relative_velocity.y, -hit.relative_velocity.y);
}

TEST(PhysicsEvents, AHandlerMayCreateAndDestroyBodies) {
    TestEngine t;
    physics_testing::make_ground(t.scene());
    GameObject* ball = falling_ball(t.scene(), {0, 2});
    ball->add_component<Recorder>()->spawn_and_vanish = true;
    Ref<GameObject> ball_ref(ball);
    PhysicsWorld& world = t.scene().system<PhysicsWorld>();
    EXPECT_EQ(world.body_count(), 2);

    steps(t, 120);
    EXPECT_FALSE(ball_ref);
    GameObject* debris = find_object("debris");
    ASSERT_NE(debris, nullptr);
    EXPECT_EQ(world.body_count(), 2);  // ground and debris; the ball's body went with it
    // The debris was simulated from the step after its creation: it fell and landed on the ground.
    EXPECT_NEAR(debris->transform().position().y, 0.2f, 0.02f);
}

TEST(PhysicsEvents, TriggersRaiseNoCollisionEvents) {
    TestEngine t;
    physics_testing::make_ground(t.scene());
    GameObject* zone = t.scene().create_object("zone");
    auto* area = zone->add_component<BoxCollider2D>();
    area->set_size({4, 1});
    area->set_is_trigger(true);
    zone->transform().set_local_position({0, 1, 0});
    auto* zone_log = zone->add_component<Recorder>();
    GameObject* ball = falling_ball(t.scene(), {0, 3});
    auto* ball_log = ball->add_component<Recorder>();
    steps(t, 100);
    EXPECT_TRUE(zone_log->hits.empty());
    ASSERT_EQ(ball_log->hits.size(), 1u);  // it fell through the trigger onto the ground
    EXPECT_EQ(ball_log->hits[0].other, "ground");
}

}  // namespace
