/*
 * Keeps the suspension settings in fields and turns them into a b2WheelJoint whenever the
 * component is enabled and both bodies exist. create_joint is the single place that builds one; if
 * a body is missing for now or the world is locked, it queues itself there to be tried again.
 * Setters for bodies, anchors, axis and collision rebuild the joint, while those for spring,
 * limits and motor change it in place. wanted_ says whether a joint should exist, joint_ whether
 * one does, and released_ rules out any further one.
 */
#include "engine/physics/wheel_joint2d.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

WheelJoint2D::~WheelJoint2D() {
    release();
}

void WheelJoint2D::on_enable() {
    wanted_ = true;
    create_joint();
}

// wanted_ is cleared first so nothing can rebuild the joint, and forget withdraws a waiting
// request. world_ stays for the next on_enable.
void WheelJoint2D::on_disable() {
    wanted_ = false;
    destroy_joint();
    if (PhysicsWorld* world = world_.get()) world->forget(this);
}

void WheelJoint2D::on_destroy() {
    release();
}

// Runs once, from on_destroy or the destructor, whichever comes first; the world must not keep a
// queued pointer to this component.
void WheelJoint2D::release() {
    if (released_) return;
    released_ = true;
    wanted_ = false;
    destroy_joint();
    if (PhysicsWorld* world = world_.get()) world->forget(this);
    world_.reset();
}

void WheelJoint2D::create_joint() {
    // Every setter that rebuilds passes through here, so on a disabled component it only stores
    // its value, and an existing joint is never doubled.
    if (!wanted_ || released_ || joint_ || !game_object().scene()) return;
    PhysicsWorld* world = world_.get();
    if (!world) {
        world_ = WorldLink(PhysicsWorld::of(game_object()));
        world = world_.get();
    }
    Rigidbody2D* own = get_component<Rigidbody2D>();
    Rigidbody2D* wheel = connected_.get();
    if (!own || !wheel) {
        // Nothing to hold until both bodies exist; set_connected_body tries again.
        log_line("physics: wheel joint on ", game_object().name(),
                 " needs a Rigidbody2D on its object and a ", "connected body");
        world->forget(this);
        return;
    }
    PhysicsBody* a = own->ensure_body();
    PhysicsBody* b = wheel->ensure_body();
    // ensure_body returns an existing body even while the world is locked, so the lock needs its
    // own test: Box2D cannot create joints during a step.
    if (!a || !b || world->locked()) {
        world->queue_joint(this);  // a body is not there yet (inactive wheel, locked world)
        return;
    }
    world->forget(this);

    b2WheelJointDef def;
    def.bodyA = a->body;
    def.bodyB = b->body;
    def.collideConnected = enable_collision_;
    def.localAnchorA.Set(anchor_.x, anchor_.y);
    if (auto_connected_anchor_) {
        // Takes the anchor to world space and then into the wheel's frame, so the joint starts
        // with no offset. With both bodies unrotated, this one at (0, 0), anchor (1, -0.5) and the
        // wheel at (1, -0.7), the result is (0, 0.2). It is stored, so connected_anchor() reports
        // it.
        const b2Vec2 local = b->body->GetLocalPoint(a->body->GetWorldPoint(def.localAnchorA));
        connected_anchor_ = {local.x, local.y};
    }
    def.localAnchorB.Set(connected_anchor_.x, connected_anchor_.y);
    const float axis = suspension_angle_ * kDegToRad;
    // A unit vector in this body's frame; 90 degrees gives (0, 1).
    def.localAxisA.Set(std::cos(axis), std::sin(axis));
    def.enableLimit = use_limits_;
    def.lowerTranslation = lower_;
    def.upperTranslation = upper_;
    def.enableMotor = use_motor_;
    def.motorSpeed = motor_speed_ * kDegToRad;
    def.maxMotorTorque = max_motor_torque_;
    b2LinearStiffness(def.stiffness, def.damping, frequency_, damping_ratio_, def.bodyA, def.bodyB);
    // Rigidbody2D::apply_mass reads this pointer back to reach update_spring.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    joint_ = static_cast<b2WheelJoint*>(world->box2d().CreateJoint(&def));
}

void WheelJoint2D::destroy_joint() {
    if (!joint_) return;
    // If the world is already gone, its joints went with it and only the pointer is cleared.
    if (PhysicsWorld* world = world_.get()) world->box2d().DestroyJoint(joint_);
    joint_ = nullptr;
}

// Box2D fixes these properties when the joint is created, so a change needs a new one. With
// automatic anchoring, travel is then measured from where the wheel stands at that moment.
void WheelJoint2D::rebuild() {
    destroy_joint();
    create_joint();
}

// The joint is already being destroyed by Box2D, so it must not be passed to DestroyJoint again;
// the pointer is just dropped.
void WheelJoint2D::on_joint_lost() {
    joint_ = nullptr;
    // Box2D removed it with one of the bodies; a body that comes back (a re-added Rigidbody2D) gets a
    // new joint before the next step.
    if (PhysicsWorld* world = world_.get(); world && wanted_ && !released_) world->queue_joint(this);
}

// The same frequency needs a stiffer spring for heavier bodies. For masses 4 and 1 the effective
// mass is 4 * 1 / 5 = 0.8; at 2 Hz and ratio 0.7 that gives a stiffness of about 126 and a damping
// of about 14.
void WheelJoint2D::update_spring() {
    if (!joint_) return;
    float stiffness = 0, damping = 0;
    b2LinearStiffness(stiffness, damping, frequency_, damping_ratio_, joint_->GetBodyA(), joint_->GetBodyB());
    joint_->SetStiffness(stiffness);
    joint_->SetDamping(damping);
}

void WheelJoint2D::set_connected_body(Rigidbody2D* body) {
    connected_ = Ref<Rigidbody2D>(body);
    rebuild();
}

void WheelJoint2D::set_anchor(Vec2 local) {
    anchor_ = local;
    rebuild();
}

void WheelJoint2D::set_connected_anchor(Vec2 local) {
    connected_anchor_ = local;
    auto_connected_anchor_ = false;
    rebuild();
}

void WheelJoint2D::set_auto_configure_connected_anchor(bool automatic) {
    auto_connected_anchor_ = automatic;
    rebuild();
}

void WheelJoint2D::set_suspension_angle(float degrees) {
    suspension_angle_ = degrees;
    rebuild();
}

void WheelJoint2D::set_frequency(float hertz) {
    frequency_ = hertz;
    update_spring();
}

void WheelJoint2D::set_damping_ratio(float ratio) {
    damping_ratio_ = ratio;
    update_spring();
}

void WheelJoint2D::set_use_limits(bool use) {
    use_limits_ = use;
    if (joint_) joint_->EnableLimit(use);
}

void WheelJoint2D::set_limits(float lower, float upper) {
    // Box2D requires lower <= upper, so swapped arguments are put in order: (0.2, -0.1) becomes
    // -0.1 to 0.2.
    lower_ = std::min(lower, upper);
    upper_ = std::max(lower, upper);
    if (joint_) joint_->SetLimits(lower_, upper_);
}

void WheelJoint2D::set_use_motor(bool use) {
    use_motor_ = use;
    if (joint_) joint_->EnableMotor(use);
}

void WheelJoint2D::set_motor_speed(float degrees_per_second) {
    motor_speed_ = degrees_per_second;
    if (joint_) joint_->SetMotorSpeed(degrees_per_second * kDegToRad);
}

void WheelJoint2D::set_max_motor_torque(float torque) {
    max_motor_torque_ = torque;
    if (joint_) joint_->SetMaxMotorTorque(torque);
}

void WheelJoint2D::set_enable_collision(bool enable) {
    enable_collision_ = enable;
    rebuild();
}

// This and the three getters below read the live joint and give 0 while there is none.
float WheelJoint2D::joint_translation() const {
    return joint_ ? joint_->GetJointTranslation() : 0.f;
}
float WheelJoint2D::joint_speed() const {
    return joint_ ? joint_->GetJointLinearSpeed() : 0.f;
}
float WheelJoint2D::stiffness() const {
    return joint_ ? joint_->GetStiffness() : 0.f;
}
float WheelJoint2D::damping() const {
    return joint_ ? joint_->GetDamping() : 0.f;
}

}  // namespace engine
