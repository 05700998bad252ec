#pragma once
// The autopilot drives races by itself through the race controls a player uses: it holds the gas on
// the line (which starts the countdown), lets go once the race starts, shifts up at a chosen point of
// the perfect window and fires the nitrous once the car is rolling. It lives on a kept object so it
// follows the game from race to race; it does nothing outside race scenes.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class race_hud;

class autopilot : public engine::Component {
  public:
    /// Where in the perfect window (0 at its bottom to 1 at its top, drivetrain::kPerfectShiftFrom and To of
    /// the ceiling) it shifts.
    float shift_point = kDefaultShiftPoint;
    /// The gear from which it fires the nitrous (0 is first gear).
    int nitro_gear = kDefaultNitroGear;
    static constexpr float kDefaultShiftPoint = 0.5f;
    static constexpr int kDefaultNitroGear = 1;
    /// The share of the rev ceiling a shift point stands for.
    static float shift_share(float point);
    bool active = true;

    /// The one autopilot, creating it (kept across loads) when asked; nullptr otherwise.
    static autopilot* find(bool create);

    void fixed_update() override;

  private:
    /// The race HUD it drives: looked up again only once the one it had is gone or switched off (a
    /// lookup by type walks the objects after every structural change, and traffic makes many).
    race_hud* current_hud();
    engine::Ref<race_hud> hud_;
    bool gas_held_ = false;
    bool nitro_fired_ = false;
};

}  // namespace game
