#include "engine/render/sprite_renderer.h"

#include <cmath>

#include "engine/core/transform.h"

namespace engine {

void SpriteRenderer::draw(Painter& painter, const WorldView& view) {
    if (sprite.empty()) return;
    const WorldPose pose = WorldPose::of(transform());
    const WorldPose::Decomposed d = pose.decompose();
    const float w = std::fabs(size.x) * d.scale.x * view.pixels_per_unit;
    const float h = std::fabs(size.y) * d.scale.y * view.pixels_per_unit;
    if (w < 0.5f || h < 0.5f) return;
    const Vec2 centre = view.to_screen(pose.apply({size.x * (0.5f - pivot.x), size.y * (0.5f - pivot.y)}));
    if (!view.touches(centre, 0.5f * std::hypot(w, h))) return;
    // World rotation is counter-clockwise with y up; the painter turns clockwise on a y-down frame.
    painter.draw_image(sprite, {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h}, color, -d.degrees,
                       d.mirrored != flip_x, flip_y);
}

}  // namespace engine
