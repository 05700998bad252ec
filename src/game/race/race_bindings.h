#pragma once
// The race on the keyboard and game controllers: each frame the bound keys and buttons act on the race
// HUD as its buttons do (gas and nitrous while held, the shifts on the press), and only while the
// matching button is on screen, so the race's rules are the touch controls' rules. While any of those
// buttons is shown the menus' focus navigation stands aside, so A means gas, not "press".
#include "engine/core/component.h"

namespace game {

class race_bindings : public engine::Component {
  public:
    void update() override;
    void on_disable() override;

  private:
    bool gas_ = false, nitrous_ = false;  // held through the bindings
};

}  // namespace game
