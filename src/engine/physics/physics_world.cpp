#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/wheel_joint2d.h"

namespace engine {
namespace {

Collider2D* collider_of(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}
WheelJoint2D* joint_of(b2Joint* joint) {
    return reinterpret_cast<WheelJoint2D*>(joint->GetUserData().pointer);
}

// Counts ancestors by walking up the parent chain: a root gives 0, its grandchild 2.
int depth_of(const GameObject& object) {
    int depth = 0;
    for (const GameObject* g = object.parent(); g; g = g->parent()) ++depth;
    return depth;
}

void remove_one(auto& list, auto* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}
// The linear search keeps a component that asks twice before the next step from being processed
// twice.
void add_once(auto& list, auto* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

class PointQuery : public b2QueryCallback {
  public:
    PointQuery(Vec2 point, LayerMask mask, bool first_only)
        : point_(point.x, point.y), mask_(mask), first_only_(first_only) {}
    // Box2D calls this for fixtures whose bounding box meets the query box, so the exact TestPoint
    // is still needed. Returning true continues the search and false ends it. A collider built
    // from several fixtures is listed once even if the point lies on a seam between them.
    bool ReportFixture(b2Fixture* fixture) override {
        Collider2D* collider = collider_of(fixture);
        if (!collider || !(mask_ & layer_bit(collider->game_object().layer()))) return true;
        if (!fixture->TestPoint(point_)) return true;
        if (std::find(found.begin(), found.end(), collider) == found.end()) found.push_back(collider);
        return !first_only_;
    }
    std::vector<Collider2D*> found;

  private:
    b2Vec2 point_;
    LayerMask mask_;
    bool first_only_;
};

}  // namespace

PhysicsWorld::PhysicsWorld() : world_(b2Vec2(kDefaultGravity.x, kDefaultGravity.y)) {
    // Each row starts with all 16 bits set, so every pair of layers collides.
    masks_.fill(0xFFFF);
    world_.SetAutoClearForces(false);  // forces last the whole fixed step: cleared after the 4th sub-step
    world_.SetContactListener(this);
    events_.reserve(32);
    delivering_.reserve(32);
}

PhysicsWorld::~PhysicsWorld() {
    // Components may outlive the world (objects kept across a scene load): let go of every Box2D
    // pointer they hold before b2World frees its memory.
    shutting_down_ = true;
    // Expiring the token first makes every WorldLink read as empty, so components notified below
    // no longer reach this world through their link.
    alive_.reset();
    for (auto& record : bodies_) {
        // The host_ test leaves alone a collider that has since moved to another body.
        for (b2Fixture* f = record->body->GetFixtureList(); f; f = f->GetNext())
            if (Collider2D* c = collider_of(f); c && c->host_ == record.get()) c->on_host_lost();
        for (b2JointEdge* e = record->body->GetJointList(); e; e = e->next)
            if (WheelJoint2D* j = joint_of(e->joint); j && j->joint_ == e->joint) j->on_joint_lost();
        if (record->rigidbody) record->rigidbody->record_ = nullptr;
    }
    world_.SetContactListener(nullptr);
}

// The object must already belong to a scene, because the scene pointer is dereferenced unchecked.
PhysicsWorld& PhysicsWorld::of(GameObject& object) {
    return object.scene()->system<PhysicsWorld>();
}

Vec2 PhysicsWorld::gravity() const {
    b2Vec2 g = world_.GetGravity();
    return {g.x, g.y};
}
// Box2D does not wake sleeping bodies for this; a body at rest feels the new gravity once
// something else wakes it.
void PhysicsWorld::set_gravity(Vec2 gravity) {
    world_.SetGravity(b2Vec2(gravity.x, gravity.y));
}

// ---- layers ----

void PhysicsWorld::set_layer_collision(int a, int b, bool collide) {
    if (!layer_bit(a) || !layer_bit(b)) {
        log_line("physics: no layer ", a < 0 || a >= kMaxLayers ? a : b, " (layers are 0 to 15)");
        return;
    }
    // The matrix is kept symmetric by writing both rows. Turning off 2 and 5 from the default
    // clears bit 5 of row 2 (0xFFDF) and bit 2 of row 5 (0xFFFB).
    auto set = [&](int row, int column) {
        if (collide)
            masks_[row] = static_cast<uint16_t>(masks_[row] | layer_bit(column));
        else
            masks_[row] = static_cast<uint16_t>(masks_[row] & ~layer_bit(column));
    };
    set(a, b);
    set(b, a);
    // Existing fixtures hold their own copy of the filter, so tracked colliders must be refreshed
    // for the new matrix to reach them.
    for (Collider2D* c : colliders_) c->apply_filter();
}

bool PhysicsWorld::layers_collide(int a, int b) const {
    if (!layer_bit(a) || !layer_bit(b)) return false;
    return (masks_[a] & layer_bit(b)) != 0;
}

void PhysicsWorld::set_layer_name(int layer, const std::string& name) {
    if (layer_bit(layer)) layer_names_[layer] = name;
}

// The fallback is static because the function returns a reference, which must stay valid after the
// call.
const std::string& PhysicsWorld::layer_name(int layer) const {
    static const std::string none;
    return layer_bit(layer) ? layer_names_[layer] : none;
}

int PhysicsWorld::name_to_layer(const std::string& name) const {
    // Unnamed layers hold empty strings, so without this test an empty name would match the first
    // unnamed layer. If two layers share a name, the lowest index wins.
    if (name.empty()) return -1;
    for (int i = 0; i < kMaxLayers; ++i)
        if (layer_names_[i] == name) return i;
    return -1;
}

// The category is the layer's single bit and the mask is its matrix row: layer 3 gets category
// 0x0008 and masks_[3]. A layer outside 0 to 15 is treated as layer 0.
b2Filter PhysicsWorld::filter_for(int layer) const {
    b2Filter filter;
    if (!layer_bit(layer)) layer = 0;
    filter.categoryBits = static_cast<uint16_t>(layer_bit(layer));
    filter.maskBits = masks_[layer];
    return filter;
}

// ---- queries ----

Collider2D* PhysicsWorld::overlap_point(Vec2 point, LayerMask mask) {
    PointQuery query(point, mask, true);
    b2AABB box;
    // A point has no extent, so the query uses a box one linear slop wide on each side; TestPoint
    // then decides with the exact point.
    box.lowerBound.Set(point.x - b2_linearSlop, point.y - b2_linearSlop);
    box.upperBound.Set(point.x + b2_linearSlop, point.y + b2_linearSlop);
    world_.QueryAABB(&query, box);
    return query.found.empty() ? nullptr : query.found.front();
}

std::vector<Collider2D*> PhysicsWorld::overlap_point_all(Vec2 point, LayerMask mask) {
    PointQuery query(point, mask, false);
    b2AABB box;
    box.lowerBound.Set(point.x - b2_linearSlop, point.y - b2_linearSlop);
    box.upperBound.Set(point.x + b2_linearSlop, point.y + b2_linearSlop);
    world_.QueryAABB(&query, box);
    // found is a member of query, so it would be copied without the explicit move.
    return std::move(query.found);
}

// ---- the step ----

void PhysicsWorld::fixed_step(float dt) {
    // New bodies must exist before the layer and transform passes, and both passes must finish
    // before solving, or Box2D would solve with old filters and poses.
    process_pending();
    refilter_moved_layers();
    teleport_moved_bodies();

    sub_step_ = dt / kSubSteps;
    stepping_ = true;
    for (int i = 0; i < kSubSteps; ++i) world_.Step(sub_step_, kVelocityIterations, kPositionIterations);
    stepping_ = false;
    // Automatic clearing is off, so without this call the forces of one fixed step would add to
    // those of the next.
    world_.ClearForces();

    write_back_bodies();
}

void PhysicsWorld::after_fixed_step() {
    if (events_.empty()) return;
    // Swapping leaves events_ empty while handlers run, so the list being walked cannot grow, and
    // both vectors keep their capacity for later steps.
    std::swap(events_, delivering_);
    for (const QueuedContact& contact : delivering_) deliver(contact);
    delivering_.clear();
}

// Bodies come first, then the colliders that attach to them, then the joints that connect them.
// Each list is swapped out before its loop, so a request made meanwhile goes into the pending list
// instead of the vector being walked. A collider queued by the body loop is still attached in this
// call; a body queued by the collider loop waits for the next.
void PhysicsWorld::process_pending() {
    if (!pending_bodies_.empty()) {
        std::swap(pending_bodies_, pending_swap_bodies_);
        for (Rigidbody2D* rb : pending_swap_bodies_) rb->ensure_body();
        pending_swap_bodies_.clear();
    }
    if (!pending_colliders_.empty()) {
        std::swap(pending_colliders_, pending_swap_colliders_);
        for (Collider2D* c : pending_swap_colliders_) c->attach();
        pending_swap_colliders_.clear();
    }
    if (!pending_joints_.empty()) {
        std::swap(pending_joints_, pending_swap_joints_);
        for (WheelJoint2D* j : pending_swap_joints_) j->create_joint();
        pending_swap_joints_.clear();
    }
}

// Only a set_layer() can leave a collider's filter behind its object's layer: the colliders are checked
// after one, until every filter has caught up.
void PhysicsWorld::refilter_moved_layers() {
    const uint64_t changes = GameObject::layer_changes();
    if (changes == layers_checked_at_) return;
    bool all_applied = true;
    for (Collider2D* c : colliders_)
        if (c->game_object().layer() != c->applied_layer_) {
            c->apply_filter();
            all_applied = all_applied && c->game_object().layer() == c->applied_layer_;
        }
    if (all_applied) layers_checked_at_ = changes;
}

void PhysicsWorld::teleport_moved_bodies() {
    const uint64_t hierarchy = Transform::hierarchy_changes();
    for (auto& record : bodies_) {
        GameObject& object = *record->object;
        const uint64_t changes = object.transform().changes_up_the_chain();
        if (changes == record->synced_changes && hierarchy == record->synced_hierarchy) continue;
        // After this the synced pose is the transform's, whether or not it moved.
        record->synced_changes = changes;
        record->synced_hierarchy = hierarchy;
        if (object.parent() != record->parent) {
            record->parent = object.parent();
            record->depth = depth_of(object);
            order_dirty_ = true;
        }
        const Transform& t = object.transform();
        const Vec2 position = world_xy(t);
        const float rotation = t.rotation();
        if (position == record->synced_position && rotation == record->synced_rotation) continue;
        record->body->SetTransform(b2Vec2(position.x, position.y), rotation * kDegToRad);
        if (record->body->GetType() != b2_staticBody) record->body->SetAwake(true);
        record->synced_position = position;
        record->synced_rotation = rotation;
    }
    if (order_dirty_) {
        std::stable_sort(bodies_.begin(), bodies_.end(),
                         [](const auto& a, const auto& b) { return a->depth < b->depth; });
        order_dirty_ = false;
    }
}

void PhysicsWorld::write_back_bodies() {
    for (auto& record : bodies_) {
        const b2Body& body = *record->body;
        if (body.GetType() == b2_staticBody || !body.IsAwake() || !body.IsEnabled()) continue;
        const b2Vec2& p = body.GetPosition();
        const float rotation = body.GetAngle() * kRadToDeg;
        Transform& t = record->object->transform();
        if (!t.parent()) {
            t.set_local_position({p.x, p.y, t.local_position().z});
            t.set_local_rotation(rotation);
            record->synced_position = {p.x, p.y};
            record->synced_rotation = rotation;
        } else {
            // set_position and set_rotation spelled out, with the parent's world pose read once.
            const Transform& up = *t.parent();
            const float up_z = up.position().z;
            const float up_rotation = up.rotation();
            const float z = up_z + t.local_position().z;
            const Vec2 local = up.inverse_transform_point({p.x, p.y});
            t.set_local_position({local.x, local.y, z - up_z});
            t.set_local_rotation(rotation - up_rotation);
            // Read back: the parent's transform rounds.
            record->synced_position = up.transform_point(t.local_position().xy());
            record->synced_rotation = up_rotation + t.local_rotation();
        }
        record->synced_changes = t.changes_up_the_chain();
        record->synced_hierarchy = Transform::hierarchy_changes();
    }
}

// ---- collision events ----

void PhysicsWorld::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    if (fa->IsSensor() || fb->IsSensor()) return;  // triggers raise no collision events
    Collider2D* a = collider_of(fa);
    Collider2D* b = collider_of(fb);
    if (!a || !b) return;
    // One event per pair and step, even if the pair touches again within the sub-steps.
    for (const QueuedContact& q : events_)
        if ((q.raw_a == a && q.raw_b == b) || (q.raw_a == b && q.raw_b == a)) return;

    QueuedContact q;
    q.a = Ref<Collider2D>(a);
    q.b = Ref<Collider2D>(b);
    q.raw_a = a;
    q.raw_b = b;
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    q.count = contact->GetManifold()->pointCount;
    q.normal = {manifold.normal.x, manifold.normal.y};
    for (int i = 0; i < q.count; ++i) {
        q.points[i] = {manifold.points[i].x, manifold.points[i].y};
        q.separations[i] = manifold.separations[i];
    }
    // Velocities are read now because the solver has not yet responded to this contact; after the
    // step they would already include the bounce.
    const b2Vec2 va = fa->GetBody()->GetLinearVelocity();
    const b2Vec2 vb = fb->GetBody()->GetLinearVelocity();
    q.velocity_a = {va.x, va.y};
    q.velocity_b = {vb.x, vb.y};
    events_.push_back(std::move(q));
}

namespace {
void send(GameObject& object, const Collision2D& collision) {
    Ref<GameObject> alive(&object);
    // Index loop: a handler may add components to its own object.
    for (size_t i = 0; alive && i < object.components().size(); ++i) {
        Component* c = object.components()[i].get();
        if (c->is_active_and_enabled()) c->on_collision_enter(collision);
    }
}

// Builds the collision as seen by one side. It goes to the collider's object first, then to the
// rigidbody's object if that is a different one and still alive after the first round of handlers.
void send_side(Collider2D& own, Collider2D& other, Vec2 normal_toward_own, const std::array<Vec2, 2>& points,
               const std::array<float, 2>& separations, int count, Vec2 own_velocity, Vec2 other_velocity) {
    Collision2D collision;
    collision.game_object = &other.game_object();
    collision.collider = &other;
    collision.rigidbody = other.attached_rigidbody();
    collision.own_collider = &own;
    collision.relative_velocity = other_velocity - own_velocity;
    collision.contact_count = count;
    for (int i = 0; i < count; ++i) collision.contacts[i] = {points[i], normal_toward_own, separations[i]};
    GameObject& object = own.game_object();
    Rigidbody2D* body = own.attached_rigidbody();
    GameObject* body_object = body ? &body->game_object() : nullptr;
    Ref<GameObject> body_alive(body_object);
    send(object, collision);
    if (body_object && body_object != &object && body_alive) send(*body_object, collision);
}
}  // namespace

// Each side is told separately, and the Refs are checked again before the second because handlers
// of the first may have destroyed either collider. The stored normal runs from a to b, so it is
// flipped for a. If a moves at 5 toward a resting b, a sees a relative velocity of -5 and b sees
// +5.
void PhysicsWorld::deliver(const QueuedContact& q) {
    if (Collider2D* a = q.a.get(); a && q.b)
        send_side(*a, *q.b, q.normal * -1.f, q.points, q.separations, q.count, q.velocity_a, q.velocity_b);
    if (Collider2D* b = q.b.get(); b && q.a)
        send_side(*b, *q.a, q.normal, q.points, q.separations, q.count, q.velocity_b, q.velocity_a);
}

// ---- bodies ----

PhysicsBody* PhysicsWorld::create_body(GameObject& object, Rigidbody2D* rigidbody, const b2BodyDef& def) {
    // Box2D cannot create bodies while it is locked, so callers must be ready for nullptr.
    if (locked() || shutting_down_) return nullptr;
    auto record = std::make_unique<PhysicsBody>();
    record->object = &object;
    record->rigidbody = rigidbody;
    record->parent = object.parent();
    record->depth = depth_of(object);
    b2BodyDef placed = def;
    // Recording the starting pose as synced keeps the next step from treating the new body as
    // moved.
    record->synced_position = world_xy(object.transform());
    record->synced_rotation = object.transform().rotation();
    placed.position.Set(record->synced_position.x, record->synced_position.y);
    placed.angle = record->synced_rotation * kDegToRad;
    // The record lives on the heap, so this address stays valid when bodies_ grows or is sorted.
    placed.userData.pointer = reinterpret_cast<uintptr_t>(record.get());
    record->body = world_.CreateBody(&placed);
    PhysicsBody* raw = record.get();
    // Inserts after records of equal depth: a depth of 1 added to 0, 1, 1, 2 lands just before the
    // 2.
    auto at = std::upper_bound(bodies_.begin(), bodies_.end(), raw->depth,
                               [](int depth, const auto& r) { return depth < r->depth; });
    bodies_.insert(at, std::move(record));
    return raw;
}

void PhysicsWorld::destroy_body(PhysicsBody* record) {
    if (!record || shutting_down_) return;
    b2Body* body = record->body;
    // Box2D frees the body's fixtures and joints with it: tell their components first.
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        if (Collider2D* c = collider_of(f); c && c->host_ == record) c->on_host_lost();
    for (b2JointEdge* e = body->GetJointList(); e;) {
        // The next edge is read before the callback, so the walk does not rely on this edge
        // afterwards.
        b2JointEdge* next = e->next;
        if (WheelJoint2D* j = joint_of(e->joint); j && j->joint_ == e->joint) j->on_joint_lost();
        e = next;
    }
    world_.DestroyBody(body);
    // The map entry goes first, while the record that holds its key still exists; erasing from
    // bodies_ below frees the record.
    if (!record->rigidbody) static_bodies_.erase(record->object);
    for (auto it = bodies_.begin(); it != bodies_.end(); ++it)
        if (it->get() == record) {
            bodies_.erase(it);
            break;
        }
}

PhysicsBody* PhysicsWorld::static_body_for(GameObject& object) {
    auto it = static_bodies_.find(&object);
    PhysicsBody* record = nullptr;
    if (it != static_bodies_.end()) {
        record = it->second;
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        record = create_body(object, nullptr, def);
        if (!record) return nullptr;
        static_bodies_.emplace(&object, record);
    }
    // Each call counts as one user and needs one release_static_body. Two colliders on an object
    // share a body with a count of 2, and the second release destroys it.
    ++record->static_users;
    return record;
}

void PhysicsWorld::release_static_body(PhysicsBody* record) {
    if (--record->static_users <= 0) destroy_body(record);
}

void PhysicsWorld::on_object_destroyed(GameObject& object) {
    // Colliders release their static body themselves; this catches one left by a collider that was
    // deleted without its on_destroy.
    auto it = static_bodies_.find(&object);
    // The body goes whatever its user count, and destroy_body also removes the map entry, so the
    // iterator is invalid afterwards.
    if (it != static_bodies_.end()) destroy_body(it->second);
}

// ---- bookkeeping ----

void PhysicsWorld::track(Collider2D* collider) {
    add_once(colliders_, collider);
}
void PhysicsWorld::untrack(Collider2D* collider) {
    remove_one(colliders_, collider);
}

// Requests are dropped during shutdown, since no later step would process them.
void PhysicsWorld::queue_body(Rigidbody2D* rigidbody) {
    if (!shutting_down_) add_once(pending_bodies_, rigidbody);
}
void PhysicsWorld::queue_attach(Collider2D* collider) {
    if (!shutting_down_) add_once(pending_colliders_, collider);
}
void PhysicsWorld::queue_joint(WheelJoint2D* joint) {
    if (!shutting_down_) add_once(pending_joints_, joint);
}
void PhysicsWorld::forget(Rigidbody2D* rigidbody) {
    remove_one(pending_bodies_, rigidbody);
}
// A collider can be waiting to attach, already tracked or neither; removing an absent entry does
// nothing, so both lists are simply tried.
void PhysicsWorld::forget(Collider2D* collider) {
    remove_one(pending_colliders_, collider);
    untrack(collider);
}
void PhysicsWorld::forget(WheelJoint2D* joint) {
    remove_one(pending_joints_, joint);
}

}  // namespace engine

// ---- Box2D's profile timer ----
// b2World::Step times its phases for b2World::GetProfile() with b2Timer: about a dozen clock reads per
// sub-step and as many per island, 7 % of a headless Vice City race. Nothing reads that profile, so the
// program defines the timer as a stopped clock; the dynamic linker binds Box2D's own calls to the
// program's definitions. Physics results do not depend on it (the profile is only written).
#if !defined(__EMSCRIPTEN__)
b2Timer::b2Timer() = default;
void b2Timer::Reset() {}
// With Reset empty as well, each duration Box2D takes from this timer is 0.
float b2Timer::GetMilliseconds() const {
    return 0;
}
#endif
