/*
 * Turns a size, an angle and the collider's offset into a four-corner outline on the host body;
 * each setter rebuilds the fixtures at once.
 */
#include "engine/physics/box_collider2d.h"

#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/polygon_shapes.h"

namespace engine {

void BoxCollider2D::set_size(Vec2 size) {
    size_ = size;
    shape_changed();
}

void BoxCollider2D::set_angle(float degrees) {
    angle_ = degrees;
    shape_changed();
}

void BoxCollider2D::build_shapes(ShapeSink& sink) const {
    const float hx = size_.x / 2, hy = size_.y / 2;
    const float a = angle_ * kDegToRad;
    const float c = std::cos(a), s = std::sin(a);
    std::vector<Vec2> corners;
    corners.reserve(4);
    // Each corner is turned about the box's own centre before the offset is added, so the angle
    // does not swing the box around the object. With size (2, 1) and 90 degrees, corner (1, -0.5)
    // lands on (0.5, 1).
    for (Vec2 corner : {Vec2{-hx, -hy}, Vec2{hx, -hy}, Vec2{hx, hy}, Vec2{-hx, hy}})
        corners.push_back(
            sink.to_body(offset() + Vec2{corner.x * c - corner.y * s, corner.x * s + corner.y * c}));
    if (!add_convex_outline(sink, corners))
        log_line("physics: box collider on ", game_object().name(), " is too small to collide");
}

}  // namespace engine
