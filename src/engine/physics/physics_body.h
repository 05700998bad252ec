#pragma once
// One Box2D body and the object whose transform it mirrors (internal to the physics components).
#include <box2d/box2d.h>

#include <cstdint>

#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace engine {

class GameObject;
class Rigidbody2D;

struct PhysicsBody {
    GameObject* object = nullptr;
    Rigidbody2D* rigidbody = nullptr;  ///< nullptr: the static body of a collider-only object
    b2Body* body = nullptr;
    GameObject* parent = nullptr;  ///< the object's parent when last seen (re-parenting re-sorts)
    int depth = 0;                 ///< number of ancestors: parents are written back first
    Vec2 synced_position;          ///< the transform's world pose after the last sync
    float synced_rotation = 0;
    /// The transform's changes up its chain and the hierarchy's changes at the last sync: while both
    /// are the same, the transform has not moved since (Transform::changes()).
    uint64_t synced_changes = ~uint64_t{0};
    uint64_t synced_hierarchy = 0;
    int static_users = 0;  ///< colliders on a collider-only static body; it goes with the last one
};

/// World x, y of a transform, without the depth sum that position() also computes.
inline Vec2 world_xy(const Transform& t) {
    const Transform* up = t.parent();
    return up ? up->transform_point(t.local_position().xy()) : t.local_position().xy();
}

}  // namespace engine
