#include "engine/ui/event_system.h"

#include <cmath>
#include <set>

#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/focus_navigation.h"
#include "engine/ui/ui_geometry.h"

namespace engine {

EventSystem& EventSystem::instance() {
    static EventSystem system;
    return system;
}

void EventSystem::reset() {
    for (auto& [finger, p] : pointers_)
        if (p.pressed) p.pressed->press_count_ = 0;
    pointers_.clear();
    focused_.reset();
    FocusNavigator::instance().reset();
}

RaycastHit EventSystem::raycast(Vec2 canvas_point) const {
    return raycast(collect_ui_nodes(), canvas_point, min_touch_size_);
}

namespace {

bool takes_pointer_at(const UiNode& n, Vec2 p) {
    if (!n.raycast_target || !n.blocks_raycasts) return false;
    if (n.clipped && !n.clip.contains(p)) return false;
    return n.layout.to_canvas.determinant() != 0;  // scaled to nothing: never
}

// How far `p` lies outside `r` (0 inside).
float distance_outside(RectF r, Vec2 p) {
    const float dx = std::fmax(std::fmax(r.x - p.x, p.x - (r.x + r.w)), 0.f);
    const float dy = std::fmax(std::fmax(r.y - p.y, p.y - (r.y + r.h)), 0.f);
    return std::hypot(dx, dy);
}

// `r` grown about its centre to at least `size` on each side.
RectF grown_to(RectF r, float size) {
    const float w = std::fmax(r.w, size), h = std::fmax(r.h, size);
    return {r.x - (w - r.w) / 2, r.y - (h - r.h) / 2, w, h};
}

}  // namespace

RaycastHit EventSystem::raycast(const std::vector<UiNode>& nodes, Vec2 p, float min_touch_size) {
    size_t exact = nodes.size();  // the topmost target at the point; nodes.size(): none
    for (size_t i = nodes.size(); i-- > 0;) {
        const UiNode& n = nodes[i];
        if (!takes_pointer_at(n, p)) continue;
        if (!n.layout.rect.contains(n.layout.to_canvas.inverse().apply(p))) continue;
        exact = i;
        break;
    }
    const bool on_control = exact < nodes.size() && nodes[exact].selectable;
    if (!on_control && min_touch_size > 0) {
        // Only what is drawn above the exact target: a panel hides what lies under it.
        const size_t first = exact < nodes.size() ? exact + 1 : 0;
        size_t best = nodes.size();
        float best_distance = 0;
        for (size_t i = nodes.size(); i-- > first;) {
            const UiNode& n = nodes[i];
            if (!n.selectable || !n.control_interactable || !takes_pointer_at(n, p)) continue;
            const RectF drawn = bounds(n.layout.to_canvas, n.layout.rect);
            if (!grown_to(drawn, min_touch_size).contains(p)) continue;
            const float d = distance_outside(drawn, p);
            if (best == nodes.size() || d < best_distance) best = i, best_distance = d;  // ties: the topmost
        }
        if (best < nodes.size()) return {nodes[best].object, nodes[best].selectable, true};
    }
    if (exact == nodes.size()) return {};
    const UiNode& n = nodes[exact];
    return {n.object, n.selectable, n.selectable && n.control_interactable};
}

void EventSystem::set_focus(Selectable* control) {
    if (focused_.get() == control) return;
    // focused_ changes before on_focus_lost runs, so the callback already sees the new holder.
    Ref<Selectable> previous = focused_;
    focused_ = Ref<Selectable>(control);
    if (previous) previous->on_focus_lost();
}

void EventSystem::press(int finger, Vec2 at) {
    const RaycastHit hit = raycast(at);
    Selectable* target = hit.control_interactable ? hit.control : nullptr;
    // A press anywhere but on the focused control takes its focus away, even when it lands on
    // nothing.
    if (focused_ && focused_.get() != target) set_focus(nullptr);
    // A finger that presses again with no release in between first gives up its old hold.
    if (auto old = pointers_.find(finger); old != pointers_.end() && old->second.pressed)
        if (old->second.pressed->press_count_ > 0) --old->second.pressed->press_count_;
    pointers_[finger] = Pointer{Ref<Selectable>(target)};
    if (!target) return;
    ++target->press_count_;
    target->on_pointer_down({finger, at, {}});
}

void EventSystem::release(int finger, Vec2 at, Vec2 delta) {
    auto it = pointers_.find(finger);
    if (it == pointers_.end()) return;
    Ref<Selectable> pressed = it->second.pressed;
    // The entry goes before the callback, so the finger is already free when on_pointer_up runs.
    pointers_.erase(it);
    if (!pressed) return;
    if (pressed->press_count_ > 0) --pressed->press_count_;
    if (!pressed->is_active_and_enabled()) return;
    const bool over = raycast(at).control == pressed.get() && pressed->is_interactable();
    pressed->on_pointer_up({finger, at, delta}, over);
}

void EventSystem::process_frame() {
    std::set<int> present;
    for (const Touch& t : Input::touches()) {
        present.insert(t.finger_id);
        const Vec2 at = Canvas::to_reference(t.position);
        const Vec2 delta = Canvas::to_reference(t.delta_position);
        switch (t.phase) {
            case TouchPhase::Began:
                press(t.finger_id, at);
                break;
            case TouchPhase::Moved:
                if (auto it = pointers_.find(t.finger_id); it != pointers_.end() && it->second.pressed)
                    if (it->second.pressed->is_active_and_enabled())
                        it->second.pressed->on_drag({t.finger_id, at, delta});
                break;
            case TouchPhase::Ended:
                release(t.finger_id, at, delta);
                break;
            case TouchPhase::Stationary:
                break;
        }
    }
    // A pointer whose touch vanished without an end (input reset) lets go without a click.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        if (present.count(it->first)) {
            ++it;
            continue;
        }
        if (it->second.pressed && it->second.pressed->press_count_ > 0) --it->second.pressed->press_count_;
        it = pointers_.erase(it);
    }
    if (focused_ && !focused_->is_active_and_enabled()) set_focus(nullptr);
    if (focused_) focused_->on_keyboard_frame();
    FocusNavigator::instance().process_frame();
}

}  // namespace engine
