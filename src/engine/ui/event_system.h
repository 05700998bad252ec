#pragma once
// EventSystem: sends each pointer (every touch; a held left mouse button is one) to the topmost
// widget under it. Draw order decides: root canvases by sort order, then the hierarchy (parents
// under children, later siblings on top). The first raycast target under the point takes the
// pointer: a control, a child of a control (the control takes it), or anything else that catches it
// (a panel's Image), which then goes to nobody. Hidden (inactive) objects and subtrees of a
// CanvasGroup with blocks_raycasts false are not targets. A press goes to the control it lands on if
// that control is interactable; drags and the release of that pointer go to the same control; a
// Button clicks when the release is over it again.
// Fingers are wider than a mouse: with a minimum touch size set, a press that lands on no control
// (on a panel or on nothing) goes to the nearest interactable control drawn above what it landed on
// whose bounds, grown about their centre to the minimum size, contain it. A press on a control, even a
// disabled one, stays with that control, and nothing drawn under a panel is reached through it.
// One event system serves the program; the bottom root canvas's update() runs it once per frame.
#include <map>

#include "engine/core/ref.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_node.h"

namespace engine {

struct RaycastHit {
    GameObject* object = nullptr;       ///< the topmost raycast target, or nullptr
    Selectable* control = nullptr;      ///< the control it belongs to, or nullptr
    bool control_interactable = false;  ///< that control takes the pointer
    explicit operator bool() const { return object != nullptr; }
};

class EventSystem {
  public:
    static EventSystem& instance();

    /// Handles this frame's pointers and the focused control's keyboard.
    void process_frame();

    /// What a press at a point of the canvas (reference units) reaches, the minimum touch size included.
    RaycastHit raycast(Vec2 canvas_point) const;
    /// The topmost target exactly at the point; with min_touch_size above 0, a press's reach as above.
    static RaycastHit raycast(const std::vector<UiNode>& nodes, Vec2 canvas_point, float min_touch_size = 0);

    /// The smallest width and height a control takes presses over (reference units; 0: its own rect).
    void set_min_touch_size(float size) { min_touch_size_ = size; }
    float min_touch_size() const { return min_touch_size_; }

    /// The control with the keyboard focus (an input field), or nullptr.
    Selectable* focused() const { return focused_.get(); }
    /// Moves the focus; the previous holder gets on_focus_lost.
    void set_focus(Selectable* control);

    /// Forgets pointers, presses and focus (a fresh run, tests).
    void reset();

  private:
    struct Pointer {
        Ref<Selectable> pressed;
    };
    void press(int finger, Vec2 at);
    void release(int finger, Vec2 at, Vec2 delta);
    std::map<int, Pointer> pointers_;
    Ref<Selectable> focused_;
    float min_touch_size_ = 0;
};

}  // namespace engine
