#pragma once
// The reference for the race benchmarks: cars built and stepped in bare Box2D, no engine. The car is
// a 9 x 1.4 chassis of mass 60 on two wheels of radius 0.75 and density 6, 4 Hz suspension at damping
// 0.7, travel -0.25 to 0.1, ground friction 1, tyre frictions 13 and 5, and -800 on the rear wheel every
// step (4 Box2D sub-steps of 0.005 s). Cars stand 15 units apart so they never touch.
#include <box2d/box2d.h>

#include <vector>

#include "engine/core/time.h"
#include "engine/physics/physics.h"

namespace bench_support {

using engine::PhysicsMaterial2D;
using engine::PhysicsWorld;

constexpr float kStep = engine::Time::kFixedDeltaTime;  // the engine's own step
constexpr int kStepsPerRun = 250;
constexpr float kSpacing = 15;
// Wheel centres start at 1.85 - 1.1 = 0.75, exactly the wheel radius, so the tyres just touch the
// ground, whose top is at y = 0.
constexpr float kChassisY = 1.85f;
constexpr float kWheelX = 3.2f;
constexpr float kWheelY = -1.1f;
constexpr float kRearTorque = -800;

// The world owns these bodies and frees them with itself; nothing here may delete them.
struct RawCar {
    b2Body* chassis;
    b2Body* front;
    b2Body* rear;
};

class RawRace {
  public:
    explicit RawRace(int cars) : world_(b2Vec2(0, -9.81f)) {
        // Keeps the torque alive over all sub-steps of a step. With automatic clearing, the first
        // sub-step alone would feel it, so step() must clear the forces itself.
        world_.SetAutoClearForces(false);
        b2BodyDef ground_def;
        ground_def.position.Set(0, -0.5f);
        b2Body* ground = world_.CreateBody(&ground_def);
        b2PolygonShape strip;
        strip.SetAsBox(4000, 0.5f);
        b2FixtureDef strip_fixture;
        strip_fixture.shape = &strip;
        strip_fixture.friction = 1;
        ground->CreateFixture(&strip_fixture);
        for (int i = 0; i < cars; ++i) cars_.push_back(make_car(i * kSpacing));
    }
    [[gnu::noinline]] void step() {
        for (RawCar& car : cars_) car.rear->ApplyTorque(kRearTorque, true);
        for (int i = 0; i < PhysicsWorld::kSubSteps; ++i) world_.Step(kStep / PhysicsWorld::kSubSteps, 8, 3);
        world_.ClearForces();
    }
    void reset() {
        for (size_t i = 0; i < cars_.size(); ++i) {
            const float x = static_cast<float>(i) * kSpacing;
            place(cars_[i].chassis, x, kChassisY);
            // Wheels go back to their anchor offsets, which leaves the suspension at zero travel.
            place(cars_[i].front, x + kWheelX, kChassisY + kWheelY);
            place(cars_[i].rear, x - kWheelX, kChassisY + kWheelY);
        }
    }

  private:
    static void place(b2Body* body, float x, float y) {
        body->SetTransform(b2Vec2(x, y), 0);
        body->SetLinearVelocity(b2Vec2(0, 0));
        body->SetAngularVelocity(0);
    }
    b2Body* make_wheel(float x, float y, float friction) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(x, y);
        b2Body* wheel = world_.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = 0.75f;
        b2FixtureDef fixture;
        fixture.shape = &circle;
        fixture.density = 6;
        // Box2D mixes the two frictions as the root of their product: on the ground's 1, a tyre of
        // 13 grips with about 3.6 and one of 5 with about 2.2.
        fixture.friction = friction;
        wheel->CreateFixture(&fixture);
        return wheel;
    }
    RawCar make_car(float x) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(x, kChassisY);
        b2Body* chassis = world_.CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(4.5f, 0.7f);
        b2FixtureDef fixture;
        fixture.shape = &box;
        fixture.friction = PhysicsMaterial2D::kDefaultFriction;
        fixture.density = 1;
        chassis->CreateFixture(&fixture);
        b2MassData mass;
        chassis->GetMassData(&mass);
        // Density 1 gives 9 * 1.4 = 12.6 of mass, so the inertia grows by 60 / 12.6, about 4.76.
        // This must come before mass.mass is overwritten, as it divides by the old value.
        mass.I *= 60 / mass.mass;
        mass.mass = 60;
        chassis->SetMassData(&mass);
        RawCar car{chassis, make_wheel(x + kWheelX, kChassisY + kWheelY, 13),
                   make_wheel(x - kWheelX, kChassisY + kWheelY, 5)};
        for (b2Body* wheel : {car.front, car.rear}) {
            b2WheelJointDef joint;
            joint.bodyA = chassis;
            joint.bodyB = wheel;
            joint.localAnchorA = chassis->GetLocalPoint(wheel->GetPosition());
            joint.localAnchorB.SetZero();
            joint.localAxisA.Set(0, 1);
            joint.enableLimit = true;
            // Travel is measured from the starting pose along the chassis's up axis: a wheel may
            // drop 0.25 or rise 0.1.
            joint.lowerTranslation = -0.25f;
            joint.upperTranslation = 0.1f;
            // Turns 4 Hz and 0.7 into stiffness and damping from the masses of both bodies, so the
            // chassis must already have its mass of 60.
            b2LinearStiffness(joint.stiffness, joint.damping, 4, 0.7f, chassis, wheel);
            world_.CreateJoint(&joint);
        }
        return car;
    }

    b2World world_;
    std::vector<RawCar> cars_;
};

}  // namespace bench_support
