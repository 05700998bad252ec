/*
 * Mirrors the component's stored settings into a Box2D body once one exists. Setters write the
 * field first and then the live body, so values set early enter through the b2BodyDef in
 * ensure_body, while several getters fall back to the fields or the transform until then.
 * ensure_body creates the body, then works out its mass and takes over colliders; release ends
 * that for good. Changes that affect mass run through apply_mass, which also refreshes the springs
 * of attached wheel joints. Fields hold degrees and Box2D radians, so angular values are converted
 * at each crossing.
 */
#include "engine/physics/rigidbody2d.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/wheel_joint2d.h"

namespace engine {
namespace {

b2BodyType to_box2d(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}
b2Vec2 to_b2(Vec2 v) {
    return b2Vec2(v.x, v.y);
}
Vec2 from_b2(const b2Vec2& v) {
    return {v.x, v.y};
}
// Lower bound for set_mass, so a zero or negative request never reaches Box2D: set_mass(0) stores
// 0.0001.
constexpr float kMinMass = 1e-4f;

}  // namespace

Rigidbody2D::~Rigidbody2D() {
    release();
}

void Rigidbody2D::awake() {
    ensure_body();
}

// Passes simulated_ rather than true, so a body whose simulation was switched off stays off when
// the component is enabled again.
void Rigidbody2D::on_enable() {
    if (b2Body* body = b2body()) body->SetEnabled(simulated_);
}

// The body is kept, only switched off, and simulated_ is left alone so that on_enable can restore
// it.
void Rigidbody2D::on_disable() {
    if (b2Body* body = b2body()) body->SetEnabled(false);
}

void Rigidbody2D::on_destroy() {
    release();
}

b2Body* Rigidbody2D::b2body() const {
    return record_ ? record_->body : nullptr;
}

// Repeated calls return the same record. After release, outside a scene or on an inactive object
// the result is nullptr and nothing is queued, so someone has to ask again later; only a refused
// create_body queues a retry.
PhysicsBody* Rigidbody2D::ensure_body() {
    if (record_) return record_;
    if (released_ || !game_object().scene() || !game_object().active_in_hierarchy()) return nullptr;
    PhysicsWorld* world = world_.get();
    if (!world) {
        world_ = WorldLink(PhysicsWorld::of(game_object()));
        world = world_.get();
    }
    b2BodyDef def;
    def.type = to_box2d(type_);
    def.linearVelocity = to_b2(velocity_);
    def.angularVelocity = angular_velocity_ * kDegToRad;
    def.gravityScale = gravity_scale_;
    def.linearDamping = linear_damping_;
    def.angularDamping = angular_damping_;
    def.fixedRotation = freeze_rotation_;
    def.allowSleep = sleeping_allowed_;
    def.enabled = simulated_;
    record_ = world->create_body(game_object(), this, def);
    if (!record_) {
        world->queue_body(this);  // the world is locked: try again before the next step
        return nullptr;
    }
    world->forget(this);
    // Both calls depend on record_ being set: apply_mass reaches the body through it, and
    // adopt_colliders compares each collider's host with it.
    apply_mass();
    adopt_colliders();
    return record_;
}

void Rigidbody2D::adopt_colliders() {
    // Colliders without a host are left alone, as are those whose nearest Rigidbody2D is another
    // one, so a nested body keeps its own shapes.
    for (Collider2D* c : game_object().get_components_in_children<Collider2D>(false))
        if (c->host_ && c->host_ != record_ && c->nearest_rigidbody() == this) {
            c->detach();
            c->attach();
        }
}

// Reached from both on_destroy and the destructor. The flag makes the second call do nothing and
// also stops ensure_body from creating a body for a component that is going away.
void Rigidbody2D::release() {
    if (released_) return;
    released_ = true;
    PhysicsWorld* world = world_.get();
    if (world) {
        world->forget(this);
        if (record_) world->destroy_body(record_);  // its colliders go back to the world's queue
    }
    record_ = nullptr;
    world_.reset();
}

// Starts again from the fixtures' densities on each call, so an earlier override is never scaled
// twice. Then a fixed mass or centre is laid over the result.
void Rigidbody2D::apply_mass() {
    b2Body* body = b2body();
    if (!body) return;
    if (body->GetType() == b2_dynamicBody) {
        body->ResetMassData();  // from the fixtures' densities
        if (!auto_mass_ || center_of_mass_) {
            b2MassData data;
            body->GetMassData(&data);  // inertia about the body origin
            const float base_mass = data.mass;
            // Removes the offset term to get inertia about the centre of mass, the part that
            // scales with mass. With mass 2, centre (1, 0) and I = 5 this gives 3; a fixed mass of
            // 4 doubles it to 6, and adding 4 * 1 back for the unchanged centre makes I = 10.
            float central_inertia = data.I - base_mass * b2Dot(data.center, data.center);
            const float mass = auto_mass_ ? base_mass : mass_;
            // Without mass from the shapes there is no ratio to scale by, and the test avoids
            // dividing by zero.
            if (base_mass > 0) central_inertia *= mass / base_mass;
            if (center_of_mass_) data.center = to_b2(*center_of_mass_);
            data.mass = mass;
            data.I = central_inertia + mass * b2Dot(data.center, data.center);
            body->SetMassData(&data);
        }
    }
    // Runs for every body type, since a switch to static or kinematic changes the masses a spring
    // is computed from too. The cast relies on WheelJoint2D::create_joint storing its own pointer
    // as user data.
    for (b2JointEdge* e = body->GetJointList(); e; e = e->next)
        if (auto* joint = reinterpret_cast<WheelJoint2D*>(e->joint->GetUserData().pointer))
            joint->update_spring();
}

void Rigidbody2D::set_body_type(RigidbodyType2D type) {
    type_ = type;
    if (b2Body* body = b2body()) {
        body->SetType(to_box2d(type));
        // SetType makes Box2D recompute the mass from the fixtures, which would drop a fixed mass
        // or centre.
        apply_mass();
    }
}

Vec2 Rigidbody2D::position() const {
    if (b2Body* body = b2body()) return from_b2(body->GetPosition());
    return transform().position().xy();
}

float Rigidbody2D::rotation() const {
    if (b2Body* body = b2body()) return body->GetAngle() * kRadToDeg;
    return transform().rotation();
}

// With a body this is the solver's current value, not the last one set.
Vec2 Rigidbody2D::velocity() const {
    if (b2Body* body = b2body()) return from_b2(body->GetLinearVelocity());
    return velocity_;
}

void Rigidbody2D::set_velocity(Vec2 velocity) {
    velocity_ = velocity;
    if (b2Body* body = b2body()) body->SetLinearVelocity(to_b2(velocity));
}

float Rigidbody2D::angular_velocity() const {
    if (b2Body* body = b2body()) return body->GetAngularVelocity() * kRadToDeg;
    return angular_velocity_;
}

void Rigidbody2D::set_angular_velocity(float degrees_per_second) {
    angular_velocity_ = degrees_per_second;
    if (b2Body* body = b2body()) body->SetAngularVelocity(degrees_per_second * kDegToRad);
}

// Includes the part due to spin while a body exists; before that, every point reports the stored
// linear velocity.
Vec2 Rigidbody2D::point_velocity(Vec2 world_point) const {
    if (b2Body* body = b2body()) return from_b2(body->GetLinearVelocityFromWorldPoint(to_b2(world_point)));
    return velocity_;
}

// Automatic mass is unknown until a dynamic body exists, so it reads as 0 then; a fixed mass is
// returned as stored.
float Rigidbody2D::mass() const {
    if (b2Body* body = b2body(); body && body->GetType() == b2_dynamicBody) return body->GetMass();
    return auto_mass_ ? 0.f : mass_;
}

void Rigidbody2D::set_mass(float mass) {
    mass_ = std::max(mass, kMinMass);
    auto_mass_ = false;
    apply_mass();
}

// mass_ is kept, so after set_mass(5), switching automatic mass on and off again returns to 5.
void Rigidbody2D::set_use_auto_mass(bool automatic) {
    auto_mass_ = automatic;
    apply_mass();
}

float Rigidbody2D::inertia() const {
    b2Body* body = b2body();
    if (!body) return 0;
    const b2Vec2 c = body->GetLocalCenter();
    // GetInertia is about the body origin, so the offset term is taken off: I = 10, mass 4 and
    // centre (1, 0) give 6.
    return body->GetInertia() - body->GetMass() * b2Dot(c, c);
}

Vec2 Rigidbody2D::center_of_mass() const {
    if (b2Body* body = b2body()) return from_b2(body->GetLocalCenter());
    return center_of_mass_.value_or(Vec2{});
}

void Rigidbody2D::set_center_of_mass(Vec2 local_center) {
    center_of_mass_ = local_center;
    apply_mass();
}

void Rigidbody2D::reset_center_of_mass() {
    center_of_mass_.reset();
    apply_mass();
}

Vec2 Rigidbody2D::world_center_of_mass() const {
    if (b2Body* body = b2body()) return from_b2(body->GetWorldCenter());
    return transform().transform_point(center_of_mass());
}

void Rigidbody2D::set_gravity_scale(float scale) {
    gravity_scale_ = scale;
    if (b2Body* body = b2body()) body->SetGravityScale(scale);
}

void Rigidbody2D::set_linear_damping(float damping) {
    linear_damping_ = damping;
    if (b2Body* body = b2body()) body->SetLinearDamping(damping);
}

void Rigidbody2D::set_angular_damping(float damping) {
    angular_damping_ = damping;
    if (b2Body* body = b2body()) body->SetAngularDamping(damping);
}

void Rigidbody2D::set_freeze_rotation(bool frozen) {
    freeze_rotation_ = frozen;
    if (b2Body* body = b2body()) {
        body->SetFixedRotation(frozen);
        // SetFixedRotation also resets the mass data, so the overrides have to be applied again.
        apply_mass();
    }
}

void Rigidbody2D::set_simulated(bool simulated) {
    simulated_ = simulated;
    // On a disabled component the value is only stored; on_enable applies it later.
    if (b2Body* body = b2body(); body && is_active_and_enabled()) body->SetEnabled(simulated);
}

void Rigidbody2D::set_sleeping_allowed(bool allowed) {
    sleeping_allowed_ = allowed;
    if (b2Body* body = b2body()) body->SetSleepingAllowed(allowed);
}

bool Rigidbody2D::is_awake() const {
    b2Body* body = b2body();
    return body && body->IsAwake();
}

void Rigidbody2D::wake_up() {
    if (b2Body* body = b2body()) body->SetAwake(true);
}

void Rigidbody2D::sleep() {
    if (b2Body* body = b2body()) body->SetAwake(false);
}

// Without a body the force is dropped, not remembered as a velocity would be. The true argument
// wakes a sleeping body.
void Rigidbody2D::add_force(Vec2 force, ForceMode2D mode) {
    b2Body* body = b2body();
    if (!body) return;
    if (mode == ForceMode2D::Impulse)
        body->ApplyLinearImpulseToCenter(to_b2(force), true);
    else
        body->ApplyForceToCenter(to_b2(force), true);
}

// The point is in world space; a line of action that misses the centre of mass also turns the
// body.
void Rigidbody2D::add_force_at_position(Vec2 force, Vec2 world_point, ForceMode2D mode) {
    b2Body* body = b2body();
    if (!body) return;
    if (mode == ForceMode2D::Impulse)
        body->ApplyLinearImpulse(to_b2(force), to_b2(world_point), true);
    else
        body->ApplyForce(to_b2(force), to_b2(world_point), true);
}

void Rigidbody2D::add_torque(float torque, ForceMode2D mode) {
    b2Body* body = b2body();
    if (!body) return;
    if (mode == ForceMode2D::Impulse)
        body->ApplyAngularImpulse(torque, true);
    else
        body->ApplyTorque(torque, true);
}

}  // namespace engine
