// The dial bands' shapes: built once and kept while their fields stay, and cut into triangles that
// cover the band exactly (no gaps, no overlaps) in one pass along it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/race/race_hud_widgets.h"

namespace {

using engine::Vec2;
using game::race_hud_widgets::DialArc;

float triangle_area(Vec2 a, Vec2 b, Vec2 c) {
    return std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
}

float polygon_area(const std::vector<Vec2>& p) {
    float twice = 0;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) twice += p[j].x * p[i].y - p[i].x * p[j].y;
    return std::fabs(twice) / 2;
}

TEST(DialArc, TrianglesCoverEachBandExactlyAndGrowLinearlyWithItsLength) {
    struct Case {
        const char* what;
        float from, to, inner, outer;
        size_t pieces;
    };
    const std::vector<Case> cases = {
        {"a red zone", -40, -174, 150, 174, 1},
        {"a thin scale line", 114, -114, 177, 180, 1},
        {"a plate (a wedge to the centre)", -114, -246, 0, 196, 1},
        {"a ring", 0, 360, 120, 140, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        DialArc arc;
        arc.from_degrees = k.from;
        arc.to_degrees = k.to;
        arc.inner_radius = k.inner;
        arc.outer_radius = k.outer;
        const auto& pieces = arc.pieces({200, 200});
        ASSERT_EQ(pieces.size(), k.pieces);
        for (const DialArc::Piece& p : pieces) {
            ASSERT_EQ(p.triangles.size() % 3, 0u);
            // A band of n outline points is n - 2 triangles, whatever its shape: a strip or a fan.
            EXPECT_EQ(p.triangles.size() / 3, p.outline.size() - 2);
            float covered = 0;
            for (size_t t = 0; t < p.triangles.size(); t += 3) {
                for (size_t k2 = 0; k2 < 3; ++k2)
                    ASSERT_LT(static_cast<size_t>(p.triangles[t + k2]), p.outline.size());
                covered += triangle_area(p.outline[p.triangles[t]], p.outline[p.triangles[t + 1]],
                                         p.outline[p.triangles[t + 2]]);
            }
            // Overlapping triangles would add up to more than the outline holds, gaps to less.
            EXPECT_NEAR(covered, polygon_area(p.outline), 1e-3f * polygon_area(p.outline));
        }
    }
}

TEST(DialArc, TheShapeIsBuiltOnceAndRebuiltOnlyWhenAFieldChanges) {
    DialArc arc;
    arc.from_degrees = 30;
    arc.to_degrees = -90;
    arc.inner_radius = 100;
    arc.outer_radius = 120;
    const Vec2* first = arc.pieces({0, 0}).front().outline.data();
    const Vec2 corner = *first;
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(arc.pieces({0, 0}).front().outline.data(), first);

    arc.to_degrees = -150;  // a longer band: more points
    const size_t points = arc.pieces({0, 0}).front().outline.size();
    EXPECT_GT(points, 2u * 41);
    arc.outer_radius = 130;
    EXPECT_NE(arc.pieces({0, 0}).front().outline.front().y, corner.y);
}

}  // namespace
