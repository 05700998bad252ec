#pragma once
// A convex outline (points in order, shifted by `offset`). Box2D polygons hold at most 8 vertices, so
// longer outlines become a fan of convex pieces sharing the first point.
#include <vector>

#include "engine/physics/collider2d.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
  public:
    const std::vector<Vec2>& points() const { return points_; }
    void set_points(std::vector<Vec2> points);

  protected:
    void build_shapes(ShapeSink& sink) const override;

  private:
    std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace engine
