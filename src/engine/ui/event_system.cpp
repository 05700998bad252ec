/*
 * Turns the frame's touches into calls on controls. A press finds its target by raycast and stores
 * it under the finger id; drags and the release then go to that stored control, wherever the
 * pointer has moved. press_count_ on a control counts the pointers holding it, so every path that
 * drops a pointer has to lower it. After the pointers, the focused control gets its keyboard frame
 * and FocusNavigator runs last, so both work with the focus as the pointers left it.
 */
#include "engine/ui/event_system.h"

#include <set>

#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/focus_navigation.h"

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
    return raycast(collect_ui_nodes(), canvas_point);
}

RaycastHit EventSystem::raycast(const std::vector<UiNode>& nodes, Vec2 p) {
    // Nodes are in draw order, so walking from the back meets the topmost one first.
    for (size_t i = nodes.size(); i-- > 0;) {
        const UiNode& n = nodes[i];
        if (!n.raycast_target || !n.blocks_raycasts) continue;
        if (n.clipped && !n.clip.contains(p)) continue;
        if (n.layout.to_canvas.determinant() == 0) continue;  // scaled to nothing
        if (!n.layout.rect.contains(n.layout.to_canvas.inverse().apply(p))) continue;
        // A target without a control still ends the search, which is how a panel shields what lies
        // under it.
        return {n.object, n.selectable, n.selectable && n.control_interactable};
    }
    return {};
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
