/*
 * Supplies one circle, scaled and placed in the host body's frame, and rebuilds it when the radius
 * changes.
 */
#include "engine/physics/circle_collider2d.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

void CircleCollider2D::set_radius(float radius) {
    radius_ = radius;
    shape_changed();
}

void CircleCollider2D::build_shapes(ShapeSink& sink) const {
    const float radius = radius_ * sink.radius_scale();
    // Written as a negated test so that NaN is turned away too, along with zero and negative
    // radii.
    if (!(radius > b2_linearSlop)) {
        log_line("physics: circle collider on ", game_object().name(), " is too small to collide");
        return;
    }
    b2CircleShape circle;
    const Vec2 centre = sink.to_body(offset());
    circle.m_p.Set(centre.x, centre.y);
    circle.m_radius = radius;
    // Box2D clones the shape when the fixture is made, so a local circle is enough.
    sink.add(circle);
}

}  // namespace engine
