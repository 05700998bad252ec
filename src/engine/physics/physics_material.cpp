/*
 * Stores friction and bounciness with negative values raised to 0, then has each registered
 * collider run apply_material to take up the change.
 */
#include "engine/physics/physics_material.h"

#include <algorithm>

#include "engine/physics/collider2d.h"

namespace engine {

void PhysicsMaterial2D::set_friction(float friction) {
    friction_ = std::max(0.f, friction);
    notify_users();
}

void PhysicsMaterial2D::set_bounciness(float bounciness) {
    bounciness_ = std::max(0.f, bounciness);
    notify_users();
}

void PhysicsMaterial2D::notify_users() {
    for (Collider2D* c : users_) c->apply_material();
}

}  // namespace engine
