/*
 * Turns shapes into outline points and triangle indices, and also offsets outlines and intersects
 * rects, keeping no state between calls. The sign of the area ties the parts together: with y
 * down, positive means clockwise on screen, the order in which both outline builders emit points.
 * The triangulator reorders its indices to that winding before testing corners, while the
 * offsetter keeps the order and flips its normals instead.
 */
#include "engine/render/geometry.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine::geometry {
namespace {

constexpr float kPi = 3.14159265358979f;

// Twice the signed area of triangle o, a, b: (0,0), (1,0), (0,1) gives 1, and swapping the last
// two gives -1.
float cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

float signed_area(const Vec2* p, int n) {
    float area = 0;
    // j trails i by one and starts at the last point, so the closing edge is counted too.
    for (int i = 0, j = n - 1; i < n; j = i++) area += (p[j].x * p[i].y - p[i].x * p[j].y);
    return area * 0.5f;
}

// The strict comparisons leave a point on an edge outside, so points that merely touch a candidate
// ear do not block it.
bool inside_triangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // Counter-clockwise (positive area) triangle: inside when on the left of every edge.
    return cross(a, b, p) > 0 && cross(b, c, p) > 0 && cross(c, a, p) > 0;
}

void fan(const std::vector<int>& ring, std::vector<int>& out) {
    // Writing i + 1 < size avoids the unsigned wrap that size - 1 would give on an empty ring.
    for (size_t i = 1; i + 1 < ring.size(); ++i) {
        out.push_back(ring[0]);
        out.push_back(ring[i]);
        out.push_back(ring[i + 1]);
    }
}

}  // namespace

int quarter_segments(float radius) {
    // One segment per 3 pixels of radius, rounded up: radius 10 gives 4, tiny radii give 2, and
    // anything above 69 gives 24.
    return std::clamp(static_cast<int>(std::ceil(radius / 3.f)), 2, 24);
}

std::vector<Vec2> rounded_rect_outline(RectF r, float radius, int segments) {
    radius = std::clamp(radius, 0.f, std::min(r.w, r.h) * 0.5f);
    segments = std::max(segments, 1);
    // Corner centres in clockwise screen order (top-left, top-right, bottom-right, bottom-left) and the
    // angle each arc starts at (y down, so angles grow clockwise).
    const Vec2 centres[4] = {{r.x + radius, r.y + radius},
                             {r.x + r.w - radius, r.y + radius},
                             {r.x + r.w - radius, r.y + r.h - radius},
                             {r.x + radius, r.y + r.h - radius}};
    const float starts[4] = {kPi, 1.5f * kPi, 0, 0.5f * kPi};
    std::vector<Vec2> out;
    out.reserve(4 * (segments + 1));
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i <= segments; ++i) {
            // i runs up to and including segments, so each arc ends exactly where the straight
            // side begins. The first arc goes from the left side (angle pi) to the top (1.5 pi).
            const float a = starts[c] + 0.5f * kPi * static_cast<float>(i) / static_cast<float>(segments);
            out.push_back({centres[c].x + std::cos(a) * radius, centres[c].y + std::sin(a) * radius});
        }
    return out;
}

std::vector<Vec2> circle_outline(Vec2 center, float radius, int segments) {
    segments = std::max(segments, 3);
    std::vector<Vec2> out;
    out.reserve(segments);
    for (int i = 0; i < segments; ++i) {
        // The angle stops one step short of a full turn, so the first point is not repeated at the
        // end.
        const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        out.push_back({center.x + std::cos(a) * radius, center.y + std::sin(a) * radius});
    }
    return out;
}

std::vector<int> triangulate(const Vec2* p, int n) {
    std::vector<int> out;
    if (n < 3) return out;
    std::vector<int> ring(n);
    std::iota(ring.begin(), ring.end(), 0);
    // Only the ring of indices is reversed, so the triangles returned still refer to the caller's
    // points as passed.
    if (signed_area(p, n) < 0) std::reverse(ring.begin(), ring.end());

    bool convex = true;
    // Flat corners and repeated points give 0 and still count as convex; one turn the other way
    // sends the outline to ear clipping.
    for (int i = 0; i < n && convex; ++i)
        convex = cross(p[ring[i]], p[ring[(i + 1) % n]], p[ring[(i + 2) % n]]) >= 0;
    if (convex) {
        fan(ring, out);
        return out;
    }

    out.reserve(3 * (n - 2));
    // Each pass cuts one ear and then searches afresh, because the cut changes its neighbours'
    // angles. Five points take two cuts plus the last triangle, three in all.
    while (ring.size() > 3) {
        const size_t m = ring.size();
        bool clipped = false;
        for (size_t i = 0; i < m; ++i) {
            const int ia = ring[(i + m - 1) % m], ib = ring[i], ic = ring[(i + 1) % m];
            if (cross(p[ia], p[ib], p[ic]) <= 0) continue;  // reflex or flat corner: not an ear
            bool blocked = false;
            for (int j : ring)
                if (j != ia && j != ib && j != ic && inside_triangle(p[j], p[ia], p[ib], p[ic])) {
                    blocked = true;
                    break;
                }
            if (blocked) continue;
            out.insert(out.end(), {ia, ib, ic});
            // Only the ear's tip leaves the ring; its two neighbours are now joined by the cut
            // edge.
            ring.erase(ring.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) {  // self-touching or degenerate outline: fill what is left as a fan
            fan(ring, out);
            return out;
        }
    }
    out.insert(out.end(), {ring[0], ring[1], ring[2]});
    return out;
}

std::vector<Vec2> offset_outline(const std::vector<Vec2>& outline, float distance) {
    const int n = static_cast<int>(outline.size());
    if (n < 3) return outline;
    // Outward normals of a positive-area outline are (dy, -dx); flip them for the other winding.
    const float side = signed_area(outline.data(), n) >= 0 ? 1.f : -1.f;
    auto edge_normal = [&](int from, int step) -> Vec2 {
        // The first edge from `from` in direction `step` that has length (skips repeated points).
        for (int k = 1; k < n; ++k) {
            // The double modulo keeps the index in range going backwards: from 0 with step -1 and
            // n = 4, -1 becomes 3.
            const Vec2 a = outline[from], b = outline[((from + step * k) % n + n) % n];
            // Both directions yield the edge in outline order, so the two normals at a corner face
            // the same side.
            Vec2 d = step > 0 ? b - a : a - b;
            const float len = d.length();
            if (len > 1e-5f) return Vec2{d.y, -d.x} * (side / len);
        }
        return {0, 0};
    };
    std::vector<Vec2> out(n);
    for (int i = 0; i < n; ++i) {
        const Vec2 before = edge_normal(i, -1), after = edge_normal(i, 1);
        Vec2 bisector = before + after;
        const float len = bisector.length();
        // The normals cancel where the outline doubles back on itself, leaving no bisector to
        // normalise.
        if (len < 1e-5f) {
            out[i] = outline[i] + after * distance;
            continue;
        }
        bisector = bisector * (1 / len);
        const float cos_half = bisector.x * after.x + bisector.y * after.y;
        // Dividing by the cosine keeps both edges at the full distance: at a square corner it is
        // about 0.707, so the point moves 1.414 times as far. Sharper corners stop at 2.
        const float reach = std::min(1 / std::max(cos_half, 1e-3f), 2.f);
        out[i] = outline[i] + bisector * (distance * reach);
    }
    return out;
}

RectF intersect(RectF a, RectF b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    // Working with far edges makes the overlap a subtraction: (0,0,10,10) and (5,5,10,10) give
    // (5,5,5,5). Rects that are apart give a negative size, raised to 0.
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

}  // namespace engine::geometry
