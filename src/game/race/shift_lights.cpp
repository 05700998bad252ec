#include "game/race/shift_lights.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "game/car/car.h"
#include "game/car/shift_grade.h"
#include "game/race/race_hud.h"

namespace game {

int shift_lights::lit_for(float p, float ceiling) {
    if (ceiling <= 0 || p < ceiling * kFirstLight) return 0;
    // The first light at 80 %, the eighth at the window's bottom, evenly between (a hair of slack for
    // rounding).
    const float per_light = (kLastLight - kFirstLight) / static_cast<float>(kCount - 1);
    const float share = p / ceiling;
    return std::clamp(1 + static_cast<int>(std::floor((share - kFirstLight) / per_light + 1e-4f)), 0, kCount);
}

void shift_lights::show(int count, bool on) {
    for (int i = 0; i < static_cast<int>(lights.size()); ++i) {
        const auto& face = lights[static_cast<size_t>(i)];
        const bool shown = on && i < count;
        if (face && face->active_self() != shown) face->set_active(shown);
    }
}

void shift_lights::fixed_update() {
    game::car* c = hud ? hud->car_code.get() : nullptr;
    const bool top_gear = !c || c->g >= static_cast<int>(c->Gears.size()) - 1;
    const bool leaving_line = c && !c->Gears.empty() && !shift_cues_live(c->g, c->Speed, c->Gears[0]);
    if (!hud || !c || !hud->Started || hud->Finish || top_gear || leaving_line) {
        lit = 0;
        flashing = flash_on = false;
        flash_step_ = 0;
        show(0, false);
        return;
    }
    const float p = c->pitch(), ceiling = c->ceiling();
    lit = lit_for(p, ceiling);
    flashing = grade_shift(p, ceiling) == ShiftGrade::Perfect;
    if (flashing) {
        // On for the first steps in the window, so the flash starts the moment the window opens.
        flash_on = (flash_step_ / kFlashSteps) % 2 == 0;
        ++flash_step_;
    } else {
        flash_on = lit > 0;
        flash_step_ = 0;
    }
    show(lit, flash_on);
}

}  // namespace game
