#pragma once
// shift_lights: the row "ShiftLights" of 8 lights at the top centre. They fill one by one as the revs
// climb from 80 % of the ceiling to the perfect window's bottom and flash all together inside the window
// (grade_shift's own bounds), in every gear but the top. In first gear they stay dark until the car has
// left the line (shift_cues_live). The number of lit lights and the flash carry the meaning, so the row
// reads without colour.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/car/drivetrain_constants.h"

namespace game {

class race_hud;

class shift_lights : public engine::Component {
  public:
    static constexpr int kCount = 8;
    /// Shares of the ceiling that light the first and the eighth.
    static constexpr float kFirstLight = drivetrain::kShiftLightsFrom;
    static constexpr float kLastLight = drivetrain::kPerfectShiftFrom;
    /// Steps the flashing row stays on, then off.
    static constexpr int kFlashSteps = 4;

    engine::Ref<race_hud> hud;
    /// The lit face of each light ("Light N/On"), first to last.
    std::vector<engine::Ref<engine::GameObject>> lights;

    /// What the row shows now: how many lights are lit, whether they flash, and the flash phase.
    int lit = 0;
    bool flashing = false;
    bool flash_on = false;

    /// Lights lit at engine pitch `p` for a ceiling `ceiling` (both in pitch units).
    static int lit_for(float p, float ceiling);

    void fixed_update() override;

  private:
    void show(int count, bool on);
    int flash_step_ = 0;
};

}  // namespace game
