/*
 * Turns a local rectangle, circle or point list into frame pixels through WorldPose and WorldView,
 * drops it when it lies outside the frame, and hands the rest to the Painter as a circle, rect or
 * polygon.
 */
#include "engine/render/shape_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"

namespace engine {

void ShapeRenderer::draw(Painter& painter, const WorldView& view) {
    const WorldPose pose = WorldPose::of(transform());
    if (shape == ShapeKind::Circle) {
        const WorldPose::Decomposed d = pose.decompose();
        // A circle stays round under uneven scale by taking the larger one: size.x 2, scale (1, 3)
        // and 72 pixels per unit give a radius of 216.
        const float radius = 0.5f * std::fabs(size.x) * std::max(d.scale.x, d.scale.y) * view.pixels_per_unit;
        const Vec2 centre = view.to_screen(pose.origin);
        if (view.touches(centre, radius)) painter.fill_circle(centre, radius, color);
        return;
    }
    std::vector<Vec2> pts;
    if (shape == ShapeKind::Rect) {
        const float hx = 0.5f * size.x, hy = 0.5f * size.y;
        pts = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
    } else {
        pts = points;
    }
    if (pts.size() < 3) return;
    float min_x = 1e30f, min_y = 1e30f, max_x = -1e30f, max_y = -1e30f;
    for (Vec2& p : pts) {
        p = view.to_screen(pose.apply(p));
        min_x = std::min(min_x, p.x), max_x = std::max(max_x, p.x);
        min_y = std::min(min_y, p.y), max_y = std::max(max_y, p.y);
    }
    if (max_x < 0 || max_y < 0 || min_x > view.width || min_y > view.height) return;
    // Only an unrotated rect equals its bounding box; a turned one goes out as a polygon.
    if (shape == ShapeKind::Rect && pose.axis_x.y == 0 && pose.axis_y.x == 0)
        return painter.fill_rect({min_x, min_y, max_x - min_x, max_y - min_y}, color);
    painter.fill_polygon(pts.data(), static_cast<int>(pts.size()), color);
}

}  // namespace engine
