#include "game/race/autopilot.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "game/car/car.h"
#include "game/car/drivetrain_constants.h"
#include "game/car/shift_grade.h"
#include "game/race/race_hud.h"

namespace game {

autopilot* autopilot::find(bool create) {
    if (auto* existing = engine::find_object_of_type<autopilot>()) return existing;
    if (!create || !engine::Engine::get().scenes().active_scene()) return nullptr;
    engine::GameObject* obj = engine::Engine::get().scenes().active_scene()->create_object("Autopilot");
    engine::Engine::get().scenes().keep_across_loads(obj);
    return obj->add_component<autopilot>();
}

float autopilot::shift_share(float point) {
    using drivetrain::kPerfectShiftFrom, drivetrain::kPerfectShiftTo;
    return kPerfectShiftFrom + (kPerfectShiftTo - kPerfectShiftFrom) * std::clamp(point, 0.02f, 0.98f);
}

race_hud* autopilot::current_hud() {
    if (!hud_ || !hud_->is_active_and_enabled()) hud_ = engine::find_object_of_type<race_hud>();
    return hud_.get();
}

void autopilot::fixed_update() {
    race_hud* hud = active ? current_hud() : nullptr;
    if (!active || !hud) {
        gas_held_ = nitro_fired_ = false;
        return;
    }
    car* c = hud->car_code.get();
    if (!c || hud->Finish) {
        if (gas_held_) hud->SetGas(false);
        gas_held_ = false;
        return;
    }
    if (!hud->Started) {
        // Hold the gas on the line: the first press starts the countdown, the revs bounce under the ceiling.
        if (!gas_held_) hud->SetGas(true);
        gas_held_ = true;
        nitro_fired_ = false;
        return;
    }
    if (gas_held_) {
        hud->SetGas(false);
        gas_held_ = false;
    }
    if (c->Clutch || c->Gears.empty()) return;
    const float C = c->ceiling();
    const float shift_at = C * shift_share(shift_point);
    const size_t g = static_cast<size_t>(std::clamp(c->g, 0, static_cast<int>(c->Gears.size()) - 1));
    // Never on the line: right after the launch the revs sit in the window while the speed is still low.
    const bool near_top_of_gear = c->Speed > cue_speed(c->Gears[g]);
    if (c->g < static_cast<int>(c->Gears.size()) - 1 && c->pitch() > shift_at && near_top_of_gear)
        hud->ShiftUp();
    if (!nitro_fired_ && c->nitroPower > 0 && c->g >= nitro_gear) {
        hud->ShotNitrous(1);
        nitro_fired_ = true;
    }
}

}  // namespace game
