// After the finish: the margin to the opponent, the time slip, the personal bests and the ghost of the
// run, the finish sound and the win or lose sting with its pulse.
#include <cstdio>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "game/car/car.h"
#include "game/look/number_format.h"
#include "game/race/personal_bests.h"
#include "game/race/race_hud.h"
#include "game/race/race_hud_support.h"
#include "game/services/services.h"
#include "game/shell/localization/run_time_text.h"

namespace game {
namespace {

using race_hud_support::set_shown;
using race_hud_support::three_decimals;

std::string seconds(float s) {
    return run_time_text("# s", {three_decimals(s)});
}

std::string kmh(float speed) {
    return run_time_text("# km/h", {one_decimal(speed)});
}

// A distance the run did not reach has no split and shows as a dash.
std::string split_time(const std::optional<Split>& split) {
    return split ? seconds(split->time) : "-";
}

void set_text(engine::GameObject* root, const char* path, const std::string& text) {
    engine::Transform* child = root ? root->transform().find(path) : nullptr;
    auto* label = child ? child->game_object().get_component<engine::Text>() : nullptr;
    if (label) label->text = run_time_text(text);
}

void play(const engine::Ref<engine::AudioSource>& sound) {
    if (sound) sound->play();
}

}  // namespace

void race_hud::read_results() {
    if (const std::optional<float> margin = run.margin())
        set_dialog_text("Dialog/margin", margin_text(Win, *margin));
    else
        set_dialog_text("Dialog/margin", "");
    set_dialog_text("Dialog/decided", decided_line());
    play(FinishSound);
    play(Win ? WinSting : LoseSting);
    if (services().haptics) {
        if (Win)
            services().haptics->success_pulse();
        else
            services().haptics->failure_pulse();
    }
    if (game::car* player = player_car()) keep_best_and_ghost(*player);
}

void race_hud::keep_best_and_ghost(game::car& player) {
    const std::string car_name = car ? car->name() : "";
    engine::Scene* scene = engine::Engine::get().scenes().active_scene();
    const std::string scene_name = scene ? scene->name() : "";
    // The speed on the finishing step, before the brakes of the step after it.
    const float trap = run.empty() ? player.Speed : run.samples.back().speed;
    fill_time_slip(run.slip(timer, trap, launch_grade));

    const BestUpdate best = record_run(car_name, scene_name, timer, trap);
    if (best.any()) {
        set_dialog_text("Dialog/best", "NEW BEST!");
    } else {
        set_dialog_text("Dialog/best", best_line(best.before));
    }

    // The ghost of this car on this scene is the fastest finished run; a faster one replaces it.
    const std::optional<Split> finished = run.split_at_feet(1320);
    if (!finished || recorded.frames.empty()) return;
    recorded.race_time = timer;
    recorded.finish_time = finished->time;
    const std::filesystem::path folder = engine::Application::persistent_data_path();
    const std::optional<GhostRecording> stored = load_ghost(folder, car_name, scene_name);
    // Kept by the same quarter-mile time the best keeps, so the ghost replayed is the run of the best.
    if (stored && stored->race_time <= recorded.race_time) return;
    if (save_ghost(folder, recorded))
        engine::log_line("ghost: kept this run of ", car_name, " on ", scene_name, " (",
                         three_decimals(recorded.finish_time), " s, ", recorded.frames.size(), " steps)");
}

void race_hud::fill_time_slip(const game::TimeSlip& slip) {
    engine::GameObject* panel = TimeSlip.get();
    if (!panel) return;
    set_text(panel, "Slip/60ft", split_time(slip.ft60));
    set_text(panel, "Slip/330ft", split_time(slip.ft330));
    set_text(panel, "Slip/eighth", split_time(slip.eighth));
    set_text(panel, "Slip/eighthTrap", slip.eighth ? kmh(slip.eighth->speed) : "-");
    set_text(panel, "Slip/1000ft", split_time(slip.ft1000));
    set_text(panel, "Slip/quarter", seconds(slip.quarter));
    set_text(panel, "Slip/trap", kmh(slip.trap));
    set_text(panel, "Slip/to100", slip.to100 ? seconds(*slip.to100) : "-");
    set_text(panel, "Slip/launch", slip.launch.empty() ? "-" : slip.launch);
    std::string shifts;
    for (const UpshiftRecord& shift : slip.upshifts) {
        char line[96];
        std::snprintf(line, sizeof line, "%s%d\u2192%d  %4.0f rpm  %s", shifts.empty() ? "" : "\n",
                      shift.to_gear - 1, shift.to_gear, static_cast<double>(shift.rpm), shift.grade.c_str());
        shifts += line;
    }
    set_text(panel, "Slip/shifts", shifts.empty() ? "NO UPSHIFTS" : shifts);
    set_text(panel, "Slip/decided", decided_line());
    if (time_trial) {
        set_text(panel, "Slip/opponent",
                 ghost_time > 0 ? run_time_text("GHOST #", {seconds(ghost_quarter)}) : "NO GHOST YET");
    } else if (slip.opponent_quarter) {
        // Projected when the opponent had not finished as the player did: it brakes from there.
        set_text(panel, "Slip/opponent",
                 seconds(*slip.opponent_quarter) + "  " + kmh(slip.opponent_trap) +
                     (slip.opponent_projected ? "  (EST.)" : ""));
    } else {
        set_text(panel, "Slip/opponent", "-");
    }
}

void race_hud::OpenTimeSlip() {
    set_shown(TimeSlip, true);
}

void race_hud::CloseTimeSlip() {
    set_shown(TimeSlip, false);
}

}  // namespace game
