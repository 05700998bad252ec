#pragma once
// Registers every scene of the game with its build index.
#include "engine/core/scene_manager.h"

namespace game {

/// Name of the scene at build index 0, where the game starts.
inline constexpr const char* kLoadingSceneName = "loading";

void register_scenes(engine::SceneManager& scenes);

}  // namespace game
