#pragma once
// Transform: local position (x, y, depth z), rotation about the screen axis in degrees, scale, and the
// place in the hierarchy. World values compose through the parents (2D affine; depth adds up).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class GameObject;

class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    Vec3 local_position() const { return local_position_; }
    void set_local_position(Vec3 p) {
        local_position_ = p;
        ++changes_;
    }
    float local_rotation() const { return local_rotation_; }  ///< degrees
    void set_local_rotation(float degrees);
    Vec3 local_scale() const { return local_scale_; }
    void set_local_scale(Vec3 s) {
        local_scale_ = s;
        ++changes_;
    }

    /// World position (units); setting it keeps the parent where it is.
    Vec3 position() const;
    void set_position(Vec3 p);
    /// World rotation in degrees.
    float rotation() const;
    void set_rotation(float degrees);
    /// World scale (product of the scales up the chain).
    Vec3 lossy_scale() const;

    /// Maps a point from this transform's local space to world space, and back.
    Vec2 transform_point(Vec2 local) const;
    Vec2 inverse_transform_point(Vec2 world) const;

    Transform* parent() const;
    /// Re-parents (nullptr detaches to the scene root). World position stays when asked.
    void set_parent(Transform* parent, bool world_position_stays = true);
    int child_count() const;
    Transform* child(int index) const;
    /// A child by name, or a path of names separated by "/" ("mask/decals"); nullptr when absent.
    Transform* find(const std::string& path) const;
    int sibling_index() const;
    void set_sibling_index(int index);

    /// Grows with every write of the local position, rotation, scale or parent (a write of the same
    /// value may count). Summed up the parents, it tells whether a world pose can have moved since a
    /// sum was taken, as long as hierarchy_changes() is the same too (the chain of parents may differ).
    uint64_t changes() const { return changes_; }
    /// This transform's changes() and its parents', summed.
    uint64_t changes_up_the_chain() const;
    /// Grows with every re-parenting anywhere.
    static uint64_t hierarchy_changes() { return hierarchy_changes_; }

    GameObject& game_object() const { return owner_; }
    const std::string& name() const;

  private:
    GameObject& owner_;
    Vec3 local_position_{};
    float local_rotation_ = 0;
    // The cosine and sine of local_rotation_, worked out at the first world lookup after a rotation
    // changes (a physics body's rotation changes every step; its children's lookups may never come).
    mutable float cos_ = 1, sin_ = 0;
    mutable bool trig_stale_ = false;
    void refresh_trig() const;
    Vec3 local_scale_{1, 1, 1};
    uint64_t changes_ = 0;
    inline static uint64_t hierarchy_changes_ = 0;
};

}  // namespace engine
