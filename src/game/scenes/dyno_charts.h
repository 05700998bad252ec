#pragma once
// The tuning screens' dyno charts, drawn from the formulas the car drives with: the engine screen's
// wheel torque across the revs in every gear, and the gearbox screen's speed band of each gear against
// the rev range, live from the sliders as they move.
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/ui_behaviour.h"

namespace game {

class main_menu;

namespace garage_layout {

/// Wheel torque against the revs, one curve per gear of the stand car (power, gears and rev limit as
/// loaded on the car).
class TorqueChart : public engine::UiBehaviour {
  public:
    engine::Ref<main_menu> menu;
    void draw(engine::UiDrawContext& ctx) override;
};

/// Revs against speed for each gear, from the gearbox screen's sliders: a gear's line runs from
/// standstill to its top speed at the rev limit; the part between the gear below's top and its own is
/// the band the gear is used in. The rev axis runs from standstill to the limit, whatever it is set to.
class GearChart : public engine::UiBehaviour {
  public:
    engine::Ref<main_menu> menu;
    engine::Ref<engine::GameObject> setup;  ///< the card holding the "gearbox" sliders
    void draw(engine::UiDrawContext& ctx) override;
};

/// The axis end a chart runs to, kept on a label: the rev limit of the torque chart ("7000 rpm") or the
/// fastest gear's top speed of the gear chart ("203 top").
class ChartAxisEnd : public engine::Component {
  public:
    enum class Axis { Revs, TopSpeed };
    engine::Ref<main_menu> menu;
    engine::Ref<engine::GameObject> setup;  ///< the gear chart's slider card (TopSpeed only)
    Axis axis = Axis::Revs;
    void update() override;
};

/// The gear tops the chart draws: one per gear of the stand car, from slider ratio r as 156 / r.
std::vector<float> slider_gear_tops(main_menu& menu, engine::GameObject* setup);

}  // namespace garage_layout
}  // namespace game
