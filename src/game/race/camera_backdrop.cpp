/*
 * Matches a sprite to the main camera's position and visible area in late_update.
 */
#include "game/race/camera_backdrop.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/race/parallax_strip.h"

namespace game {

void CameraBackdrop::late_update() {
    const engine::Camera* cam = engine::Camera::main();
    auto* sprite = get_component<engine::SpriteRenderer>();
    if (!cam || !sprite) return;
    const engine::Vec3 at = cam->transform().position();
    transform().set_position({at.x, at.y, transform().position().z});
    // The orthographic size is half the visible height, hence the doubling: a zoom of 6 needs a
    // picture 12 units high.
    sprite->size = {2 * camera_half_width(), 2 * cam->orthographic_size};
}

}  // namespace game
