/*
 * Ties a collider's shapes to a Box2D body and keeps the two in step. Enabling leads through
 * attach(), which finds a host body, and build_fixtures(), which has the subclass pour its shapes
 * into a FixtureSink. When no body can be had yet, the world queues the collider for another try.
 * Shape changes rebuild the fixtures, while material and filter changes are written to the
 * existing ones. `host_` is set exactly while the collider sits on a body, and most methods branch
 * on it.
 */
#include "engine/physics/collider2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

/// Creates one fixture per shape on the host body, in the host's frame.
class Collider2D::FixtureSink : public ShapeSink {
  public:
    // Reads the host's position and rotation once, so a sink is good for a single build and must
    // not be kept while the objects move.
    FixtureSink(Collider2D& collider, PhysicsBody& host, const b2Filter& filter)
        : collider_(collider), own_(collider.transform()), body_(*host.body) {
        const Transform& host_transform = host.object->transform();
        host_position_ = world_xy(host_transform);
        const float angle = host_transform.rotation() * kDegToRad;
        cos_ = std::cos(angle);
        sin_ = std::sin(angle);
        const Vec3 scale = own_.lossy_scale();
        radius_scale_ = std::max(std::fabs(scale.x), std::fabs(scale.y));
        def_.friction = collider.friction();
        def_.restitution = collider.bounciness();
        def_.density = collider.density_;
        def_.isSensor = collider.trigger_;
        def_.filter = filter;
        // Stored as a Collider2D pointer, so it has to be cast back to that type; apply_material()
        // uses it to recognise its own contacts.
        def_.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
    }
    Vec2 to_body(Vec2 local) const override {
        // Goes through world space, then turns by minus the host's angle. For a host at (2, 0)
        // turned 90 degrees, world point (2, 3) gives d = (0, 3) and the result (3, 0).
        const Vec2 d = own_.transform_point(local) - host_position_;
        return {d.x * cos_ + d.y * sin_, -d.x * sin_ + d.y * cos_};
    }
    float radius_scale() const override { return radius_scale_; }
    void add(const b2Shape& shape) override {
        def_.shape = &shape;
        collider_.fixtures_.push_back(body_.CreateFixture(&def_));
    }

  private:
    Collider2D& collider_;
    const Transform& own_;
    b2Body& body_;
    Vec2 host_position_;
    float cos_ = 1, sin_ = 0;
    float radius_scale_ = 1;
    b2FixtureDef def_;
};

Collider2D::~Collider2D() {
    release();
}

void Collider2D::on_enable() {
    wanted_ = true;
    attach();
}

void Collider2D::on_disable() {
    wanted_ = false;
    detach();
    // Besides the fixtures, a waiting retry must go, or the world would still hold this collider
    // in its queue.
    if (PhysicsWorld* world = world_.get()) world->forget(this);
}

void Collider2D::on_destroy() {
    release();
}

// Reached from both on_destroy() and the destructor; `released_` lets only the first call do the
// work. The material lists its users by raw pointer, so this collider must leave that list before
// it dies.
void Collider2D::release() {
    if (released_) return;
    released_ = true;
    wanted_ = false;
    detach();
    if (PhysicsWorld* world = world_.get()) world->forget(this);
    if (material_) std::erase(material_->users_, this);
    material_.reset();
    world_.reset();
}

Rigidbody2D* Collider2D::nearest_rigidbody() const {
    // Starts at the collider's own object, so a body there wins over one on a parent. Released
    // bodies are passed over, which lets a collider move on to the next one up while its old body
    // is being destroyed.
    for (GameObject* g = &game_object(); g; g = g->parent())
        for (auto& c : g->components())
            if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get()); rb && !rb->released_) return rb;
    return nullptr;
}

PhysicsBody* Collider2D::find_host(PhysicsWorld& world) {
    if (Rigidbody2D* rb = nearest_rigidbody()) return rb->ensure_body();
    return world.static_body_for(game_object());
}

void Collider2D::attach() {
    // Safe to repeat: a collider that is disabled, released, already hosted or outside a scene
    // stays as it is.
    if (!wanted_ || released_ || host_ || !game_object().scene()) return;
    PhysicsWorld* world = world_.get();
    if (!world) {
        world_ = WorldLink(PhysicsWorld::of(game_object()));
        world = world_.get();
    }
    PhysicsBody* host = find_host(*world);
    if (!host) {
        world->queue_attach(this);  // the world is locked: try again before the next step
        return;
    }
    // Must be set before build_fixtures(), which reads the body from it.
    host_ = host;
    world->forget(this);  // out of the retry queue
    world->track(this);
    build_fixtures(*world);
}

void Collider2D::build_fixtures(PhysicsWorld& world) {
    applied_layer_ = game_object().layer();
    if (!layer_bit(applied_layer_))
        log_line("physics: ", game_object().name(), " is on layer ", applied_layer_,
                 ", outside 0 to 15; it collides as layer 0");
    FixtureSink sink(*this, *host_, world.filter_for(applied_layer_));
    build_shapes(sink);
    // Comes after the shapes are added, because automatic mass depends on the fixtures and their
    // density.
    if (host_->rigidbody) host_->rigidbody->apply_mass();
}

void Collider2D::detach() {
    if (!host_) return;
    // The local copy is needed because `host_` is cleared before the host is told. Fixtures go
    // first, so the mass is worked out without them and a static body is given back without this
    // collider's shapes.
    PhysicsBody* host = host_;
    for (b2Fixture* f : fixtures_) host->body->DestroyFixture(f);
    fixtures_.clear();
    host_ = nullptr;
    PhysicsWorld* world = world_.get();
    if (world) world->untrack(this);
    if (host->rigidbody)
        host->rigidbody->apply_mass();
    else if (world)
        world->release_static_body(host);
}

void Collider2D::on_host_lost() {
    // Box2D frees fixtures along with their body, so the pointers are only dropped here;
    // DestroyFixture() on them would touch freed memory.
    fixtures_.clear();
    host_ = nullptr;
    if (PhysicsWorld* world = world_.get()) {
        world->untrack(this);
        if (wanted_ && !released_) world->queue_attach(this);  // onto the next body up, or a static one
    }
}

// Rebuilds on the current host without looking for a nearer Rigidbody2D; only a collider with no
// host goes through the search in attach().
void Collider2D::refresh() {
    PhysicsWorld* world = world_.get();
    if (!host_ || !world) {
        attach();
        return;
    }
    for (b2Fixture* f : fixtures_) host_->body->DestroyFixture(f);
    fixtures_.clear();
    build_fixtures(*world);
}

void Collider2D::set_offset(Vec2 offset) {
    offset_ = offset;
    refresh();
}

void Collider2D::set_density(float density) {
    // Negative values become 0, and so does NaN, since std::max keeps its first argument when the
    // comparison fails.
    density_ = std::max(0.f, density);
    refresh();
}

void Collider2D::set_is_trigger(bool trigger) {
    trigger_ = trigger;
    refresh();
}

void Collider2D::set_shared_material(std::shared_ptr<PhysicsMaterial2D> material) {
    if (material == material_) return;
    if (material_) std::erase(material_->users_, this);
    material_ = std::move(material);
    // A released collider does not sign up again, because release() does its work once and would
    // not take it off the list later.
    if (material_ && !released_) material_->users_.push_back(this);
    apply_material();
}

float Collider2D::friction() const {
    return material_ ? material_->friction() : PhysicsMaterial2D::kDefaultFriction;
}
float Collider2D::bounciness() const {
    return material_ ? material_->bounciness() : PhysicsMaterial2D::kDefaultBounciness;
}

void Collider2D::apply_material() {
    if (!host_) return;
    const float friction = this->friction();
    const float restitution = bounciness();
    for (b2Fixture* f : fixtures_) {
        f->SetFriction(friction);
        f->SetRestitution(restitution);
    }
    // Box2D mixes a contact's friction once, when the contact begins: mix again for those that exist.
    const uintptr_t self = reinterpret_cast<uintptr_t>(this);
    // The list covers contacts of the whole body, which other colliders may share, so each contact
    // is checked for this collider on either side.
    for (b2ContactEdge* e = host_->body->GetContactList(); e; e = e->next) {
        b2Contact* contact = e->contact;
        if (contact->GetFixtureA()->GetUserData().pointer == self ||
            contact->GetFixtureB()->GetUserData().pointer == self) {
            contact->ResetFriction();
            contact->ResetRestitution();
        }
    }
}

void Collider2D::apply_filter() {
    PhysicsWorld* world = world_.get();
    if (!world) return;
    applied_layer_ = game_object().layer();
    const b2Filter filter = world->filter_for(applied_layer_);
    // Box2D re-checks the fixture's contacts after this call, so a layer change needs no rebuild.
    for (b2Fixture* f : fixtures_) f->SetFilterData(filter);
}

Rigidbody2D* Collider2D::attached_rigidbody() const {
    return host_ ? host_->rigidbody : nullptr;
}

// True if one fixture holds the point, triggers included; a collider without fixtures, such as a
// disabled one, gives false.
bool Collider2D::overlap_point(Vec2 world_point) const {
    const b2Vec2 p(world_point.x, world_point.y);
    for (const b2Fixture* f : fixtures_)
        if (f->TestPoint(p)) return true;
    return false;
}

}  // namespace engine
