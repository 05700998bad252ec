#include "game/scenes/scene_registry.h"

namespace game {

void register_scenes(engine::SceneManager& scenes) {
    // The loading scene is empty until the boot sequence lands.
    scenes.register_scene(kLoadingSceneName, 0, [](engine::Scene&) {});
}

}  // namespace game
