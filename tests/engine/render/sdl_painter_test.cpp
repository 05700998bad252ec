// The SDL painter on an offscreen frame: shapes, clipping, images (cache, tint, missing art) and text.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/font_cache.h"
#include "engine/render/geometry.h"
#include "engine/render/offscreen_target.h"
#include "render_test_support.h"

namespace {

using engine::Color;
using engine::RectF;
using engine::Vec2;
using render_testing::near_rgb;

const Color kBlack{0, 0, 0, 1};
const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};

// The fixture gives a test its own 320 × 200 target, so nothing drawn by one test is seen by the
// next. The painter is a reference obtained from the target, which is why target has to be
// declared, and so constructed, before p.
struct PainterTest : ::testing::Test {
    engine::OffscreenTarget target{320, 200};
    engine::SdlPainter& p = target.painter();
    // The black fill is part of the checks: assertions that a pixel stayed empty compare it with
    // this background, and the translucent cases blend against it.
    void SetUp() override {
        engine::Log::set_echo(false);
        target.begin();
        p.fill_rect({0, 0, 320, 200}, kBlack);
    }
    // Finishes the frame before reading, so a test draws first and samples afterwards. A test that
    // draws again after sampling opens a new frame with target.begin(), as the looped image tests
    // do.
    Color at(int x, int y) {
        target.finish();
        return target.pixel(x, y);
    }
};

TEST(RenderGeometry, ConcavePolygonsCoverTheirAreaExactly) {
    // Sums half the absolute cross product of two edges per triangle. For the square, a triangle
    // with legs of 10 gives 100 * 0.5 = 50, and two of them make 100. Taking the absolute value
    // makes winding irrelevant and stops overlaps from cancelling out: a triangle that crosses a
    // notch or covers another one pushes the total above the expected area.
    auto area = [](const std::vector<Vec2>& pts, const std::vector<int>& tri) {
        float total = 0;
        for (size_t i = 0; i < tri.size(); i += 3) {
            const Vec2 a = pts[tri[i]], b = pts[tri[i + 1]], c = pts[tri[i + 2]];
            total += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
        }
        return total;
    };
    struct Case {
        const char* name;
        std::vector<Vec2> points;
        float area;
    };
    // The areas come from simple parts. The L is a 10 × 4 bar plus a 4 × 6 foot, 40 + 24 = 64, in
    // both point orders. The arrow is a 6 × 4 shaft plus a head of base 10 and height 4, 24 + 20 =
    // 44.
    const std::vector<Case> cases = {
        {"square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 100},
        {"L shape", {{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}}, 64},
        {"L shape reversed", {{0, 10}, {4, 10}, {4, 4}, {10, 4}, {10, 0}, {0, 0}}, 64},
        {"arrow", {{0, 3}, {6, 3}, {6, 0}, {10, 5}, {6, 10}, {6, 7}, {0, 7}}, 44},
    };
    for (const Case& c : cases) {
        auto tri = engine::geometry::triangulate(c.points.data(), static_cast<int>(c.points.size()));
        // A simple polygon of n points splits into n - 2 triangles, with three indices for each,
        // so the six-point L must give 12. The count alone would accept wrong triangles, hence the
        // area check after it.
        EXPECT_EQ(tri.size(), 3 * (c.points.size() - 2)) << c.name;
        EXPECT_NEAR(area(c.points, tri), c.area, 1e-3) << c.name;
    }
}

TEST_F(PainterTest, ShapesFillWhereTheyAreAndNowhereElse) {
    // The corner arc is centred at (38, 38). The sample at (21, 21) is 17 away on both axes, about
    // 24 along the diagonal, which is beyond the radius of 18 although it lies inside the plain
    // rectangle.
    p.fill_rounded_rect({20, 20, 100, 60}, 18, kRed);
    p.fill_circle({200, 100}, 30, kGreen);
    // An L with its bar on 20..120 × 120..140 and its foot on 20..40 × 140..190. The point (80,
    // 170) is inside the bounding box but outside the outline, so a fill that ignores the concave
    // corner at (40, 140) fails there.
    const Vec2 concave[] = {{20, 120}, {120, 120}, {120, 140}, {40, 140}, {40, 190}, {20, 190}};
    p.fill_polygon(concave, 6, kRed);
    // Sampling at y 151 works whether the 4-wide line runs inwards from the edge (150..154) or is
    // centred on it (148..152).
    p.stroke_rounded_rect({150, 150, 100, 40}, 10, 4, kGreen);

    EXPECT_TRUE(near_rgb(at(70, 50), {255, 0, 0}));    // inside the rounded rect
    EXPECT_TRUE(near_rgb(at(21, 21), {0, 0, 0}));      // its rounded-off corner
    EXPECT_TRUE(near_rgb(at(200, 100), {0, 255, 0}));  // circle centre
    EXPECT_TRUE(near_rgb(at(200, 135), {0, 0, 0}));    // past its radius
    EXPECT_TRUE(near_rgb(at(30, 180), {255, 0, 0}));   // the polygon's foot
    EXPECT_TRUE(near_rgb(at(80, 170), {0, 0, 0}));     // the notch of the L stays empty
    EXPECT_TRUE(near_rgb(at(200, 151), {0, 255, 0}));  // the stroke
    EXPECT_TRUE(near_rgb(at(200, 170), {0, 0, 0}));    // inside the stroke
}

TEST_F(PainterTest, TranslucentColourBlendsOverWhatIsThere) {
    p.fill_rect({0, 0, 100, 100}, {1, 1, 1, 1});
    // Half of blue over white leaves red and green at 255 * 0.5, about 128, while blue gets 127.5
    // from both layers and stays 255.
    p.fill_rect({0, 0, 100, 100}, {0, 0, 1, 0.5f});
    EXPECT_TRUE(near_rgb(at(50, 50), {128, 128, 255}));
}

TEST_F(PainterTest, NestedClipsIntersectAndPopRestores) {
    p.push_clip({0, 0, 100, 100});
    p.push_clip({50, 50, 100, 100});
    p.fill_rect({0, 0, 320, 200}, kRed);  // lands only on 50..100 × 50..100
    p.pop_clip();
    p.fill_rect({0, 150, 20, 20}, kGreen);  // outer clip: cut away
    p.fill_rect({0, 0, 20, 20}, kGreen);    // inside the outer clip
    p.pop_clip();
    p.fill_rect({300, 180, 20, 20}, kGreen);  // no clip left

    EXPECT_TRUE(near_rgb(at(75, 75), {255, 0, 0}));
    // This point is inside the outer clip alone and the next one inside the inner clip alone. Both
    // staying black shows that the second push narrows the first instead of replacing it.
    EXPECT_TRUE(near_rgb(at(25, 75), {0, 0, 0}));
    EXPECT_TRUE(near_rgb(at(120, 75), {0, 0, 0}));
    EXPECT_TRUE(near_rgb(at(10, 160), {0, 0, 0}));
    EXPECT_TRUE(near_rgb(at(10, 10), {0, 255, 0}));
    EXPECT_TRUE(near_rgb(at(310, 190), {0, 255, 0}));
}

// An empty intersection must remain a clip that rejects everything; treating its zero or negative
// size as no clip would flood the frame red. The two samples lie one in each rectangle, so falling
// back to either clip is noticed as well.
TEST_F(PainterTest, DisjointClipsDrawNothing) {
    p.push_clip({0, 0, 50, 50});
    p.push_clip({100, 100, 50, 50});
    p.fill_rect({0, 0, 320, 200}, kRed);
    p.pop_clip();
    p.pop_clip();
    EXPECT_TRUE(near_rgb(at(25, 25), {0, 0, 0}));
    EXPECT_TRUE(near_rgb(at(125, 125), {0, 0, 0}));
}

TEST_F(PainterTest, ImagesAreTintedByMultiplying) {
    struct Case {
        Color tint;
        render_testing::Rgb left, right;  // of the red | blue art
    };
    // Tint scales the art channel by channel. A red tint of 0.5 turns 255 into about 128 on the
    // left half and changes nothing on the right, where red is already 0. An alpha of 0.5 instead
    // mixes both halves with the black beneath, giving 128 in either colour.
    const std::vector<Case> cases = {
        {{1, 1, 1, 1}, {255, 0, 0}, {0, 0, 255}},
        {{0.5f, 1, 1, 1}, {128, 0, 0}, {0, 0, 255}},
        {{0, 1, 0, 1}, {0, 0, 0}, {0, 0, 0}},  // green light on red and blue art: nothing left
        {{1, 1, 1, 0.5f}, {128, 0, 0}, {0, 0, 128}},
    };
    for (const Case& c : cases) {
        // Sampling has finished the previous frame, and the half-transparent case needs plain
        // black below it, so the frame is opened and cleared again for each case.
        target.begin();
        p.fill_rect({0, 0, 320, 200}, kBlack);
        p.draw_image("test/two_tone.svg", {0, 0, 128, 64}, c.tint);
        EXPECT_TRUE(near_rgb(at(32, 32), c.left));
        EXPECT_TRUE(near_rgb(at(96, 32), c.right));
    }
}

TEST_F(PainterTest, ImagesRotateClockwiseAndFlip) {
    struct Case {
        const char* name;
        float degrees;
        bool flip_x, flip_y;
        Vec2 red_at, blue_at;  // the art is red on its left half, blue on its right
    };
    // A 100 × 100 destination centred at (150, 100).
    const std::vector<Case> cases = {
        {"upright", 0, false, false, {125, 100}, {175, 100}},
        {"mirrored", 0, true, false, {175, 100}, {125, 100}},
        {"quarter turn", 90, false, false, {150, 75}, {150, 125}},
        {"half turn", 180, false, false, {175, 100}, {125, 100}},
        {"upside down", 0, false, true, {125, 100}, {175, 100}},
    };
    for (const Case& c : cases) {
        target.begin();
        p.fill_rect({0, 0, 320, 200}, kBlack);
        p.draw_image("test/two_tone.svg", {100, 50, 100, 100}, {1, 1, 1, 1}, c.degrees, c.flip_x, c.flip_y);
        EXPECT_TRUE(near_rgb(at(static_cast<int>(c.red_at.x), static_cast<int>(c.red_at.y)), {255, 0, 0}))
            << c.name;
        EXPECT_TRUE(near_rgb(at(static_cast<int>(c.blue_at.x), static_cast<int>(c.blue_at.y)), {0, 0, 255}))
            << c.name;
    }
}

TEST_F(PainterTest, TextureCacheKeepsOneTexturePerFileAndSize) {
    auto& cache = p.textures();
    SDL_Texture* a = cache.get("test/white_square.svg", 100, 100);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(cache.get("test/white_square.svg", 100, 100), a);
    EXPECT_EQ(cache.get("test/white_square.svg", 101, 99), a) << "near sizes share one raster";
    SDL_Texture* big = cache.get("test/white_square.svg", 400, 400);
    EXPECT_NE(big, a);
    SDL_Texture* other = cache.get("test/two_tone.svg", 100, 100);
    EXPECT_NE(other, a);
    // Five requests have left three rasters: the square at about 100 and at 400, and the two-tone
    // art at 100.
    EXPECT_EQ(cache.size(), 3u);

    // Rasters are at least the size drawn and at most an eighth larger.
    int w = 0, h = 0;
    SDL_QueryTexture(big, nullptr, nullptr, &w, &h);
    EXPECT_GE(w, 400);
    EXPECT_LE(w, 450);
}

TEST_F(PainterTest, TextureCacheDrawsNearSizesFromTheRasterItKeeps) {
    // A raster kept at one size serves a destination drawn up to a third smaller (a camera zooming out)
    // or a pixel larger (rounding); anything further is rasterised at its own size.
    const struct {
        int kept;   // side of the destination first drawn
        int drawn;  // side drawn next
        bool same;  // drawn from the first raster
    } cases[] = {
        {200, 200, true},   {200, 160, true},    {200, 140, true},  {200, 120, false},
        {1920, 1921, true}, {1920, 1960, false}, {100, 400, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.kept) + " then " + std::to_string(c.drawn));
        auto& cache = p.textures();
        // The fixture's cache is shared by all cases in the loop, so it is emptied to make the
        // count of one or two rasters meaningful.
        cache.clear();
        SDL_Texture* first = cache.get("test/white_square.svg", c.kept, c.kept);
        ASSERT_NE(first, nullptr);
        SDL_Texture* next = cache.get("test/white_square.svg", c.drawn, c.drawn);
        EXPECT_EQ(next == first, c.same);
        EXPECT_EQ(cache.size(), c.same ? 1u : 2u) << "a raster is made only when none serves";
        EXPECT_EQ(cache.get("test/white_square.svg", c.drawn, c.drawn), next) << "and asked again, the same";
    }
    // A kept raster of other art never serves.
    auto& cache = p.textures();
    cache.clear();
    SDL_Texture* square = cache.get("test/white_square.svg", 200, 200);
    // 180 is close enough to 200 to be served by size, so only the file can tell these two
    // requests apart.
    EXPECT_NE(cache.get("test/two_tone.svg", 180, 180), square);
}

TEST_F(PainterTest, TextureCacheEvictsTheLeastRecentlyUsedPastItsBudget) {
    auto& cache = p.textures();
    // At four bytes a pixel the budget is 196608 bytes. The next three requests need about 65536,
    // 16384 and 32768, so they fit together. The 64 × 64 request is half the size of the first
    // raster, too small to be served by it.
    cache.set_budget_bytes(3 * 128 * 128 * 4);  // room for three 128 × 128 rasters
    SDL_Texture* first = cache.get("test/white_square.svg", 128, 128);
    cache.get("test/white_square.svg", 64, 64);
    cache.get("test/two_tone.svg", 128, 64);
    EXPECT_EQ(cache.get("test/white_square.svg", 128, 128), first);  // used again: now the newest
    cache.get("test/white_square.svg", 256, 256);                    // over budget: the oldest go
    // A 256 × 256 raster takes 262144 bytes, more than the entire budget, yet the cache must still
    // hand it out. The bound therefore allows the budget plus that one raster.
    EXPECT_LE(cache.bytes(), cache.budget_bytes() + 256 * 256 * 4);
    EXPECT_EQ(cache.get("test/white_square.svg", 256, 256) != nullptr, true);
    EXPECT_LT(cache.size(), 4u);
}

TEST_F(PainterTest, MissingArtDrawsAMagentaBoxAndLogsOnce) {
    // Remembers the log's position so that lines written by earlier tests are not counted below.
    const uint64_t seq = engine::Log::sequence();
    for (int i = 0; i < 3; ++i) p.draw_image("test/no_such_art.svg", {10, 10, 50, 50}, {1, 1, 1, 1});
    // The centre of this box, (125, 35), stays put under the 30 degree turn, so it can be sampled
    // without working out the rotated corners.
    p.draw_image("/nowhere/at/all.svg", {100, 10, 50, 50}, {1, 1, 1, 1}, 30);
    EXPECT_TRUE(near_rgb(at(35, 35), {255, 0, 255}));
    EXPECT_TRUE(near_rgb(at(125, 35), {255, 0, 255}));
    uint64_t next = 0;
    int about_missing = 0;
    for (const std::string& line : engine::Log::since(seq, &next))
        if (line.find("no_such_art.svg") != std::string::npos) ++about_missing;
    EXPECT_EQ(about_missing, 1);
}

TEST_F(PainterTest, TextDrawsInItsColourAndMeasuresItsInk) {
    engine::FontStyle font;
    font.size_px = 40;
    const Vec2 size = p.measure_text("REDLINE", font);
    EXPECT_GT(size.x, 100);
    EXPECT_NEAR(size.y, 47, 8);  // DejaVu's line height at 40 px
    EXPECT_GT(p.measure_text("WWW", font).x, p.measure_text("iii", font).x);
    EXPECT_GT(p.measure_text("Гараж", font).x, 0) << "Cyrillic measures too";

    p.draw_text("█", {10, 10}, font, kGreen);  // a full block: its middle is solid ink
    // The sample points are derived from the measured size, so the test also ties measuring to
    // drawing: half the size must land on ink, and 20 pixels past the width must be clear.
    const Vec2 block = p.measure_text("█", font);
    EXPECT_TRUE(
        near_rgb(at(10 + static_cast<int>(block.x / 2), 10 + static_cast<int>(block.y / 2)), {0, 255, 0}));
    EXPECT_TRUE(near_rgb(at(10 + static_cast<int>(block.x) + 20, 30), {0, 0, 0}));
}

TEST_F(PainterTest, AMissingFontDrawsNoTextAndDoesNotFail) {
    engine::FontStyle font;
    font.path = "/no/such/font.ttf";
    p.draw_text("HELLO", {10, 10}, font, kGreen);
    EXPECT_GT(p.measure_text("HELLO", font).x, 0);  // an estimate keeps layouts going
    EXPECT_TRUE(near_rgb(at(20, 20), {0, 0, 0}));
}

TEST(RenderFonts, DefaultFontFollowsTheSettingThenTheEnvironment) {
    engine::set_default_font_path("");
    const std::string builtin = engine::default_font_path();
    EXPECT_NE(builtin.find("DejaVuSans-Bold.ttf"), std::string::npos);
    // The path is looked up again on each call, so a changed variable takes effect at once. The
    // built-in path was read before this, which relies on REDLINE_FONT being unset when the test
    // starts.
    setenv("REDLINE_FONT", "/fonts/Env.ttf", 1);
    EXPECT_EQ(engine::default_font_path(), "/fonts/Env.ttf");
    engine::set_default_font_path("/fonts/Set.ttf");
    EXPECT_EQ(engine::default_font_path(), "/fonts/Set.ttf");
    // Both the setting and the variable belong to the whole process, so they are undone here;
    // otherwise later tests that use the default font would look for files that do not exist.
    engine::set_default_font_path("");
    unsetenv("REDLINE_FONT");
    EXPECT_EQ(engine::default_font_path(), builtin);
}

}  // namespace
