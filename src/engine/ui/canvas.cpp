#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "engine/render/renderer.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_pass.h"

namespace engine {
namespace {

std::vector<Ref<Canvas>>& registry() {
    static std::vector<Ref<Canvas>> canvases;
    return canvases;
}

struct TouchTarget {
    float units = 0, css = 0;
};
TouchTarget& touch_target() {
    static TouchTarget target;
    return target;
}

float fit_for(Vec2 o) {
    return std::min(o.x / Canvas::kReferenceWidth, o.y / Canvas::kReferenceHeight);
}

uint64_t next_serial() {
    static uint64_t serial = 0;
    return ++serial;
}

}  // namespace

Vec2 Canvas::output_size() {
    return {static_cast<float>(std::max(1, Screen::width())),
            static_cast<float>(std::max(1, Screen::height()))};
}

float Canvas::scale_for(Vec2 o) {
    return fit_for(o) * ui_scale_for(o);
}
void Canvas::set_touch_target(float units, float css) {
    const bool sound = std::isfinite(units) && std::isfinite(css) && units > 0 && css > 0;
    touch_target() = sound ? TouchTarget{units, css} : TouchTarget{};
}
float Canvas::ui_scale_for(Vec2 o) {
    const TouchTarget& t = touch_target();
    const float fit = fit_for(o);
    if (t.units <= 0 || !(fit > 0)) return 1;
    const float ratio = Screen::css_pixel_ratio();
    const float grow = t.css * (std::isfinite(ratio) && ratio > 0 ? ratio : 1.f) / (t.units * fit);
    return std::isfinite(grow) ? std::clamp(grow, 1.f, 4.f) : 1.f;
}
Vec2 Canvas::reference_size() {
    return output_size() * (1.f / scale());
}
Vec2 Canvas::to_output(Vec2 p) {
    return p * scale();
}
Vec2 Canvas::to_reference(Vec2 p) {
    return p * (1.f / scale());
}

bool Canvas::is_nested() const {
    // Version 0, used when there is no engine, is never answered from the cache, so the parents
    // are walked again each time.
    const uint64_t version = Engine::exists() ? Engine::get().structure_version() : 0;
    if (version != 0 && version == nested_version_) return nested_;
    bool nested = false;
    for (const GameObject* p = game_object().parent(); p && !nested; p = p->parent())
        nested = p->get_component<Canvas>() != nullptr;
    nested_version_ = version;
    nested_ = nested;
    return nested;
}

std::vector<Canvas*> Canvas::root_canvases() {
    auto& all = registry();
    std::erase_if(all, [](const Ref<Canvas>& c) { return !c; });
    std::vector<Canvas*> live;
    for (auto& ref : all)
        if (ref->is_active_and_enabled() && ref->overlay_ && !ref->is_nested()) live.push_back(ref.get());
    std::sort(live.begin(), live.end(), [](const Canvas* x, const Canvas* y) {
        if (x->sort_order_ != y->sort_order_) return x->sort_order_ < y->sort_order_;
        return x->enable_serial_ < y->enable_serial_;
    });
    return live;
}

void Canvas::set_sort_order(int order) {
    if (order == sort_order_) return;
    sort_order_ = order;
    // Registering again takes a new serial, so the canvas now sorts last among roots of equal
    // order.
    if (overlay_) {
        unregister_overlay();
        register_overlay();
    }
}

void Canvas::register_overlay() {
    enable_serial_ = next_serial();
    overlay_ = Renderer::get().add_overlay(
        *this, [this](Painter& p) { draw(p); }, sort_order_);
}

void Canvas::unregister_overlay() {
    if (overlay_ && Engine::exists()) Renderer::get().remove_overlay(overlay_);
    overlay_ = 0;
}

void Canvas::on_enable() {
    auto& all = registry();
    // An entry outlives on_disable(), so enabling again must not add a second one.
    if (std::none_of(all.begin(), all.end(), [this](const Ref<Canvas>& r) { return r.get() == this; }))
        all.push_back(Ref<Canvas>(this));
    if (!overlay_) register_overlay();
}

void Canvas::on_disable() {
    unregister_overlay();
}

void Canvas::draw(Painter& painter) {
    // A nested canvas registers an overlay too, but draws nothing through it.
    if (!is_nested()) draw_canvas(*this, painter);
}

void Canvas::update() {
    // The bottom root canvas runs the pointer for all of them, once a frame.
    const auto roots = root_canvases();
    if (!roots.empty() && roots.front() == this) EventSystem::instance().process_frame();
}

}  // namespace engine
