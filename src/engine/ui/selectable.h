#pragma once
// Selectable: a control the pointer talks to (Button, Slider, InputField). The event system hands it
// the pointer of a press that landed on it (on its rect, or on a raycast-target child), and the
// drags and release of that same pointer. A control that is not interactable (itself, or under a
// CanvasGroup with interactable false) draws at 40 % opacity and ignores the pointer, though it still
// catches it; a pressed control draws 20 % darker.
#include "engine/core/math.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

/// A pointer as a control sees it, in canvas reference units.
struct PointerEvent {
    int finger = 0;
    Vec2 position;  ///< canvas reference units
    Vec2 delta;     ///< movement since the previous frame, reference units
};

class Selectable : public UiBehaviour {
  public:
    bool interactable = true;
    /// Esc and B press it as they press a screen's "Back": a popup's No or a dialog's Close, which
    /// cover the screen's own Back while they are open.
    bool backs_out = false;

    /// Interactable, enabled, active, and no CanvasGroup above it says otherwise.
    bool is_interactable() const;
    /// A pointer that went down on it is still down.
    bool is_pressed() const { return press_count_ > 0; }
    bool is_raycast_target() const override { return true; }

    virtual void on_pointer_down(const PointerEvent&) {}
    virtual void on_drag(const PointerEvent&) {}
    /// `over` is true when the pointer came up over this control again (and it is still interactable).
    virtual void on_pointer_up(const PointerEvent&, bool /*over*/) {}
    /// Keyboard focus (input fields): called when the focus moves away.
    virtual void on_focus_lost() {}
    /// Called once a frame while it has the keyboard focus.
    virtual void on_keyboard_frame() {}

  private:
    friend class EventSystem;
    int press_count_ = 0;
};

}  // namespace engine
