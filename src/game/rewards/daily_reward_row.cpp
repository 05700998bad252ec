// The calendar row while it is open: dragged sideways by the pointer or the first finger, held between
// its two ends, with the offered day's tile pulsing.
#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "game/rewards/daily_reward.h"
#include "game/services/platform_traits.h"

namespace game {
namespace {

// An unclamped lerp: the drag speed follows the pointer by 15 % a step, and settles by 10 %.
float towards(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace

void daily_reward::fixed_update() {
    if (!canClaim) return;
    drag_row();
    pulse_offered_tile();
}

void daily_reward::drag_row() {
    if (platform_traits().touch) {
        if (engine::Input::touch_count() > 0)
            slider_velocity = towards(slider_velocity, engine::Input::get_touch(0).delta_position.x, 0.15f);
        else
            slider_velocity = towards(slider_velocity, 0, 0.1f);
    } else {
        if (engine::Input::mouse_button(engine::MouseButton::Left))
            slider_velocity = towards(slider_velocity, 30 * engine::Input::axis("Mouse X"), 0.15f);
        else
            slider_velocity = towards(slider_velocity, 0, 0.1f);
    }
    if (!list) return;
    const int tiles = list->transform().child_count();
    const float left_end = -kTileStep * static_cast<float>(std::clamp(tiles - 2, 0, 100));
    float& x = list->anchored_position.x;
    x = std::clamp(x + slider_velocity, std::min(left_end, kRowRightEnd), kRowRightEnd);
}

void daily_reward::pulse_offered_tile() {
    if (!list || day < 0 || day >= list->transform().child_count()) return;
    engine::Transform* tile = list->transform().child(day);
    const float s = 1 + engine::pingpong(2 * static_cast<float>(engine::time().time), 1) / 20;
    tile->set_local_scale({s, s, s});
    if (auto* b = tile->game_object().get_component<engine::Button>()) b->interactable = true;
}

}  // namespace game
