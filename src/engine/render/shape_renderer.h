#pragma once
// ShapeRenderer: a solid rectangle, circle or polygon in the object's local units, for simple art
// (roads, lane marks, placeholders). It follows the object's world position, rotation and scale.
#include <vector>

#include "engine/core/math.h"
#include "engine/render/renderable.h"

namespace engine {

enum class ShapeKind { Rect, Circle, Polygon };

class ShapeRenderer : public Renderable {
  public:
    ShapeRenderer() = default;
    ShapeRenderer(ShapeKind kind, Vec2 size_units, Color fill) : shape(kind), size(size_units), color(fill) {}
    /// A polygon through local points.
    ShapeRenderer(std::vector<Vec2> local_points, Color fill)
        : shape(ShapeKind::Polygon), points(std::move(local_points)), color(fill) {}

    ShapeKind shape = ShapeKind::Rect;
    /// Rect: width and height centred on the object; circle: size.x is the diameter. World units.
    Vec2 size{1, 1};
    /// Polygon outline in local units (simple, either winding).
    std::vector<Vec2> points;
    Color color;

    void draw(Painter& painter, const WorldView& view) override;
};

}  // namespace engine
