/*
 * Shifts the outline by the offset, maps it to body space and passes it to add_convex_outline,
 * logging a message if no piece could be added; replacing the points calls shape_changed.
 */
#include "engine/physics/polygon_collider2d.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/polygon_shapes.h"

namespace engine {

void PolygonCollider2D::set_points(std::vector<Vec2> points) {
    points_ = std::move(points);
    shape_changed();
}

void PolygonCollider2D::build_shapes(ShapeSink& sink) const {
    std::vector<Vec2> mapped;
    mapped.reserve(points_.size());
    for (Vec2 p : points_) mapped.push_back(sink.to_body(p + offset()));
    if (!add_convex_outline(sink, mapped))
        log_line("physics: polygon collider on ", game_object().name(), " encloses no area");
}

}  // namespace engine
