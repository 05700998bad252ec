#pragma once
// Button: a control that clicks when a pointer goes down and comes up again over it. on_press and
// on_release report the pointer going down on it and that pointer coming up (anywhere), for controls
// that act while held (gas, nitrous). It draws nothing itself: give it an Image (and a Text child).
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Button : public Selectable {
  public:
    UiEvent<> on_click;
    UiEvent<> on_press;
    UiEvent<> on_release;

    void on_pointer_down(const PointerEvent&) override { on_press.invoke(); }
    void on_pointer_up(const PointerEvent&, bool over) override {
        on_release.invoke();
        if (over) on_click.invoke();
    }
};

}  // namespace engine
