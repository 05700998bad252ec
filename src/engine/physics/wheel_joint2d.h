#pragma once
// WheelJoint2D: holds a wheel (the connected body) to this object's Rigidbody2D on a suspension: the
// wheel slides along an axis of this body against a spring and turns freely or under a motor. The
// spring is given as a frequency and damping ratio and converted with b2LinearStiffness from the two
// masses; it is converted again whenever either mass changes. Angles are in degrees at this API.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/physics_world.h"

namespace engine {

class Rigidbody2D;

class WheelJoint2D : public Component {
  public:
    ~WheelJoint2D() override;
    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;

    Rigidbody2D* connected_body() const { return connected_.get(); }
    void set_connected_body(Rigidbody2D* body);
    /// Where the wheel is held, in this body's local frame.
    Vec2 anchor() const { return anchor_; }
    void set_anchor(Vec2 local);
    /// The matching point in the wheel's local frame; set_connected_anchor turns auto-configuration
    /// off. With auto-configuration the joint takes the wheel where it stands when it is created.
    Vec2 connected_anchor() const { return connected_anchor_; }
    void set_connected_anchor(Vec2 local);
    bool auto_configure_connected_anchor() const { return auto_connected_anchor_; }
    void set_auto_configure_connected_anchor(bool automatic);

    /// Direction of suspension travel in this body's frame, degrees (90: up).
    float suspension_angle() const { return suspension_angle_; }
    void set_suspension_angle(float degrees);
    float frequency() const { return frequency_; }  ///< Hz
    void set_frequency(float hertz);
    float damping_ratio() const { return damping_ratio_; }
    void set_damping_ratio(float ratio);

    /// Travel limits along the suspension axis (units; positive along the axis).
    bool use_limits() const { return use_limits_; }
    void set_use_limits(bool use);
    float lower_translation() const { return lower_; }
    float upper_translation() const { return upper_; }
    void set_limits(float lower, float upper);

    bool use_motor() const { return use_motor_; }
    void set_use_motor(bool use);
    /// Wheel speed relative to the body the motor aims at, degrees per second.
    float motor_speed() const { return motor_speed_; }
    void set_motor_speed(float degrees_per_second);
    float max_motor_torque() const { return max_motor_torque_; }
    void set_max_motor_torque(float torque);

    /// Whether the wheel collides with the body it is held to (off by default).
    bool enable_collision() const { return enable_collision_; }
    void set_enable_collision(bool enable);

    /// Current suspension travel (units along the axis) and its rate (units/s).
    float joint_translation() const;
    float joint_speed() const;
    /// Spring constants in use (what b2LinearStiffness gave).
    float stiffness() const;
    float damping() const;

    b2WheelJoint* b2joint() const { return joint_; }

  private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;

    /// Creates the joint once both bodies exist; otherwise the world retries before each step.
    void create_joint();
    void destroy_joint();
    void rebuild();
    /// Box2D destroyed the joint with one of its bodies.
    void on_joint_lost();
    void update_spring();
    void release();

    Ref<Rigidbody2D> connected_;
    Vec2 anchor_;
    Vec2 connected_anchor_;
    bool auto_connected_anchor_ = true;
    float suspension_angle_ = 90;
    float frequency_ = 2;
    float damping_ratio_ = 0.7f;
    bool use_limits_ = false;
    float lower_ = 0;
    float upper_ = 0;
    bool use_motor_ = false;
    float motor_speed_ = 0;
    float max_motor_torque_ = 10000;
    bool enable_collision_ = false;
    bool wanted_ = false;
    bool released_ = false;
    WorldLink world_;
    b2WheelJoint* joint_ = nullptr;
};

}  // namespace engine
