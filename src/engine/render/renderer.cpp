/*
 * Draws a frame in two stages: the world through render_world(), then the overlays. The world pass
 * fills the background, gathers the renderables into a list of sort keys and pointers, sorts it
 * and draws it with one shared view. Overlays sit in a list owned by the Renderer, and render()
 * draws from a sorted copy of it while checking the live list. The world scale is a process-wide
 * value outside the Renderer, so it carries over when the engine changes.
 */
#include "engine/render/renderer.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/renderable.h"
#include "engine/render/sprite_mask.h"

namespace engine {
namespace {

// With no camera the frame still shows the night background and the overlays.
constexpr float kDefaultOrthographicSize = 5;
const Color kNight{14 / 255.f, 18 / 255.f, 32 / 255.f, 1};

float g_world_scale = 1;

// The depth is read once per renderable, so the sort compares fixed keys. The pointer is borrowed
// from the object's components for one pass.
struct DrawItem {
    float z;
    int order;
    Renderable* renderable;
};

}  // namespace

Renderer& Renderer::get() {
    return Engine::get().scenes().kept_scene().system<Renderer>();
}

OverlayId Renderer::add_overlay(OverlayFn draw, int order) {
    // The increment comes after the push, so the caller gets the id just stored. Ids start at 1.
    overlays_.push_back({next_id_, order, std::move(draw), false, {}});
    return next_id_++;
}

OverlayId Renderer::add_overlay(const Object& owner, OverlayFn draw, int order) {
    overlays_.push_back({next_id_, order, std::move(draw), true, owner.liveness()});
    return next_id_++;
}

void Renderer::remove_overlay(OverlayId id) {
    std::erase_if(overlays_, [id](const Overlay& o) { return o.id == id; });
}

size_t Renderer::overlay_count() const {
    // Entries with a dead owner stay in the list until the next render(), so they are left out
    // here. An empty weak_ptr also counts as expired, which is why unowned entries need the owned
    // flag.
    return std::count_if(overlays_.begin(), overlays_.end(),
                         [](const Overlay& o) { return !o.owned || !o.owner.expired(); });
}

WorldView Renderer::current_view(float width, float height) const {
    if (const Camera* camera = Camera::main()) return camera->view(width, height);
    WorldView v;
    v.width = width;
    v.height = height;
    // The size is half the visible height: 720 pixels / (2 * 5) gives 72 pixels per unit.
    v.pixels_per_unit = height / (2 * kDefaultOrthographicSize);
    return v;
}

void Renderer::render_world(Painter& painter) {
    const float w = static_cast<float>(painter.width()), h = static_cast<float>(painter.height());
    const Camera* camera = Camera::main();
    Color background = camera ? camera->background_color : kNight;
    background.a = 1;
    painter.fill_rect({0, 0, w, h}, background);

    std::vector<DrawItem> items;
    for (GameObject* obj : Engine::get().all_objects(false)) {
        if (obj->destroy_pending()) continue;
        int masked = -1;  // looked up only for objects that draw something
        for (auto& c : obj->components())
            if (auto* r = dynamic_cast<Renderable*>(c.get()); r && r->enabled() && r->visible) {
                // The answer holds for the whole object, so it is asked at most once and a masked
                // object ends the component loop.
                if (masked < 0) masked = SpriteMask::is_masked(*obj);
                if (masked) break;  // its mask draws it, clipped
                items.push_back({obj->transform().position().z, r->sorting_order, r});
            }
    }
    // Far to near, then by sorting order; stable so equal keys keep scene order.
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.z != b.z) return a.z > b.z;
        return a.order < b.order;
    });
    // Uses the painter's current size: at scale 0.5 a 720-pixel frame is 360 high here, so the
    // view still covers the same world height.
    const WorldView view = current_view(w, h);
    for (const DrawItem& item : items) item.renderable->draw(painter, view);
    last_item_count_ = static_cast<int>(items.size());
}

float Renderer::world_scale() {
    return g_world_scale;
}

void Renderer::set_world_scale(float scale) {
    // The negated test sends zero, negative and NaN scales to 1; 0.1 becomes 0.25 and 0.6 stays.
    g_world_scale = scale >= 1 || !(scale > 0) ? 1.f : std::max(scale, 0.25f);
}

void Renderer::render(Painter& painter) {
    // A painter may refuse to scale; the world is then drawn at full size and end_scaled() must
    // not run.
    const bool scaled = g_world_scale < 1 && painter.begin_scaled(g_world_scale);
    render_world(painter);
    if (scaled) painter.end_scaled();
    std::erase_if(overlays_, [](const Overlay& o) { return o.owned && o.owner.expired(); });
    std::vector<Overlay> pass = overlays_;  // overlays may register or remove overlays while drawing
    std::stable_sort(pass.begin(), pass.end(),
                     [](const Overlay& a, const Overlay& b) { return a.order < b.order; });
    for (const Overlay& o : pass) {
        const bool still_registered =
            std::any_of(overlays_.begin(), overlays_.end(), [&o](const Overlay& r) { return r.id == o.id; });
        // The copy's function is the one called, so an overlay that removes itself does not
        // destroy the function while it runs.
        if (still_registered && (!o.owned || !o.owner.expired())) o.draw(painter);
    }
}

}  // namespace engine
