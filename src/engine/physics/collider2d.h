#pragma once
// Collider2D: the shape part of a physics object, as Box2D fixtures. A collider belongs to the nearest
// Rigidbody2D on its object or a parent; without one it sits on a static body of its own object. Its
// shape is taken in the body's frame when it is built (the object's offset from the body and its scale
// included): call refresh() after moving a child collider relative to its body.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/physics_material.h"
#include "engine/physics/physics_world.h"

namespace engine {

class Rigidbody2D;

/// Receives a collider's shapes; points are mapped from the collider object's space to the body's.
class ShapeSink {
  public:
    virtual ~ShapeSink() = default;
    virtual Vec2 to_body(Vec2 local) const = 0;
    /// Largest absolute world scale of the collider's object (circles grow with it).
    virtual float radius_scale() const = 0;
    virtual void add(const b2Shape& shape) = 0;
};

class Collider2D : public Component {
  public:
    ~Collider2D() override;
    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;

    Vec2 offset() const { return offset_; }
    void set_offset(Vec2 offset);
    /// Mass per unit area, used when the body's mass is automatic.
    float density() const { return density_; }
    void set_density(float density);
    /// A trigger takes part in point queries but not in collisions or collision events.
    bool is_trigger() const { return trigger_; }
    void set_is_trigger(bool trigger);

    /// Shared by reference: the material's later changes reach this collider (and its contacts).
    const std::shared_ptr<PhysicsMaterial2D>& shared_material() const { return material_; }
    void set_shared_material(std::shared_ptr<PhysicsMaterial2D> material);
    /// The material's values, or the defaults without one.
    float friction() const;
    float bounciness() const;

    /// The Rigidbody2D this collider moves with (nullptr for static scenery).
    Rigidbody2D* attached_rigidbody() const;
    /// Whether the world point lies inside the collider.
    bool overlap_point(Vec2 world_point) const;
    /// Rebuilds the fixtures from the current shape and transforms.
    void refresh();

    const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }

  protected:
    /// Subclasses add their shapes; called whenever the fixtures are (re)built.
    virtual void build_shapes(ShapeSink& sink) const = 0;
    /// Subclasses call this from their shape setters.
    void shape_changed() { refresh(); }

  private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;
    friend class PhysicsMaterial2D;
    class FixtureSink;

    void attach();
    void detach();
    /// The body went away under the collider (its Rigidbody2D was destroyed, or the world).
    void on_host_lost();
    void release();
    void apply_material();
    void apply_filter();
    /// The body this collider should sit on now (nullptr when it cannot be had yet).
    PhysicsBody* find_host(PhysicsWorld& world);
    /// The first live Rigidbody2D on this object or up its parents.
    Rigidbody2D* nearest_rigidbody() const;
    void build_fixtures(PhysicsWorld& world);

    Vec2 offset_;
    float density_ = 1;
    bool trigger_ = false;
    std::shared_ptr<PhysicsMaterial2D> material_;
    bool wanted_ = false;  // between on_enable and on_disable
    bool released_ = false;
    int applied_layer_ = 0;
    WorldLink world_;
    PhysicsBody* host_ = nullptr;
    std::vector<b2Fixture*> fixtures_;
};

}  // namespace engine
