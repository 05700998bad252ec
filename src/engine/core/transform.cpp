#include "engine/core/transform.h"

#include <cmath>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {
namespace {
Vec2 rotate(Vec2 p, float c, float s) {
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}
}  // namespace

const std::string& Transform::name() const {
    return owner_.name();
}

void Transform::set_local_rotation(float degrees) {
    if (degrees == local_rotation_) return;
    local_rotation_ = degrees;
    ++changes_;
    trig_stale_ = true;
}

void Transform::refresh_trig() const {
    if (!trig_stale_) return;
    const float r = local_rotation_ * kDegToRad;
    cos_ = std::cos(r);
    sin_ = std::sin(r);
    trig_stale_ = false;
}

Transform* Transform::parent() const {
    return owner_.parent_ ? &owner_.parent_->transform_ : nullptr;
}

uint64_t Transform::changes_up_the_chain() const {
    uint64_t sum = 0;
    for (const GameObject* g = &owner_; g; g = g->parent_) sum += g->transform_.changes_;
    return sum;
}

Vec2 Transform::transform_point(Vec2 p) const {
    refresh_trig();
    Vec2 local = rotate({p.x * local_scale_.x, p.y * local_scale_.y}, cos_, sin_) + local_position_.xy();
    const Transform* up = parent();
    return up ? up->transform_point(local) : local;
}

Vec2 Transform::inverse_transform_point(Vec2 world) const {
    const Transform* up = parent();
    Vec2 q = up ? up->inverse_transform_point(world) : world;
    refresh_trig();
    q = rotate(q - local_position_.xy(), cos_, -sin_);
    return {local_scale_.x != 0 ? q.x / local_scale_.x : 0.f,
            local_scale_.y != 0 ? q.y / local_scale_.y : 0.f};
}

Vec3 Transform::position() const {
    const Transform* up = parent();
    if (!up) return local_position_;
    Vec2 p = up->transform_point(local_position_.xy());
    // Depth only adds up and ignores scale: z 2 under a parent at 5 gives 7.
    return {p.x, p.y, up->position().z + local_position_.z};
}

void Transform::set_position(Vec3 p) {
    const Transform* up = parent();
    ++changes_;
    if (!up) {
        local_position_ = p;
        return;
    }
    Vec2 l = up->inverse_transform_point(p.xy());
    local_position_ = {l.x, l.y, p.z - up->position().z};
}

float Transform::rotation() const {
    const Transform* up = parent();
    // Angles are summed without wrapping, so 270 under 180 reads as 450.
    return up ? up->rotation() + local_rotation_ : local_rotation_;
}

void Transform::set_rotation(float degrees) {
    const Transform* up = parent();
    set_local_rotation(up ? degrees - up->rotation() : degrees);
}

Vec3 Transform::lossy_scale() const {
    const Transform* up = parent();
    if (!up) return local_scale_;
    Vec3 s = up->lossy_scale();
    return {s.x * local_scale_.x, s.y * local_scale_.y, s.z * local_scale_.z};
}

void Transform::set_parent(Transform* new_parent, bool world_position_stays) {
    GameObject* target = new_parent ? &new_parent->owner_ : nullptr;
    if (target == owner_.parent_) return;
    for (GameObject* g = target; g; g = g->parent_)
        if (g == &owner_) return;  // would make a cycle

    const Vec3 world_pos = position();
    const float world_rot = rotation();
    const bool was_active = owner_.active_in_hierarchy();

    std::unique_ptr<GameObject> self;
    if (owner_.parent_) {
        auto& siblings = owner_.parent_->children_;
        for (auto it = siblings.begin(); it != siblings.end(); ++it)
            if (it->get() == &owner_) {
                self = std::move(*it);
                siblings.erase(it);
                break;
            }
    } else if (owner_.scene_) {
        self = owner_.scene_->take_root(&owner_);
    }
    if (!self) return;

    owner_.parent_ = target;
    ++changes_;
    ++hierarchy_changes_;
    owner_.refresh_active_in_hierarchy();
    Engine::note_structure_change();
    if (target) {
        target->children_.push_back(std::move(self));
        owner_.set_scene_recursive(target->scene_);
    } else {
        Scene* scene = owner_.scene_;
        if (!scene && Engine::exists()) scene = Engine::get().scenes().active_scene();
        if (scene) {
            scene->add_root(std::move(self));
        } else {
            // No scene to own it: cannot happen while an engine runs.
            self.release();  // NOLINT(bugprone-unused-return-value)
        }
    }
    if (world_position_stays) {
        set_position(world_pos);
        set_rotation(world_rot);
    }
    const bool now_active = owner_.active_in_hierarchy();
    if (was_active != now_active && Engine::exists()) Engine::get().on_activation_changed(owner_, now_active);
}

int Transform::child_count() const {
    return static_cast<int>(owner_.children_.size());
}

Transform* Transform::child(int index) const {
    if (index < 0 || index >= child_count()) return nullptr;
    return &owner_.children_[static_cast<size_t>(index)]->transform_;
}

Transform* Transform::find(const std::string& path) const {
    const Transform* at = this;
    std::stringstream parts(path);
    std::string part;
    while (std::getline(parts, part, '/')) {
        // Empty parts are skipped, so "mask//decals" equals "mask/decals" and an empty path
        // returns this transform.
        if (part.empty()) continue;
        Transform* next = nullptr;
        for (auto& c : at->owner_.children_)
            if (c->name() == part) {
                // The first child of that name is taken, without going back to try a namesake if
                // the rest of the path fails.
                next = &c->transform_;
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<Transform*>(at);
}

int Transform::sibling_index() const {
    if (!owner_.parent_) return 0;
    auto& siblings = owner_.parent_->children_;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == &owner_) return static_cast<int>(i);
    return 0;
}

void Transform::set_sibling_index(int index) {
    // Root objects are left alone; their order is not changed here, and sibling_index reads 0 for
    // them.
    if (!owner_.parent_) return;
    auto& siblings = owner_.parent_->children_;
    const int from = sibling_index();
    auto self = std::move(siblings[static_cast<size_t>(from)]);
    siblings.erase(siblings.begin() + from);
    // Clamped after the removal, so the index means the final place: in A, B, C, moving A to 1
    // gives B, A, C, and 2 or more puts it last.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, std::move(self));
    Engine::note_structure_change();
}

}  // namespace engine
