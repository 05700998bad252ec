#pragma once
// The parts of the race HUD's layout, each built onto the HUD canvas and wired into the controller.
#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace game {

class race_hud;

namespace race_hud_layout {

// The top centre holds the cues, from the top down (reference pixels, y down): the gap bar to 120, the
// shift lights, the shift badges (centres; they pop to 1.15 times their 132), the streak bonus and the
// launch badge. Up there they never cover the cars, whatever the screen's shape.
constexpr float kShiftLightsTop = 124;
constexpr float kShiftBadgeY = 272;
constexpr float kBonusY = 400;
constexpr float kLaunchBadgeY = 432;

/// The rev dial (with its red-zone overlay), the speed dial and the boost dial, bottom centre.
void build_gauges(engine::GameObject* canvas, race_hud& hud);
/// The light tree "StartLights" and the "HOLD GAS" prompt beside the gas control.
void build_start_lights(engine::GameObject* canvas, race_hud& hud);
/// The pill "RivalLine" naming the opponent's car and power, top centre, on the line only.
void build_rival_line(engine::GameObject* canvas, race_hud& hud);
/// The row "ShiftLights" of 8 lights at the top centre, under the gap bar.
void build_shift_lights(engine::GameObject* canvas, race_hud& hud);
/// The launch-grade badge `LaunchBadge` below the shift badges.
void build_launch_badge(engine::GameObject* canvas, race_hud& hud);
/// The finish sound and the win and lose stings.
void build_race_cues(engine::GameObject* canvas, race_hud& hud);
/// The gap bar `RaceProgress` across the top.
void build_race_progress(engine::GameObject* canvas, race_hud& hud);
/// In the results: "Dialog/margin", "Dialog/best", the SLIP button `OpenTimeSlip` and the panel `TimeSlip`.
void build_results_extras(engine::GameObject* tab, engine::GameObject* dialog, engine::GameObject* window,
                          race_hud& hud, engine::Vec2 dialog_size);
/// The pause: its control `PauseRace` and the screen `PausePanel` (RESUME, LEAVE RACE); adds race_pause.
void build_pause(engine::GameObject* canvas, race_hud& hud);
/// The results dialog `FinishTab` with its buttons and the three popups.
void build_results_screen(engine::GameObject* canvas, race_hud& hud);

}  // namespace race_hud_layout
}  // namespace game
