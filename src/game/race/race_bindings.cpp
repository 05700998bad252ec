/*
 * Polls the bound race actions every frame and forwards them to the race_hud on the same object.
 * Gas and nitrous are compared with the latches gas_ and nitrous_, so the HUD gets one call when a
 * hold begins and one when it ends. A hold begins only while its button is shown, but ends
 * regardless.
 */
#include "game/race/race_bindings.h"

#include "engine/core/game_object.h"
#include "engine/ui/focus_navigation.h"
#include "game/race/race_hud.h"
#include "game/shell/store/control_bindings.h"

namespace game {
namespace {

bool shown(const engine::Ref<engine::GameObject>& obj) {
    return obj && obj->active_in_hierarchy();
}

}  // namespace

void race_bindings::update() {
    race_hud* hud = get_component<race_hud>();
    if (!hud) return;
    const bool driving = !shown(hud->FinishTab) && (shown(hud->GasButton) || shown(hud->ShiftButton) ||
                                                    shown(hud->ShiftDownButton) || shown(hud->NitroButton));
    engine::FocusNavigator::instance().set_suspended(driving);

    const bool gas = action_held(RaceAction::Gas);
    // A key held before the button appears leaves the latch clear, so it takes effect on the first
    // frame the button shows.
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
