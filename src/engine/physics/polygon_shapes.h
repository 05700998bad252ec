#pragma once
// Builds Box2D polygons from outlines already mapped into a body's frame.
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/collider2d.h"

namespace engine {

/// Adds the convex outline as one polygon, or as a fan of pieces of at most 8 vertices. Outlines
/// that enclose no area are skipped (Box2D asserts on them); returns whether anything was added.
bool add_convex_outline(ShapeSink& sink, const std::vector<Vec2>& body_points);

}  // namespace engine
