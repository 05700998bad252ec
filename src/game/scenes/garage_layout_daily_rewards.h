#pragma once
// The garage's daily reward calendar: its panel with the row of day tiles, the calendar and reminder
// components, the calendar's menu button and the two animated advert offers.
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace game {
class main_menu;
}

namespace game::garage_layout {

void build_daily_rewards(engine::Scene& scene, engine::GameObject* canvas, main_menu& menu);

}  // namespace game::garage_layout
