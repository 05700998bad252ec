// The time trial's ghost, spawned by the director beside the player's car.
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "game/race/ghost.h"
#include "game/race/race1.h"
#include "game/race/race_hud.h"

namespace game {

// Needs the player's car in place first, since its depth sets the ghost's, and a non-empty car
// list, since the selected entry is indexed directly; otherwise it returns.
void race1::Spawn_Ghost() {
    if (cars.empty() || !car) return;
    const engine::ObjectTemplate& tmpl = cars[selected_index()];
    engine::Scene* scene = engine::Engine::get().scenes().active_scene();
    const std::string scene_name = scene ? scene->name() : "";
    std::optional<GhostRecording> best =
        load_ghost(engine::Application::persistent_data_path(), tmpl.name, scene_name);
    if (!best) {
        engine::log_line("ghost: no ghost of ", tmpl.name, " on ", scene_name,
                         " yet; this run can be the first");
        return;
    }
    // Both times are read out now because the recording is moved into the spawn call below.
    const float finish_time = best->finish_time, quarter = best->race_time;
    const float depth = car->transform().position().z + Ghost::kDepthBehind;
    // The HUD gets the times only if the ghost really spawned; its ghost_time otherwise stays 0,
    // meaning no ghost.
    if (Ghost::spawn(tmpl, std::move(*best), hud.get(), depth) && hud) {
        hud->ghost_time = finish_time;
        hud->ghost_quarter = quarter;
    }
}

}  // namespace game
