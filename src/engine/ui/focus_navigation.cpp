#include "engine/ui/focus_navigation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/input/game_controllers.h"
#include "engine/input/input.h"
#include "engine/render/painter.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_node.h"

namespace engine {
namespace {

// The finger id the focus presses with: clear of SDL's, the mouse's and the scripted pointer's.
constexpr int kFocusFinger = -7;
// Controls whose centres are this close vertically (reference units) share a row in reading order.
constexpr float kRowTolerance = 24;

}  // namespace

struct FocusNavigator::Candidate {
    Selectable* control;
    RectF rect;  // canvas reference units
    Vec2 centre;
};

namespace {

// Maps two opposite corners to the canvas; min and abs keep the size positive when a negative
// scale swaps them.
RectF canvas_rect(const GameObject& obj) {
    const ObjectLayout l = layout_of(obj);
    const Vec2 a = l.layout.to_canvas.apply({l.layout.rect.x, l.layout.rect.y});
    const Vec2 b =
        l.layout.to_canvas.apply({l.layout.rect.x + l.layout.rect.w, l.layout.rect.y + l.layout.rect.h});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// Every control a press at its centre would reach, in reading order.
std::vector<FocusNavigator::Candidate> reachable_controls() {
    const std::vector<UiNode> nodes = collect_ui_nodes();
    const Vec2 size = Canvas::reference_size();
    std::vector<FocusNavigator::Candidate> out;
    for (const UiNode& n : nodes) {
        // A child's node can name the control it belongs to, so only the node of the control's own
        // object counts; otherwise a control could be listed more than once.
        if (!n.selectable || &n.selectable->game_object() != n.object || !n.control_interactable) continue;
        const RectF r = canvas_rect(*n.object);
        const Vec2 c{r.x + r.w / 2, r.y + r.h / 2};
        if (c.x < 0 || c.y < 0 || c.x >= size.x || c.y >= size.y) continue;
        // The same node list serves the hit test. A control whose centre is covered by something
        // else drops out, while one covered by its own child stays, as the hit still names the
        // control.
        const RaycastHit hit = EventSystem::raycast(nodes, c);
        if (hit.control != n.selectable || !hit.control_interactable) continue;
        out.push_back({n.selectable, r, c});
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const FocusNavigator::Candidate& a, const FocusNavigator::Candidate& b) {
                         if (std::abs(a.centre.y - b.centre.y) > kRowTolerance)
                             return a.centre.y < b.centre.y;
                         return a.centre.x < b.centre.x;
                     });
    return out;
}

bool nav_down(engine::Key key, int pad_button, int stick) {
    return Input::key_down(key) || GameControllers::down(pad_button) || GameControllers::down(stick);
}

PointerEvent focus_pointer(const Selectable& s) {
    const RectF r = canvas_rect(s.game_object());
    return {kFocusFinger, {r.x + r.w / 2, r.y + r.h / 2}, {}};
}

}  // namespace

FocusNavigator& FocusNavigator::instance() {
    static FocusNavigator navigator;
    return navigator;
}

void FocusNavigator::reset() {
    focused_.reset();
    pressing_.reset();
    ring_shown_ = false;
    have_last_ = false;
    suspended_ = false;
}

std::vector<Selectable*> FocusNavigator::focusable() const {
    std::vector<Selectable*> out;
    for (const Candidate& c : reachable_controls()) out.push_back(c.control);
    return out;
}

// Neither shows the ring nor records the centre. If the ring is hidden, the next key only reveals
// it here; if a press can't reach the control, wake() picks another.
void FocusNavigator::set_focused(Selectable* control) {
    focused_ = control;
}

void FocusNavigator::process_frame() {
    for (const Touch& t : Input::touches())
        if (t.phase == TouchPhase::Began) ring_shown_ = false;  // the pointer is in use
    if (pressing_ && (Input::key_up(engine::Key::Return) || Input::key_up(engine::Key::KeypadEnter) ||
                      GameControllers::up(engine::kPadA) || suspended_))
        release_focused();
    if (suspended_) return;
    // Arrows and Enter belong to an input field while it has the keyboard.
    const bool typing = dynamic_cast<InputField*>(EventSystem::instance().focused()) != nullptr;

    struct Step {
        engine::Key key;
        int button, stick;
        Move move;
    };
    const Step steps[] = {
        {engine::Key::Up, engine::kPadDpadUp, kPadStickUp, Move::Up},
        {engine::Key::Down, engine::kPadDpadDown, kPadStickDown, Move::Down},
        {engine::Key::Left, engine::kPadDpadLeft, kPadStickLeft, Move::Left},
        {engine::Key::Right, engine::kPadDpadRight, kPadStickRight, Move::Right},
    };
    for (const Step& s : steps)
        if (nav_down(typing ? engine::Key::Unknown : s.key, s.button, s.stick)) move(s.move);

    if ((!typing && (Input::key_down(engine::Key::Return) || Input::key_down(engine::Key::KeypadEnter))) ||
        GameControllers::down(engine::kPadA))
        press_focused();
    if (Input::key_down(engine::Key::Escape) || GameControllers::down(engine::kPadB)) press_back();
}

// Returns true when the input is used up, also when there is no candidate at all. Callers must
// stop then, because the focus may be null; after false it is non-null and present in the list.
bool FocusNavigator::wake(const std::vector<Candidate>& all) {
    const bool reachable = std::any_of(all.begin(), all.end(),
                                       [this](const Candidate& c) { return c.control == focused_.get(); });
    if (reachable && ring_shown_) return false;
    // The first key or button after a pointer (or ever) shows where the focus is and does nothing else.
    // A focus whose control went (a screen closed or opened) goes to the control nearest to where it
    // was, else to the first in reading order.
    if (!reachable) {
        focused_.reset();
        float best = std::numeric_limits<float>::max();
        for (const Candidate& c : all) {
            const Vec2 d = c.centre - last_centre_;
            // With no remembered centre each distance is 0, so the first candidate is taken and
            // none after it is strictly closer: the first in reading order wins.
            const float distance = have_last_ ? d.x * d.x + d.y * d.y : 0;
            if (!focused_ || distance < best) {
                focused_ = c.control;
                best = distance;
            }
        }
    }
    remember(all);
    ring_shown_ = focused_.get() != nullptr;
    return true;
}

void FocusNavigator::move(Move m) {
    const std::vector<Candidate> all = reachable_controls();
    if (wake(all)) return;
    const auto current = std::find_if(all.begin(), all.end(),
                                      [this](const Candidate& c) { return c.control == focused_.get(); });
    // A slider takes left and right for its value.
    if (auto* slider = dynamic_cast<Slider*>(focused_.get());
        slider && (m == Move::Left || m == Move::Right)) {
        // One step is a twentieth of the range: 0 to 1 moves by 0.05. Whole-number sliders round
        // it but move by at least 1, so 0 to 5 (0.25, rounded to 0) still steps by 1.
        const float range = slider->max_value() - slider->min_value();
        const float step = slider->whole_numbers() ? std::max(1.f, std::round(range / 20)) : range / 20;
        slider->set_value(slider->value() + (m == Move::Right ? step : -step));
        return;
    }
    // Safe to dereference, since wake() returned false only after finding the focused control in
    // this same list.
    const Vec2 from = current->centre;
    const Candidate* best = nullptr;
    float best_score = std::numeric_limits<float>::max();
    for (const Candidate& c : all) {
        if (c.control == focused_.get()) continue;
        const Vec2 d = c.centre - from;
        float along = 0, across = 0;
        switch (m) {
            case Move::Up:
                along = -d.y, across = d.x;
                break;
            case Move::Down:
                along = d.y, across = d.x;
                break;
            case Move::Left:
                along = -d.x, across = d.y;
                break;
            case Move::Right:
                along = d.x, across = d.y;
                break;
        }
        if (along <= 1) continue;  // not in that direction
        // Sideways distance counts double, which favours controls straight ahead. Moving right
        // from (500, 500), one at (700, 500) scores 200 and one at (600, 580) scores 100 + 2 × 80
        // = 260, so the first wins although it is farther away.
        const float score = along + 2 * std::abs(across);
        if (score < best_score) {
            best_score = score;
            best = &c;
        }
    }
    // With nothing in that direction the focus stays where it is; there is no wrapping round.
    if (best) focused_ = best->control;
    remember(all);
}

void FocusNavigator::remember(const std::vector<Candidate>& all) {
    for (const Candidate& c : all)
        if (c.control == focused_.get()) {
            last_centre_ = c.centre;
            have_last_ = true;
        }
}

void FocusNavigator::press_focused() {
    if (wake(reachable_controls())) return;
    Selectable* s = focused_.get();
    // Sliders take no press from here; move() changes their value instead.
    if (!s->is_interactable() || dynamic_cast<Slider*>(s)) return;
    // Kept apart from focused_, so the release reaches the control that was pressed even if the
    // focus has moved on meanwhile.
    pressing_ = s;
    s->on_pointer_down(focus_pointer(*s));
}

void FocusNavigator::release_focused() {
    Selectable* s = pressing_.get();
    pressing_.reset();
    // The focus has no position that could slide off the control, so "over" is simply whether it
    // is still interactable. A Button disabled during the hold gets its release but no click.
    if (s && s->is_active_and_enabled()) s->on_pointer_up(focus_pointer(*s), s->is_interactable());
}

namespace {
// The control Esc or B presses: the first reachable Back, or a control marked as backing out.
Selectable* back_target() {
    for (const FocusNavigator::Candidate& c : reachable_controls()) {
        const std::string& name = c.control->game_object().name();
        if (name == "Back" || name == "BackButton" || c.control->backs_out) return c.control;
    }
    return nullptr;
}
}  // namespace

bool FocusNavigator::can_go_back() const {
    return back_target() != nullptr;
}

void FocusNavigator::press_back() {
    Selectable* target = back_target();
    if (!target) return;
    target->on_pointer_down(focus_pointer(*target));
    target->on_pointer_up(focus_pointer(*target), true);
}

void FocusNavigator::draw_ring(const Canvas& canvas, Painter& painter, float scale) const {
    if (!ring_shown()) return;
    const Selectable* s = focused_.get();
    if (!s || !s->game_object().active_in_hierarchy()) return;
    // Only over the canvas the control is drawn on.
    const GameObject* on = &s->game_object();
    while (on && on != &canvas.game_object()) on = on->parent();
    if (!on) return;
    const RectF r = canvas_rect(s->game_object());
    constexpr float kGap = 8, kThickness = 8, kRadius = 24;
    // The rect is in reference units and the painter takes output pixels, so the gap is added
    // before scaling. At scale 0.5 a control at (100, 100) sized 200 × 80 gets a ring at (46, 46)
    // sized 108 × 48.
    const RectF ring{(r.x - kGap) * scale, (r.y - kGap) * scale, (r.w + 2 * kGap) * scale,
                     (r.h + 2 * kGap) * scale};
    // The floor of 2 keeps the ring visible on small outputs, where 8 × scale would get too thin.
    painter.stroke_rounded_rect(ring, kRadius * scale, std::max(2.f, kThickness * scale), ring_color);
}

}  // namespace engine
