#include "game/scenes/scene_registry.h"

#include "game/look/widget_theme.h"
#include "game/scenes/scene_builders.h"

namespace game {

void register_scenes(engine::SceneManager& scenes) {
    look::theme_focus_ring();     // the ring and the touch size are one for the program; the widgets are
    look::theme_touch_targets();  // themed as built
    scenes.register_scene(kLoadingSceneName, 0, build_loading_scene);
    scenes.register_scene("garage", 1, build_garage_scene);
    int index = 2;
    for (const char* race : {"1_NightCity", "2_Miami", "3_ViceCity"})
        scenes.register_scene(race, index++, [race](engine::Scene& s) { build_race_scene(s, race); });
}

}  // namespace game
