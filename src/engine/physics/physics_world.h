#pragma once
// PhysicsWorld: the scene's Box2D world (scene.system<PhysicsWorld>()). Each fixed step of 0.02 s it
// teleports bodies whose transform game code moved, runs Box2D in 4 sub-steps of 0.005 s (Box2D caps
// motion at 2 units and 90 degrees per solver step: 400 units/s and 18000 degrees/s this way), clears
// the forces once after the last sub-step, and writes dynamic bodies back to their transforms. Contacts
// that begin during the step are queued and delivered afterwards as on_collision_enter, so callbacks may
// create and destroy bodies freely. Layers are Box2D filter bits: at most 16, collision matrix per scene.
#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class WheelJoint2D;
struct PhysicsBody;

/// Bit n set = layer n included.
using LayerMask = uint32_t;
inline constexpr LayerMask kAllLayers = 0xFFFF;
constexpr LayerMask layer_bit(int layer) {
    return layer >= 0 && layer < 16 ? LayerMask{1} << layer : 0;
}

class PhysicsWorld : public SceneSystem, private b2ContactListener {
  public:
    static constexpr int kMaxLayers = 16;
    static constexpr int kSubSteps = 4;
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;
    static constexpr Vec2 kDefaultGravity{0.f, -9.81f};

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;

    /// The world of the object's scene (created on first use).
    static PhysicsWorld& of(GameObject& object);

    Vec2 gravity() const;
    void set_gravity(Vec2 gravity);

    /// Collision matrix; every pair collides until the scene says otherwise. Symmetric.
    void set_layer_collision(int a, int b, bool collide);
    bool layers_collide(int a, int b) const;
    /// Optional layer names; name_to_layer returns -1 for an unknown name.
    void set_layer_name(int layer, const std::string& name);
    const std::string& layer_name(int layer) const;
    int name_to_layer(const std::string& name) const;

    /// A collider (triggers included) containing the point, among the layers of the mask; nullptr if none.
    Collider2D* overlap_point(Vec2 point, LayerMask mask = kAllLayers);
    /// Every collider containing the point.
    std::vector<Collider2D*> overlap_point_all(Vec2 point, LayerMask mask = kAllLayers);

    /// Box2D's time-of-impact pass, which stops a fast body passing through a static one within a
    /// sub-step (bodies against each other only when one is a bullet). On by default.
    void set_continuous_collision(bool on) { world_.SetContinuousPhysics(on); }
    bool continuous_collision() const { return world_.GetContinuousPhysics(); }

    /// True only while Box2D is solving (between the first and the last sub-step).
    bool is_stepping() const { return stepping_; }
    int body_count() const { return world_.GetBodyCount(); }
    int joint_count() const { return world_.GetJointCount(); }
    /// The underlying world, for measurements and tools; bodies belong to the components.
    b2World& box2d() { return world_; }
    /// Length of the last Box2D sub-step (for impulses read back as forces).
    float sub_step() const { return sub_step_; }

    void fixed_step(float dt) override;
    void after_fixed_step() override;
    void on_object_destroyed(GameObject& object) override;

  private:
    friend class Collider2D;
    friend class Rigidbody2D;
    friend class WheelJoint2D;

    struct QueuedContact {
        Ref<Collider2D> a, b;
        const Collider2D* raw_a = nullptr;
        const Collider2D* raw_b = nullptr;
        Vec2 normal;  // from a toward b
        std::array<Vec2, 2> points{};
        std::array<float, 2> separations{};
        int count = 0;
        Vec2 velocity_a, velocity_b;
    };

    void BeginContact(b2Contact* contact) override;

    // Body records, used by the components.
    PhysicsBody* create_body(GameObject& object, Rigidbody2D* rigidbody, const b2BodyDef& def);
    void destroy_body(PhysicsBody* record);
    /// The static body that carries the colliders of an object with no Rigidbody2D up its hierarchy.
    PhysicsBody* static_body_for(GameObject& object);
    void release_static_body(PhysicsBody* record);
    bool locked() const { return world_.IsLocked(); }

    b2Filter filter_for(int layer) const;
    void track(Collider2D* collider);
    void untrack(Collider2D* collider);
    void queue_body(Rigidbody2D* rigidbody);
    void queue_attach(Collider2D* collider);
    void queue_joint(WheelJoint2D* joint);
    void forget(Rigidbody2D* rigidbody);
    void forget(Collider2D* collider);
    void forget(WheelJoint2D* joint);

    void process_pending();
    void refilter_moved_layers();
    void teleport_moved_bodies();
    void write_back_bodies();
    void deliver(const QueuedContact& contact);

    b2World world_;
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);  // components watch it (WorldLink)
    bool stepping_ = false;
    bool shutting_down_ = false;
    bool order_dirty_ = false;
    uint64_t layers_checked_at_ = ~uint64_t{0};  // GameObject::layer_changes() when all filters matched
    float sub_step_ = 0;
    std::array<uint16_t, kMaxLayers> masks_;
    std::array<std::string, kMaxLayers> layer_names_;
    std::vector<std::unique_ptr<PhysicsBody>> bodies_;  // parents before children (write-back order)
    std::unordered_map<GameObject*, PhysicsBody*> static_bodies_;
    std::vector<Collider2D*> colliders_;  // attached colliders (layer changes are checked each step)
    std::vector<Rigidbody2D*> pending_bodies_;
    std::vector<Collider2D*> pending_colliders_;
    std::vector<WheelJoint2D*> pending_joints_;
    std::vector<Rigidbody2D*> pending_swap_bodies_;
    std::vector<Collider2D*> pending_swap_colliders_;
    std::vector<WheelJoint2D*> pending_swap_joints_;
    std::vector<QueuedContact> events_, delivering_;

    friend class WorldLink;
};

/// A component's handle to its world that reads as empty once the world is gone.
class WorldLink {
  public:
    WorldLink() = default;
    explicit WorldLink(PhysicsWorld& world) : world_(&world), alive_(world.alive_) {}
    PhysicsWorld* get() const { return alive_.expired() ? nullptr : world_; }
    void reset() { *this = WorldLink(); }

  private:
    PhysicsWorld* world_ = nullptr;
    std::weak_ptr<char> alive_;
};

}  // namespace engine
