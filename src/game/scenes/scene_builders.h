#pragma once
// The builders of the game's scenes: each fills a fresh scene with its objects, UI and bindings.
#include <string>

#include "engine/core/scene.h"

namespace game {

/// Build index 0: the loading bar, the global manager and the services' start.
void build_loading_scene(engine::Scene& scene);
/// "garage", build index 1: the hub.
void build_garage_scene(engine::Scene& scene);
/// "1_NightCity", "2_Miami", "3_ViceCity" (build indices 2, 3, 4): a race strip with its look.
void build_race_scene(engine::Scene& scene, const std::string& scene_name);

}  // namespace game
