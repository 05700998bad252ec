#pragma once
// The race scene's head-up display: one canvas carrying the race controller `race_hud`, with the
// controls, the dials, the badges, the timers, the finish flash and the results screen.
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace game {

/// Builds the HUD canvas in `scene` and returns the object that carries the `race_hud` component.
/// `finish_line` is the finish-line marker whose x ends the race (it may be null; then no finish).
engine::GameObject* build_race_hud(engine::Scene& scene, engine::GameObject* finish_line);

}  // namespace game
