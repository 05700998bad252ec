#pragma once
// A friction/bounciness pair shared by the colliders that use it (through a shared_ptr). Changing it
// changes every user at once, contacts already touching included.
#include <memory>
#include <vector>

namespace engine {

class Collider2D;

class PhysicsMaterial2D {
  public:
    /// Friction and bounciness a collider has when it uses no material.
    static constexpr float kDefaultFriction = 0.4f;
    static constexpr float kDefaultBounciness = 0.f;

    explicit PhysicsMaterial2D(float friction = kDefaultFriction, float bounciness = kDefaultBounciness)
        : friction_(friction), bounciness_(bounciness) {}
    PhysicsMaterial2D(const PhysicsMaterial2D&) = delete;
    PhysicsMaterial2D& operator=(const PhysicsMaterial2D&) = delete;

    static std::shared_ptr<PhysicsMaterial2D> create(float friction, float bounciness = kDefaultBounciness) {
        return std::make_shared<PhysicsMaterial2D>(friction, bounciness);
    }

    float friction() const { return friction_; }
    void set_friction(float friction);
    /// Box2D's restitution: 0 no bounce, 1 a perfect bounce.
    float bounciness() const { return bounciness_; }
    void set_bounciness(float bounciness);

  private:
    friend class Collider2D;
    void notify_users();

    float friction_;
    float bounciness_;
    std::vector<Collider2D*> users_;  // colliders register while they hold this material
};

}  // namespace engine
