#pragma once
// 2D affine maps for the UI, in a y-down space (canvas reference units or output pixels).
#include <cmath>

#include "engine/core/math.h"
#include "engine/render/painter.h"

namespace engine {

/// x' = a·x + c·y + tx, y' = b·x + d·y + ty.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// This map after `inner`: (this * inner)(p) = this(inner(p)).
    Affine2 operator*(const Affine2& m) const {
        return {a * m.a + c * m.b, b * m.a + d * m.b,        a * m.c + c * m.d,
                b * m.c + d * m.d, a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
    }
    float determinant() const { return a * d - b * c; }
    Affine2 inverse() const {
        const float det = determinant();
        if (det == 0) return {0, 0, 0, 0, 0, 0};
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    /// True when the map only scales (by positive factors) and moves.
    bool axis_aligned() const { return b == 0 && c == 0 && a > 0 && d > 0; }
    /// Rotation in degrees, counter-clockwise on screen.
    float rotation_degrees() const { return std::atan2(-b, a) * kRadToDeg; }
    /// Length scale along x and y.
    Vec2 scale() const { return {std::sqrt(a * a + b * b), std::sqrt(c * c + d * d)}; }

    static Affine2 translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine2 scaling(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    /// Counter-clockwise on screen (y down).
    static Affine2 rotation(float degrees) {
        if (degrees == 0) return {};
        const float r = degrees * kDegToRad, cs = std::cos(r), sn = std::sin(r);
        return {cs, -sn, sn, cs, 0, 0};
    }
};

/// The four corners of `r` through `m`, clockwise from the top left.
inline void corners(const Affine2& m, RectF r, Vec2 out[4]) {
    out[0] = m.apply({r.x, r.y});
    out[1] = m.apply({r.x + r.w, r.y});
    out[2] = m.apply({r.x + r.w, r.y + r.h});
    out[3] = m.apply({r.x, r.y + r.h});
}

/// Axis-aligned bounds of `r` through `m`.
inline RectF bounds(const Affine2& m, RectF r) {
    Vec2 p[4];
    corners(m, r, p);
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::fmin(x0, q.x), x1 = std::fmax(x1, q.x);
        y0 = std::fmin(y0, q.y), y1 = std::fmax(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

inline RectF intersect(RectF a, RectF b) {
    const float x0 = std::fmax(a.x, b.x), y0 = std::fmax(a.y, b.y);
    const float x1 = std::fmin(a.x + a.w, b.x + b.w), y1 = std::fmin(a.y + a.h, b.y + b.h);
    return {x0, y0, std::fmax(0.f, x1 - x0), std::fmax(0.f, y1 - y0)};
}

inline Vec2 centre_of(RectF r) {
    return {r.x + r.w / 2, r.y + r.h / 2};
}

}  // namespace engine
