#pragma once
// MapSelect: the map screen's carousel. It shows one map page at a time, turns forward and backward
// with wrap-around, remembers the page shown last ("menuLastMapSelected" in PlainPrefs) and plays the
// carousel animator ("MapNumber", "ForwardTrigger", "BackwardsTrigger").
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"

namespace game {

class MapSelect : public engine::Component {
  public:
    std::vector<engine::Ref<engine::GameObject>> maps;  ///< the map pages, in chain order
    engine::Ref<engine::Button> nextButton;
    engine::Ref<engine::Button> previousButton;

    void OnNextMap();
    void OnPreviousMap();

    /// Index of the page shown.
    int shown_page() const { return actualMap; }

    void awake() override;
    void on_enable() override;

  private:
    void show_page();
    /// Keeps both arrows away from the pointer for 0.5 s (each press runs its own wait).
    engine::Routine arrows_rest();

    int actualMap = 0;                      ///< index of the page shown
    engine::Ref<engine::Animator> mapAnim;  ///< the carousel's animator, from the children
};

}  // namespace game
