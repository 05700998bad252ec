// Transforms and bodies stay in step, and bodies live exactly as long as their components.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/physics.h"
#include "physics_test_support.h"

using namespace engine;
using physics_testing::steps;
using testing_support::TestEngine;

namespace {

// Puts bodies, colliders and joints in a scene, advances it with steps() and checks that
// transforms and physics bodies agree after a change from outside the simulation, such as a moved
// object, a moved parent, a deactivation, a destroyed part or a scene load. One step is 0.02 s,
// and the expected angles rest on that. Counts come from the scene's PhysicsWorld, where a
// collider without a Rigidbody2D still accounts for a body. Checks on destroyed objects come after
// a further step, while adding or disabling a component is checked at once.
GameObject* dynamic_box(Scene& scene, const char* name, Vec3 at) {
    GameObject* obj = scene.create_object(name);
    obj->transform().set_local_position(at);
    obj->add_component<Rigidbody2D>();
    obj->add_component<BoxCollider2D>();
    return obj;
}

TEST(PhysicsSync, BodiesWriteBackAndFollowTransformsMovedByGameCode) {
    TestEngine t;
    GameObject* box = dynamic_box(t.scene(), "crate", {0, 0.5f, 3});
    auto* body = box->get_component<Rigidbody2D>();
    body->set_angular_velocity(90);
    body->set_gravity_scale(0);
    steps(t, 10);  // 0.2 s at 90 degrees/s
    EXPECT_NEAR(box->transform().rotation(), 18, 0.01f);
    EXPECT_FLOAT_EQ(box->transform().position().z, 3);  // depth is the transform's own

    box->transform().set_position({10, 5, 3});
    box->transform().set_rotation(45);
    steps(t, 1);
    EXPECT_NEAR(body->position().x, 10, 1e-4f);
    EXPECT_NEAR(body->position().y, 5, 1e-4f);
    EXPECT_NEAR(body->rotation(), 45 + 90 * Time::kFixedDeltaTime, 1e-3f);
    EXPECT_NEAR(box->transform().position().x, 10, 1e-4f);
}

TEST(PhysicsSync, ABodyUnderAMovedParentGoesWithIt) {
    TestEngine t;
    GameObject* rig = t.scene().create_object("rig");
    GameObject* ball = rig->create_child("ball");
    ball->transform().set_local_position({2, 5, 0});
    auto* body = ball->add_component<Rigidbody2D>();
    ball->add_component<CircleCollider2D>();
    steps(t, 5);
    // The rig still sits at the origin here, so the ball's local and world heights are the same
    // and 5 is its starting height in both.
    const float fallen = 5 - ball->transform().position().y;
    EXPECT_GT(fallen, 0.f);
    EXPECT_NEAR(ball->transform().local_position().x, 2, 1e-5f);

    // Only the parent moves; the ball's own local position is not touched. Its world x must become
    // 10 + 2 = 12, while the height it has already lost is kept.
    rig->transform().set_local_position({10, 0, 0});
    steps(t, 1);
    EXPECT_NEAR(body->position().x, 12, 1e-4f);
    EXPECT_NEAR(ball->transform().position().x, 12, 1e-4f);
    EXPECT_LT(ball->transform().position().y, 5 - fallen);  // and it kept falling
}

TEST(PhysicsSync, ABodyGoesWithAnyMoveUpItsHierarchy) {
    struct Case {
        const char* what;
        void (*move)(GameObject& rig, GameObject& arm, GameObject& ball, GameObject& far);
    };
    const Case cases[] = {
        {"the grandparent moved",
         [](GameObject& rig, GameObject&, GameObject&, GameObject&) {
             rig.transform().set_local_position({10, 0, 0});
         }},
        {"the grandparent turned", [](GameObject& rig, GameObject&, GameObject&,
                                      GameObject&) { rig.transform().set_local_rotation(90); }},
        {"the grandparent scaled",
         [](GameObject& rig, GameObject&, GameObject&, GameObject&) {
             rig.transform().set_local_scale({2, 2, 1});
         }},
        {"the parent put under a far object",
         [](GameObject&, GameObject& arm, GameObject&, GameObject& far) {
             arm.transform().set_parent(&far.transform(), false);
         }},
        {"the body put under a far object",
         [](GameObject&, GameObject&, GameObject& ball, GameObject& far) {
             ball.transform().set_parent(&far.transform(), false);
         }},
        {"the body set where it is",
         [](GameObject&, GameObject&, GameObject& ball, GameObject&) {
             ball.transform().set_position(ball.transform().position());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestEngine t;
        GameObject* rig = t.scene().create_object("rig");
        GameObject* far = t.scene().create_object("far");
        far->transform().set_local_position({0, 20, 0});
        GameObject* arm = rig->create_child("arm");
        arm->transform().set_local_position({1, 0, 0});
        GameObject* ball = arm->create_child("ball");
        ball->transform().set_local_position({2, 1, 0});
        auto* body = ball->add_component<Rigidbody2D>();
        body->set_gravity_scale(0);  // it stays where it is put
        ball->add_component<CircleCollider2D>();
        steps(t, 3);
        c.move(*rig, *arm, *ball, *far);
        const Vec3 want = ball->transform().position();
        steps(t, 1);
        EXPECT_NEAR(body->position().x, want.x, 1e-4f);
        EXPECT_NEAR(body->position().y, want.y, 1e-4f);
        EXPECT_NEAR(ball->transform().position().x, want.x, 1e-4f);
        EXPECT_NEAR(ball->transform().position().y, want.y, 1e-4f);
    }
}

TEST(PhysicsSync, DestroyedAndDeactivatedObjectsLeaveTheWorld) {
    TestEngine t;
    PhysicsWorld& world = t.scene().system<PhysicsWorld>();
    physics_testing::make_ground(t.scene());
    ASSERT_EQ(world.body_count(), 1);
    physics_testing::TestCar car = physics_testing::make_car({0, 1.9f});
    // The car adds three bodies (chassis, front and rear wheel) to the ground's one, and its two
    // springs are the two joints. No step has run yet, so they exist as soon as their components
    // do.
    EXPECT_EQ(world.body_count(), 4);
    EXPECT_EQ(world.joint_count(), 2);

    car.root->set_active(false);
    const float y = car.chassis->transform().position().y;
    steps(t, 10);
    EXPECT_FLOAT_EQ(car.chassis->transform().position().y, y);  // not simulated while inactive
    EXPECT_EQ(world.overlap_point(car.chassis->transform().position().xy()), nullptr);
    car.root->set_active(true);
    steps(t, 10);
    EXPECT_NE(car.chassis->transform().position().y, y);

    destroy(car.root.get());
    // The step lets the destruction take effect before the handle and the counts are read. Only
    // the ground's body is left.
    steps(t, 1);
    EXPECT_FALSE(car.root);
    EXPECT_EQ(world.body_count(), 1);
    EXPECT_EQ(world.joint_count(), 0);
}

TEST(PhysicsSync, PartsRemovedFromACarTakeTheirJointsAndFixturesWithThem) {
    TestEngine t;
    PhysicsWorld& world = t.scene().system<PhysicsWorld>();
    physics_testing::make_ground(t.scene());
    physics_testing::TestCar car = physics_testing::make_car({0, 1.9f});
    steps(t, 10);
    destroy(&car.front->game_object());  // the front wheel falls off
    steps(t, 1);
    EXPECT_EQ(world.body_count(), 3);
    EXPECT_EQ(world.joint_count(), 1);
    // The spring component outlives the wheel, so it can still be asked, but the joint it held
    // needed both bodies and is gone.
    EXPECT_EQ(car.front_spring->b2joint(), nullptr);
    EXPECT_NE(car.rear_spring->b2joint(), nullptr);

    auto* shell = car.root->get_component<BoxCollider2D>();
    shell->set_enabled(false);  // a disabled collider is out of the world
    // No step runs between the toggles and these checks: disabling and enabling take fixtures out
    // and put them back at once.
    EXPECT_TRUE(shell->fixtures().empty());
    EXPECT_EQ(world.overlap_point(car.chassis->position()), nullptr);
    shell->set_enabled(true);
    EXPECT_EQ(world.overlap_point(car.chassis->position()), shell);
    steps(t, 50);  // the nose drops onto the ground; nothing dangles
    EXPECT_TRUE(std::isfinite(car.chassis->position().y));
    destroy(car.root.get());
    steps(t, 1);
    EXPECT_EQ(world.body_count(), 1);
    EXPECT_EQ(world.joint_count(), 0);
}

TEST(PhysicsSync, CollidersMoveBetweenStaticAndDynamicBodies) {
    TestEngine t;
    PhysicsWorld& world = t.scene().system<PhysicsWorld>();
    physics_testing::make_ground(t.scene());
    GameObject* crate = t.scene().create_object("crate");
    crate->transform().set_local_position({0, 3, 0});
    auto* box = crate->add_component<BoxCollider2D>();  // scenery so far
    EXPECT_EQ(box->attached_rigidbody(), nullptr);
    steps(t, 10);
    EXPECT_FLOAT_EQ(crate->transform().position().y, 3);

    auto* body = crate->add_component<Rigidbody2D>();  // now it falls
    EXPECT_EQ(box->attached_rigidbody(), body);
    // The ground and the crate. The crate's collider moves over to the new body, so the static
    // body it used before must not be counted as a third.
    EXPECT_EQ(world.body_count(), 2);
    steps(t, 60);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f);

    destroy(body);  // scenery again, where it lies
    steps(t, 2);
    EXPECT_EQ(box->attached_rigidbody(), nullptr);
    EXPECT_EQ(world.body_count(), 2);
    EXPECT_EQ(world.overlap_point({0, 0.5f}), box);
}

TEST(PhysicsSync, ObjectsKeptAcrossALoadLetGoOfTheOldWorld) {
    TestEngine t("race");
    // The garage is built empty, so whatever is found there after the load was carried over.
    t.engine.scenes().register_scene("garage", 1, [](Scene&) {});
    GameObject* kept = dynamic_box(t.scene(), "kept", {0, 2, 0});
    dynamic_box(t.scene(), "left", {3, 2, 0});
    auto* body = kept->get_component<Rigidbody2D>();
    // Marking has to come before the load. The component then survives with its object, although
    // the Box2D body behind it does not.
    t.engine.scenes().keep_across_loads(kept);
    steps(t, 2);
    t.engine.scenes().load_scene("garage");
    steps(t, 2);
    EXPECT_EQ(body->b2body(), nullptr);  // its world went with the race scene
    body->add_force({1, 0});             // harmless
    destroy(kept);
    steps(t, 1);
    EXPECT_EQ(find_object("kept"), nullptr);
}

}  // namespace

namespace {

TEST(PhysicsSync, ATransformTurnedWithoutMovingTurnsItsBody) {
    TestEngine t;
    GameObject* box = dynamic_box(t.scene(), "crate", {4, 2, 0});
    auto* body = box->get_component<Rigidbody2D>();
    body->set_gravity_scale(0);
    steps(t, 2);
    box->transform().set_rotation(30);  // the position stays exactly where it was
    steps(t, 1);
    EXPECT_NEAR(body->rotation(), 30, 1e-3f);
    EXPECT_NEAR(box->transform().rotation(), 30, 1e-3f) << "the write-back keeps the turn";
    EXPECT_NEAR(body->position().x, 4, 1e-5f);
}

TEST(PhysicsSync, ASleepingBodyMovedThroughItsTransformWakesAndFalls) {
    TestEngine t;
    GameObject* box = dynamic_box(t.scene(), "crate", {0, 10, 0});
    auto* body = box->get_component<Rigidbody2D>();
    steps(t, 1);
    body->sleep();
    steps(t, 5);
    ASSERT_FALSE(body->is_awake());
    EXPECT_NEAR(box->transform().position().y, body->position().y, 1e-5f) << "asleep, it stays put";

    box->transform().set_position({3, 20, 0});
    steps(t, 1);
    EXPECT_TRUE(body->is_awake());
    EXPECT_NEAR(body->position().x, 3, 1e-4f);
    steps(t, 10);
    EXPECT_LT(box->transform().position().y, 20 - 0.1f) << "awake again, gravity pulls it down";
    EXPECT_NEAR(box->transform().position().y, body->position().y, 1e-4f);
}

TEST(PhysicsSync, AChildBodyUnderATurnedParentGetsItsOwnRotationWrittenBack) {
    // The parent is turned 30 degrees; the spinning child's world rotation is the body's, so its local
    // rotation is the body's less the parent's.
    TestEngine t;
    GameObject* rig = t.scene().create_object("rig");
    rig->transform().set_local_position({5, 0, 0});
    rig->transform().set_local_rotation(30);
    GameObject* wheel = rig->create_child("wheel");
    wheel->transform().set_local_position({2, 0, 0});
    auto* body = wheel->add_component<Rigidbody2D>();
    wheel->add_component<CircleCollider2D>();
    body->set_gravity_scale(0);
    EXPECT_NEAR(body->rotation(), 30, 1e-3f) << "the body starts at the child's world rotation";
    body->set_angular_velocity(90);
    steps(t, 10);  // 0.2 s at 90 degrees/s: 18 degrees
    EXPECT_NEAR(body->rotation(), 48, 0.01f);
    EXPECT_NEAR(wheel->transform().rotation(), 48, 0.01f);
    EXPECT_NEAR(wheel->transform().local_rotation(), 18, 0.01f);
    EXPECT_NEAR(wheel->transform().position().x, 5 + 2 * std::cos(30 * kDegToRad), 1e-4f);
    EXPECT_NEAR(wheel->transform().position().y, 2 * std::sin(30 * kDegToRad), 1e-4f);
    EXPECT_NEAR(rig->transform().rotation(), 30, 1e-5f) << "the parent is not the body's";
}

TEST(PhysicsSync, AngularVelocitySetBeforeTheBodyExistsIsInDegreesPerSecond) {
    // Inside a template's build the body does not exist yet: the value waits for it, in the API's unit.
    TestEngine t;
    ObjectTemplate spinner{"spinner", [](GameObject& root) {
                               auto* body = root.add_component<Rigidbody2D>();
                               root.add_component<BoxCollider2D>();
                               EXPECT_EQ(body->b2body(), nullptr) << "built before it is awoken";
                               body->set_gravity_scale(0);
                               body->set_angular_velocity(90);
                               EXPECT_FLOAT_EQ(body->angular_velocity(), 90);
                           }};
    GameObject* obj = t.engine.instantiate(spinner);
    auto* body = obj->get_component<Rigidbody2D>();
    ASSERT_NE(body->b2body(), nullptr);
    EXPECT_NEAR(body->angular_velocity(), 90, 1e-3f);
    EXPECT_NEAR(body->b2body()->GetAngularVelocity(), 90 * kDegToRad, 1e-5f);
    steps(t, 10);
    EXPECT_NEAR(obj->transform().rotation(), 18, 0.01f);
}

}  // namespace
