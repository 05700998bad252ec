#include "game/race/race_bindings.h"

#include "engine/core/game_object.h"
#include "engine/input/game_controllers.h"
#include "engine/input/input.h"
#include "engine/ui/focus_navigation.h"
#include "game/race/race_hud.h"
#include "game/race/race_pause.h"
#include "game/shell/store/control_bindings.h"

namespace game {
namespace {

bool shown(const engine::Ref<engine::GameObject>& obj) {
    return obj && obj->active_in_hierarchy();
}

// B backs out, as in the menus, unless it is bound to a race control that is on screen now (the
// default: nitrous, while the car has it on the run).
bool b_drives_a_shown_control(const race_hud& hud) {
    const engine::Ref<engine::GameObject>* controls[] = {&hud.GasButton, &hud.ShiftButton,
                                                         &hud.ShiftDownButton, &hud.NitroButton};
    for (RaceAction a : kRaceActions)
        if (binding(a).pad == engine::kPadB && shown(*controls[static_cast<int>(a)])) return true;
    return false;
}

}  // namespace

void race_bindings::update() {
    race_hud* hud = get_component<race_hud>();
    if (!hud) return;
    if (race_pause* pause = get_component<race_pause>()) {
        if (!pause->paused() &&
            (engine::Input::key_down(engine::Key::Escape) ||
             engine::GameControllers::down(engine::kPadStart) ||
             (engine::GameControllers::down(engine::kPadB) && !b_drives_a_shown_control(*hud))))
            race_pause::open_if_racing();
        else if (pause->paused() && engine::GameControllers::down(engine::kPadStart))
            pause->Resume();
        if (pause->paused()) {
            // The pause screen is a menu: the focus moves on it, and the race's inputs wait.
            engine::FocusNavigator::instance().set_suspended(false);
            return;
        }
    }
    const bool driving = !shown(hud->FinishTab) && (shown(hud->GasButton) || shown(hud->ShiftButton) ||
                                                    shown(hud->ShiftDownButton) || shown(hud->NitroButton));
    engine::FocusNavigator::instance().set_suspended(driving);

    const bool gas = action_held(RaceAction::Gas);
    if (gas && !gas_ && shown(hud->GasButton)) {
        gas_ = true;
        hud->SetGas(true);
    } else if (!gas && gas_) {
        gas_ = false;  // let go wherever the button went, as a finger's release does
        hud->SetGas(false);
    }
    if (action_down(RaceAction::ShiftUp) && shown(hud->ShiftButton)) hud->ShiftUp();
    if (action_down(RaceAction::ShiftDown) && shown(hud->ShiftDownButton)) hud->ShiftDown();
    const bool nitrous = action_held(RaceAction::Nitrous);
    if (nitrous && !nitrous_ && shown(hud->NitroButton)) {
        nitrous_ = true;
        hud->ShotNitrous(1);
    } else if (!nitrous && nitrous_) {
        nitrous_ = false;
        hud->ShotNitrous(0);
    }
}

void race_bindings::on_disable() {
    engine::FocusNavigator::instance().set_suspended(false);
}

}  // namespace game
