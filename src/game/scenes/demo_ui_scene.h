#pragma once
// The developer scene "demo_ui": one of every widget kind, wired to labels that show what the
// controls did (redline --demo-ui; tests/scenarios/ui_demo.script drives it).
#include "engine/core/scene.h"

namespace game {

inline constexpr const char* kDemoUiSceneName = "demo_ui";
inline constexpr int kDemoUiBuildIndex = 100;  // a developer scene, outside the game's build order

void build_demo_ui_scene(engine::Scene& scene);

}  // namespace game
