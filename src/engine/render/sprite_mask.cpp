#include "engine/render/sprite_mask.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace engine {
namespace {

struct Item {
    float z;
    int order;
    Renderable* renderable;
};

bool draws(const Component& c) {
    const auto* r = dynamic_cast<const Renderable*>(&c);
    return r && r->enabled() && r->visible;
}

// Active descendants in hierarchy order; a nested mask takes its own descendants.
void gather(const Transform& t, std::vector<Item>& out) {
    for (int i = 0; i < t.child_count(); ++i) {
        GameObject& child = t.child(i)->game_object();
        if (!child.active_self() || child.destroy_pending()) continue;
        bool nested_mask = false;
        for (auto& c : child.components()) {
            if (!draws(*c)) continue;
            auto* r = static_cast<Renderable*>(c.get());
            // The cast relies on draws() having already proved that the component is a Renderable.
            out.push_back({child.transform().position().z, r->sorting_order, r});
            if (dynamic_cast<SpriteMask*>(r)) nested_mask = true;
        }
        // A nested mask collects its own descendants when it is drawn, so walking them here too
        // would draw them twice.
        if (!nested_mask) gather(child.transform(), out);
    }
}

}  // namespace

bool SpriteMask::is_masked(const GameObject& obj) {
    // The walk starts at the parent, so a mask does not count as masking its own object.
    for (const Transform* up = obj.transform().parent(); up; up = up->parent())
        if (const auto* mask = up->game_object().get_component<SpriteMask>(); mask && mask->enabled())
            return true;
    return false;
}

std::vector<Renderable*> SpriteMask::collect() const {
    std::vector<Item> items;
    gather(transform(), items);
    // Larger z comes first, then lower order: (z 1, order 5), (z 2, order 0), (z 1, order 3)
    // becomes z 2, order 3, order 5. The stable sort keeps full ties in hierarchy order.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.z != b.z) return a.z > b.z;
        return a.order < b.order;
    });
    std::vector<Renderable*> out;
    out.reserve(items.size());
    for (const Item& item : items) out.push_back(item.renderable);
    return out;
}

void SpriteMask::draw(Painter& painter, const WorldView& view) {
    const std::vector<Renderable*> group = collect();
    if (group.empty()) return;
    if (sprite.empty()) {
        for (Renderable* r : group) r->draw(painter, view);
        return;
    }
    const WorldPose pose = WorldPose::of(transform());
    const WorldPose::Decomposed d = pose.decompose();
    const float w = std::fabs(size.x) * d.scale.x * view.pixels_per_unit;
    const float h = std::fabs(size.y) * d.scale.y * view.pixels_per_unit;
    const Vec2 centre = view.to_screen(pose.apply({size.x * (0.5f - pivot.x), size.y * (0.5f - pivot.y)}));
    // A mask out of the frame shows nothing of its group.
    if (w < 0.5f || h < 0.5f || !view.touches(centre, 0.5f * std::hypot(w, h))) return;
    const RectF dest{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
    painter.begin_layer(dest, -d.degrees);
    for (Renderable* r : group) r->draw(painter, view);
    painter.end_masked_layer(sprite, dest, -d.degrees, d.mirrored, false);
}

}  // namespace engine
