#include "engine/physics/polygon_shapes.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

/// Twice the enclosed area of the points taken in order.
float doubled_area(const b2Vec2* points, int count) {
    float sum = 0;
    for (int i = 0; i < count; ++i) {
        const b2Vec2& a = points[i];
        const b2Vec2& b = points[(i + 1) % count];
        sum += a.x * b.y - a.y * b.x;
    }
    return std::fabs(sum);
}

bool add_piece(ShapeSink& sink, const b2Vec2* points, int count) {
    // Box2D welds points closer than half a linear slop; a sliver below its tolerance would assert.
    if (count < 3 || doubled_area(points, count) < 4 * b2_linearSlop * b2_linearSlop) return false;
    b2PolygonShape polygon;
    polygon.Set(points, count);
    sink.add(polygon);
    return true;
}

}  // namespace

bool add_convex_outline(ShapeSink& sink, const std::vector<Vec2>& body_points) {
    const int n = static_cast<int>(body_points.size());
    if (n < 3) return false;
    b2Vec2 piece[b2_maxPolygonVertices];
    if (n <= b2_maxPolygonVertices) {
        for (int i = 0; i < n; ++i) piece[i].Set(body_points[i].x, body_points[i].y);
        return add_piece(sink, piece, n);
    }
    bool any = false;
    // Fan around the first point: each piece takes up to 7 consecutive points after it.
    for (int start = 1; start < n - 1; start += b2_maxPolygonVertices - 2) {
        const int end = std::min(n - 1, start + b2_maxPolygonVertices - 2);
        int count = 0;
        piece[count++].Set(body_points[0].x, body_points[0].y);
        for (int i = start; i <= end; ++i) piece[count++].Set(body_points[i].x, body_points[i].y);
        any = add_piece(sink, piece, count) || any;
    }
    return any;
}

}  // namespace engine
