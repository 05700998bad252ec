#include "game/race/start_lights.h"

#include <cmath>

#include "engine/core/engine.h"

namespace game {

void start_lights::light(const engine::Ref<engine::GameObject>& lamp, bool lit) {
    // A lamp already in the wanted state is left alone, so its beep is not restarted.
    if (!lamp || lamp->active_self() == lit) return;
    lamp->set_active(lit);
    // Each lamp carries its own beep, played as it lights.
    if (lit)
        if (auto* beep = lamp->get_component<engine::AudioSource>()) beep->play();
}

void start_lights::begin() {
    if (counting_ || green_) return;
    counting_ = true;
    if (hold_gas) hold_gas->game_object().set_active(false);
    light(Amber1, true);
}

void start_lights::light_amber(int n) {
    if (!counting_) return;
    light(n == 2 ? Amber2 : Amber3, true);
}

void start_lights::go_green() {
    if (green_) return;
    green_ = true;
    counting_ = false;
    if (hold_gas) hold_gas->game_object().set_active(false);
    light(Amber1, false);
    light(Amber2, false);
    light(Amber3, false);
    light(Green, true);
    start_routine(hide_after_green());
}

engine::Routine start_lights::hide_after_green() {
    co_await engine::wait_seconds(kShownAfterGreen);
    game_object().set_active(false);
}

void start_lights::update() {
    // The prompt breathes between 45 % and 100 % about once a second until the first press.
    if (!hold_gas || counting_ || green_) return;
    const double t = engine::time().time;
    hold_gas->alpha = static_cast<float>(0.725 + 0.275 * std::sin(t * 2 * 3.14159265 * 1.1));
}

}  // namespace game
