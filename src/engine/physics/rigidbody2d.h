#pragma once
// Rigidbody2D: makes its object a Box2D body. The body is created when the component first becomes
// active (inside instantiate for templates, so the creator's field changes reach the live body) and
// destroyed with the component. Its colliders are the Collider2D components on its object and on
// children that have no Rigidbody2D of their own. Angular values are in degrees at this API.
#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/physics_world.h"

namespace engine {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D {
    Force,    ///< acts over the coming fixed step (forces are cleared after its last sub-step)
    Impulse,  ///< changes the velocity at once
};

class Rigidbody2D : public Component {
  public:
    ~Rigidbody2D() override;
    void awake() override;
    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;

    RigidbodyType2D body_type() const { return type_; }
    void set_body_type(RigidbodyType2D type);

    /// World position and rotation (degrees) of the body; the transform follows after each step.
    Vec2 position() const;
    float rotation() const;

    /// Units per second.
    Vec2 velocity() const;
    void set_velocity(Vec2 velocity);
    /// Degrees per second, counter-clockwise positive.
    float angular_velocity() const;
    void set_angular_velocity(float degrees_per_second);
    /// Velocity of the body at a world point.
    Vec2 point_velocity(Vec2 world_point) const;

    /// Mass. By default it comes from the colliders' densities (area × density); set_mass fixes it
    /// instead (Box2D mass data: the rotational inertia of the shapes is scaled to the new mass).
    float mass() const;
    void set_mass(float mass);
    bool use_auto_mass() const { return auto_mass_; }
    void set_use_auto_mass(bool automatic);
    /// Rotational inertia about the centre of mass.
    float inertia() const;
    /// Centre of mass in the body's local frame; by default the colliders' centroid.
    Vec2 center_of_mass() const;
    void set_center_of_mass(Vec2 local_center);
    void reset_center_of_mass();
    Vec2 world_center_of_mass() const;

    float gravity_scale() const { return gravity_scale_; }
    void set_gravity_scale(float scale);
    /// Box2D damping, per second.
    float linear_damping() const { return linear_damping_; }
    void set_linear_damping(float damping);
    float angular_damping() const { return angular_damping_; }
    void set_angular_damping(float damping);
    bool freeze_rotation() const { return freeze_rotation_; }
    void set_freeze_rotation(bool frozen);
    /// A body that is not simulated takes no part in collisions, joints or queries.
    bool simulated() const { return simulated_; }
    void set_simulated(bool simulated);
    bool sleeping_allowed() const { return sleeping_allowed_; }
    void set_sleeping_allowed(bool allowed);
    bool is_awake() const;
    void wake_up();
    void sleep();

    /// Continuous force through the centre of mass (Force) or an impulse (Impulse).
    void add_force(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    /// Instantaneous: ApplyLinearImpulseToCenter.
    void add_impulse(Vec2 impulse) { add_force(impulse, ForceMode2D::Impulse); }
    void add_force_at_position(Vec2 force, Vec2 world_point, ForceMode2D mode = ForceMode2D::Force);
    /// The torque goes unchanged to ApplyTorque and acts for the coming fixed step only; Impulse
    /// applies an angular impulse instead.
    void add_torque(float torque, ForceMode2D mode = ForceMode2D::Force);

    /// The Box2D body (nullptr before the component is active or after it is destroyed).
    b2Body* b2body() const;
    PhysicsWorld* world() const { return world_.get(); }

  private:
    friend class PhysicsWorld;
    friend class Collider2D;
    friend class WheelJoint2D;

    /// Creates the body if it does not exist yet (colliders and joints ask before the component's
    /// own awake when they come first); nullptr when it cannot exist now.
    PhysicsBody* ensure_body();
    void release();
    /// Recomputes the mass after the fixtures changed and tells the joints (their springs use it).
    void apply_mass();
    /// Moves colliders of this object and its children that sit on another body onto this one.
    void adopt_colliders();

    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    Vec2 velocity_;
    float angular_velocity_ = 0;  // degrees per second
    float mass_ = 1;
    bool auto_mass_ = true;
    std::optional<Vec2> center_of_mass_;
    float gravity_scale_ = 1;
    float linear_damping_ = 0;
    float angular_damping_ = 0;
    bool freeze_rotation_ = false;
    bool simulated_ = true;
    bool sleeping_allowed_ = true;
    bool released_ = false;
    WorldLink world_;
    PhysicsBody* record_ = nullptr;
};

}  // namespace engine
