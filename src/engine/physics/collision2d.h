#pragma once
// What a component is told when one of its colliders starts touching another (on_collision_enter).
#include <array>

#include "engine/core/math.h"

namespace engine {

class GameObject;
class Collider2D;
class Rigidbody2D;

struct ContactPoint2D {
    Vec2 point;        ///< world units, midway between the two surfaces
    Vec2 normal;       ///< unit vector pointing from the other collider toward this one
    float separation;  ///< negative when the shapes overlap
};

/// Valid for the duration of the on_collision_enter call; keep Refs, not pointers, to hold on to anything.
struct Collision2D {
    GameObject* game_object = nullptr;   ///< the other object (the one that owns `collider`)
    Collider2D* collider = nullptr;      ///< the other collider
    Rigidbody2D* rigidbody = nullptr;    ///< the body the other collider belongs to (nullptr: static scenery)
    Collider2D* own_collider = nullptr;  ///< this side's collider
    /// The other body's velocity minus this body's, when the contact began (units/s).
    Vec2 relative_velocity;
    std::array<ContactPoint2D, 2> contacts{};  ///< first `contact_count` entries are set
    int contact_count = 0;
};

}  // namespace engine
