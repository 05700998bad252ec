#pragma once
// Tessellation of the Painter's shapes into points and triangles (pixels, y down). Pure functions, so
// the SDL painter only has to hand the triangles to SDL_RenderGeometry.
#include <vector>

#include "engine/core/math.h"
#include "engine/render/painter.h"

namespace engine::geometry {

/// Segments that make an arc of this pixel radius look round (per quarter circle).
int quarter_segments(float radius);

/// Outline of a rounded rectangle, clockwise on screen, starting at the top-left corner's arc. The
/// radius is clamped to half the shorter side; every corner gets `segments` + 1 points, so two outlines
/// with the same `segments` pair up point by point (a radius of 0 repeats the corner point).
std::vector<Vec2> rounded_rect_outline(RectF rect, float radius, int segments);

/// Points on a circle, clockwise on screen.
std::vector<Vec2> circle_outline(Vec2 center, float radius, int segments);

/// Triangle indices (three per triangle) of a simple polygon in either winding. Convex polygons become
/// a fan; others are ear-clipped. Degenerate input yields as many triangles as can be found.
std::vector<int> triangulate(const Vec2* points, int count);

/// The outline moved outward (positive distance) or inward along each corner's bisector, keeping
/// the distance from every edge (corner spikes are limited to twice the distance). Works for either
/// winding; repeated points are tolerated.
std::vector<Vec2> offset_outline(const std::vector<Vec2>& outline, float distance);

/// Intersection of two rects (empty size when they do not overlap).
RectF intersect(RectF a, RectF b);

}  // namespace engine::geometry
