#pragma once
// start_lights: the light tree "StartLights" and the "HOLD GAS" prompt. All lamps are dark until the
// first gas press; "Amber1" lights at the press, "Amber2" 1 s later, "Amber3" 2 s later (the director's
// countdown lights them on its steps), and "Green" on the step the race starts, when the ambers go out.
// A lamp object is active only while it is lit.
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/canvas_group.h"

namespace game {

class start_lights : public engine::Component {
  public:
    engine::Ref<engine::GameObject> Amber1, Amber2, Amber3, Green;
    engine::Ref<engine::CanvasGroup> hold_gas;  ///< the pulsing prompt beside the gas control
    /// Seconds the tree stays up after green before it hides.
    static constexpr float kShownAfterGreen = 1.5f;

    /// The first gas press: the first amber lights.
    void begin();
    /// Lights amber `n` (2 or 3) while counting.
    void light_amber(int n);
    /// The race starts: the ambers go out and green lights (called on the step Started turns true).
    void go_green();
    bool counting() const { return counting_; }

    void update() override;

  private:
    engine::Routine hide_after_green();
    void light(const engine::Ref<engine::GameObject>& lamp, bool lit);

    bool counting_ = false;
    bool green_ = false;
};

}  // namespace game
