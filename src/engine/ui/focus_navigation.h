#pragma once
// Focus navigation: menus played with a keyboard or a game controller. The arrow keys, the D-pad and
// the left stick move a focus ring between the controls a press would reach (interactable, shown, not
// covered), to the nearest one in that direction (ties go in reading order: rows top to bottom, then
// left to right). Enter or A presses the focused control as a finger would (down, then up over it);
// Esc or B presses the screen's "Back" (or "BackButton"), or the control that backs out of an open
// popup (`Selectable::backs_out`). A focused slider moves with left and right.
// The ring is drawn only while the keyboard or controller is in use: a touch or click hides it.
// While suspended (a race being driven: its buttons are the race's), nothing moves or presses.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/selectable.h"

namespace engine {

class Canvas;
class Painter;

class FocusNavigator {
  public:
    static FocusNavigator& instance();

    /// Reads this frame's keys and controller inputs and acts on them (the event system calls it).
    void process_frame();
    /// Draws the ring if the focused control is on `canvas` (the UI pass calls it after the canvas).
    void draw_ring(const Canvas& canvas, Painter& painter, float scale) const;

    /// The controls the focus can go to now (those a press would reach), in reading order.
    std::vector<Selectable*> focusable() const;
    /// The focused control, or nullptr.
    Selectable* focused() const { return focused_.get(); }
    void set_focused(Selectable* control);
    bool ring_shown() const { return ring_shown_ && focused_; }
    /// Whether Esc or B would press something now: a screen's Back, or a popup's no or close.
    bool can_go_back() const;

    /// While set, the navigation ignores its inputs (the race reads them).
    void set_suspended(bool suspended) { suspended_ = suspended; }
    bool suspended() const { return suspended_; }

    /// Forgets the focus (a fresh run, tests); the ring keeps its colour.
    void reset();

    /// The ring's colour (white unless the game gives its own).
    Color ring_color{1, 1, 1, 1};

    struct Candidate;

  private:
    enum class Move { Up, Down, Left, Right };
    /// Shows the ring (on the focused control if a press still reaches it, else on the first) when it
    /// was hidden; true when it did, and the input is spent on that.
    bool wake(const std::vector<Candidate>& all);
    /// Keeps the focused control's centre, where a lost focus comes back to.
    void remember(const std::vector<Candidate>& all);
    void move(Move m);
    void press_focused();
    void release_focused();
    void press_back();

    Ref<Selectable> focused_;
    Ref<Selectable> pressing_;  // pressed by Enter or A, waiting for the release
    bool ring_shown_ = false;
    Vec2 last_centre_;
    bool have_last_ = false;
    bool suspended_ = false;
};

}  // namespace engine
