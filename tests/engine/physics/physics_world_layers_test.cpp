// Layers: the scene's collision matrix decides which objects meet; point queries respect masks.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/physics.h"
#include "physics_test_support.h"

using namespace engine;
using physics_testing::steps;
using testing_support::TestEngine;

namespace {

TEST(PhysicsLayers, TheMatrixDecidesWhetherAFallingBoxLands) {
    struct Case {
        const char* what;
        bool collide;
        bool layer_after_creation;  // the car puts itself on layer 9 at start, after its bodies exist
        bool lands;
        bool layer_after_landing = false;  // put on layer 9 once it lies on the ground: it falls through
    };
    const std::vector<Case> cases = {
        {"layers collide", true, false, true},
        {"layer pair switched off", false, false, false},
        {"layer pair switched off, layer set later", false, true, false},
        {"layer pair switched off, layer set once landed", false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestEngine t;
        PhysicsWorld& world = t.scene().system<PhysicsWorld>();
        world.set_layer_name(9, "bots");
        world.set_layer_collision(world.name_to_layer("bots"), 0, c.collide);
        EXPECT_EQ(world.layers_collide(0, 9), c.collide);
        physics_testing::make_ground(t.scene());
        GameObject* box = t.scene().create_object("bot");
        if (!c.layer_after_creation && !c.layer_after_landing) box->set_layer(9);
        box->transform().set_local_position({0, 2, 0});
        box->add_component<Rigidbody2D>();
        box->add_component<BoxCollider2D>();
        if (c.layer_after_creation) box->set_layer(9);
        steps(t, 50);
        if (c.layer_after_landing) {
            EXPECT_NEAR(box->transform().position().y, 0.5f, 0.02f);
            box->set_layer(9);
            steps(t, 50);
        }
        const float y = box->transform().position().y;
        if (c.lands)
            EXPECT_NEAR(y, 0.5f, 0.02f);
        else
            EXPECT_LT(y, -2.f);
    }
}

TEST(PhysicsQueries, PointQueriesFindCollidersWithinTheMask) {
    TestEngine t;
    // A car body part area: a trigger box on layer 3 under a dynamic body, rotated by 90 degrees.
    GameObject* car = t.scene().create_object("car");
    car->transform().set_local_position({5, 2, 0});
    car->transform().set_local_rotation(90);
    auto* body = car->add_component<Rigidbody2D>();
    body->set_body_type(RigidbodyType2D::Kinematic);
    GameObject* hood = car->create_child("hood");
    hood->set_layer(3);
    hood->transform().set_local_position({1, 0, 0});  // ends up at (5, 3) in the world
    auto* area = hood->add_component<BoxCollider2D>();
    area->set_size({2, 0.5f});  // turned with the car: 0.5 wide and 2 tall in the world
    area->set_is_trigger(true);
    // Static scenery without a Rigidbody2D: a wheel-sized circle on layer 0.
    GameObject* cone = t.scene().create_object("cone");
    cone->transform().set_local_position({-3, 0, 0});
    cone->add_component<CircleCollider2D>()->set_radius(0.75f);

    PhysicsWorld& world = t.scene().system<PhysicsWorld>();
    struct Case {
        Vec2 point;
        LayerMask mask;
        const char* expected;  // nullptr: nothing there
    };
    const std::vector<Case> cases = {
        {{5, 3}, kAllLayers, "hood"},
        {{5.2f, 3.9f}, kAllLayers, "hood"},
        {{5.4f, 3}, kAllLayers, nullptr},  // outside the turned box's 0.5 width
        {{6, 3}, kAllLayers, nullptr},
        {{5, 3}, layer_bit(3), "hood"},
        {{5, 3}, layer_bit(0) | layer_bit(9), nullptr},
        {{-3.5f, 0.5f}, kAllLayers, "cone"},
        {{-3.6f, 0.6f}, kAllLayers, nullptr},
        {{-3, 0}, layer_bit(3), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y);
        Collider2D* hit = world.overlap_point(c.point, c.mask);
        if (!c.expected) {
            EXPECT_EQ(hit, nullptr);
            EXPECT_TRUE(world.overlap_point_all(c.point, c.mask).empty());
        } else {
            ASSERT_NE(hit, nullptr);
            EXPECT_EQ(hit->game_object().name(), c.expected);
            EXPECT_TRUE(hit->overlap_point(c.point));
        }
    }
    EXPECT_EQ(area->attached_rigidbody(), body);

    // A deactivated object no longer answers.
    hood->set_active(false);
    EXPECT_EQ(world.overlap_point({5, 3}), nullptr);
    hood->set_active(true);
    EXPECT_EQ(world.overlap_point({5, 3}), area);
}

}  // namespace
