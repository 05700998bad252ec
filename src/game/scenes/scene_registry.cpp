#include "game/scenes/scene_registry.h"

#include "game/scenes/demo_ui_scene.h"

namespace game {

void register_scenes(engine::SceneManager& scenes) {
    // The loading scene is empty until the boot sequence lands.
    scenes.register_scene(kLoadingSceneName, 0, [](engine::Scene&) {});
    scenes.register_scene(kDemoUiSceneName, kDemoUiBuildIndex, build_demo_ui_scene);
}

}  // namespace game
