/*
 * Flips the listed HUD groups about the vertical centre line by rewriting their anchors, pivot and
 * offset; a second call flips them back.
 */
#include "game/race/left_handed_controls.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/shell/store/player_settings.h"

namespace game {

void left_handed_controls::start() {
    if (player_settings().left_handed) mirror();
}

void left_handed_controls::mirror() {
    for (const std::string& name : groups) {
        engine::Transform* t = transform().find(name);
        if (!t) continue;
        auto* rt = t->game_object().get_component<engine::RectTransform>();
        if (!rt) continue;
        // Both edges are read before either is written, since they trade places: 0.7 to 1 becomes
        // 0 to 0.3.
        const float min_x = rt->anchor_min.x, max_x = rt->anchor_max.x;
        rt->anchor_min.x = 1 - max_x;
        rt->anchor_max.x = 1 - min_x;
        rt->pivot.x = 1 - rt->pivot.x;
        rt->anchored_position.x = -rt->anchored_position.x;
    }
}

}  // namespace game
