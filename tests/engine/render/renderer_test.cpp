// World rendering through the main camera: depth and sorting order, tint, mirroring, the camera's
// mapping, and the overlay hooks the UI draws through.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/platform/screen.h"
#include "render_test_support.h"

namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;
using render_testing::near_rgb;
using render_testing::RenderScene;

// Draws small scenes through the main camera and checks single pixels, placed where a wrong order,
// tint, mirror or mapping would show another colour. Table tests build a new RenderScene for each
// row, so objects do not carry over from one row to the next. Overlay tests register callbacks on
// the shared Renderer and check their order, their pixels and how long they live. Screen modes and
// the world scale are static state that outlives a scene, so the tests that change them at the end
// put them back by hand.
const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};

TEST(RenderWorld, NearerDepthDrawsOverFartherThenHigherSortingOrder) {
    struct Case {
        const char* name;
        float red_z;
        int red_order;
        float green_z;
        int green_order;
        bool red_on_top;
    };
    const std::vector<Case> cases = {
        {"lower z is nearer", 0, 0, 2, 0, true},
        {"higher z is farther", 3, 0, 1, 0, false},
        {"depth beats sorting order", 1, 0, 0, -5, false},
        {"same depth: higher order on top", 0, 3, 0, 0, true},
        {"same depth: lower order below", 0, -1, 0, 0, false},
        {"fractional depths", -0.5f, 0, -0.25f, 10, true},
    };
    for (const Case& c : cases) {
        RenderScene s;
        auto* red = s.sprite("red", "test/white_square.svg", {2, 2}, {0, 0, c.red_z});
        red->color = kRed;
        red->sorting_order = c.red_order;
        // Red covers x -1 to 1 and green -0.5 to 1.5. The sample at 0.25 lies in the overlap and
        // shows which is on top, while -0.9 belongs to red alone and proves that red was drawn at
        // all.
        auto* green = s.sprite("green", "test/white_square.svg", {2, 2}, {0.5f, 0, c.green_z});
        green->color = kGreen;
        green->sorting_order = c.green_order;
        EXPECT_TRUE(near_rgb(s.world_pixel({0.25f, 0}),
                             c.red_on_top ? render_testing::Rgb{255, 0, 0} : render_testing::Rgb{0, 255, 0}))
            << c.name;
        EXPECT_TRUE(near_rgb(s.world_pixel({-0.9f, 0}), {255, 0, 0})) << c.name << ": red's own part";
    }
}

TEST(RenderWorld, EqualKeysDrawInSceneOrder) {
    RenderScene s;
    s.rect("first", {2, 2}, kRed);
    // Same depth and same sorting order as the first, so only the order of creation decides, and
    // the later one covers the earlier.
    s.rect("second", {2, 2}, kGreen);
    EXPECT_TRUE(near_rgb(s.world_pixel({0, 0}), {0, 255, 0}));
}

TEST(RenderWorld, SpriteColourMultipliesTheArt) {
    RenderScene s;
    auto* paint = s.sprite("body", "test/white_square.svg", {2, 2}, {-2, 0, 0});
    // The art is white, so the product is the tint itself: 0.5 gives 128 and 0.25 gives 64.
    paint->color = {1, 0.5f, 0.25f, 1};
    auto* ghost = s.sprite("ghost", "test/white_square.svg", {2, 2}, {2, 0, 0});
    ghost->color = {1, 1, 1, 0.5f};
    // Setting the background after the sprites is fine, as it is read when the frame is drawn. The
    // ghost then mixes half white with half blue: 128, 128, 255.
    s.camera->background_color = {0, 0, 1, 1};
    EXPECT_TRUE(near_rgb(s.world_pixel({-2, 0}), {255, 128, 64}));
    EXPECT_TRUE(near_rgb(s.world_pixel({2, 0}), {128, 128, 255})) << "half alpha over the blue background";
}

TEST(RenderWorld, NegativeScaleMirrorsTheArt) {
    struct Case {
        const char* name;
        Vec3 scale;
        float rotation;
        Vec3 parent_scale;
        bool mirrored;
    };
    // The picture is mirrored when the x signs of parent and child multiply to a negative number.
    // A half turn also swaps left and right; it turns the art upside down as well, which a
    // two-colour picture split down the middle cannot show.
    const std::vector<Case> cases = {
        {"plain", {1, 1, 1}, 0, {1, 1, 1}, false},
        {"negative x scale", {-1, 1, 1}, 0, {1, 1, 1}, true},
        {"traffic car: 0.85 then mirrored", {-0.85f, 0.85f, 0.85f}, 0, {1, 1, 1}, true},
        {"mirrored parent", {1, 1, 1}, 0, {-1, 1, 1}, true},
        {"two mirrors cancel", {-1, 1, 1}, 0, {-1, 1, 1}, false},
        {"negative y scale keeps left and right", {1, -1, 1}, 0, {1, 1, 1}, false},
        {"half turn", {1, 1, 1}, 180, {1, 1, 1}, true},
    };
    for (const Case& c : cases) {
        RenderScene s;
        auto* parent = s.engine.scene().create_object("car");
        parent->transform().set_local_scale(c.parent_scale);
        auto* child = parent->create_child("body");
        child->transform().set_local_scale(c.scale);
        child->transform().set_local_rotation(c.rotation);
        child->add_component<engine::SpriteRenderer>("test/two_tone.svg", Vec2{4, 2});
        // The art is red on its left half and blue on its right.
        const render_testing::Rgb left =
            c.mirrored ? render_testing::Rgb{0, 0, 255} : render_testing::Rgb{255, 0, 0};
        const render_testing::Rgb right =
            c.mirrored ? render_testing::Rgb{255, 0, 0} : render_testing::Rgb{0, 0, 255};
        // Samples lie one unit from the centre. The art is 4 wide, so they fall well inside its
        // halves, even at a scale of 0.85, where each half is 1.7 wide.
        EXPECT_TRUE(near_rgb(s.world_pixel({-1, 0}), left)) << c.name;
        EXPECT_TRUE(near_rgb(s.world_pixel({1, 0}), right)) << c.name;
    }
}

TEST(RenderWorld, SpritesFollowPositionRotationScaleAndPivot) {
    RenderScene s;
    auto* bar = s.sprite("bar", "test/white_square.svg", {4, 0.5f}, {2, 1, 0});
    // The bar now covers y -1 to 3 at x 2. Unrotated it covers x 0 to 4 at y 1, so both samples
    // would give the opposite result if the rotation were ignored.
    bar->transform().set_rotation(90);  // counter-clockwise: now a vertical bar through (2, 1)
    EXPECT_TRUE(near_rgb(s.world_pixel({2, 2.7f}), {255, 255, 255}));
    EXPECT_TRUE(near_rgb(s.world_pixel({3.5f, 1}), {0, 0, 0}));

    bar->transform().set_rotation(0);
    // The pivot is a fraction of the size, so {0, 0.5} means the left end at mid height.
    bar->pivot = {0, 0.5f};  // left end at the position: it reaches from x 2 to x 6
    EXPECT_TRUE(near_rgb(s.world_pixel({5.5f, 1}), {255, 255, 255}));
    EXPECT_TRUE(near_rgb(s.world_pixel({1.5f, 1}), {0, 0, 0}));

    // Scaling works about the pivot: the left end stays at x 2 and the right end comes in from 6
    // to 4.
    bar->transform().set_local_scale({0.5f, 1, 1});  // half as long
    EXPECT_TRUE(near_rgb(s.world_pixel({3.5f, 1}), {255, 255, 255}));
    EXPECT_TRUE(near_rgb(s.world_pixel({4.5f, 1}), {0, 0, 0}));
}

TEST(RenderWorld, HiddenDisabledAndInactiveRenderablesAreSkipped) {
    RenderScene s;
    auto* a = s.rect("a", {1, 1}, kRed, {-3, 0, 0});
    auto* b = s.rect("b", {1, 1}, kRed, {0, 0, 0});
    auto* c = s.rect("c", {1, 1}, kRed, {3, 0, 0});
    // Three separate switches, on the renderable, the component and the object, and any one of
    // them has to be enough to keep a square out of the picture.
    a->visible = false;
    b->set_enabled(false);
    c->game_object().set_active(false);
    for (float x : {-3.f, 0.f, 3.f}) EXPECT_TRUE(near_rgb(s.world_pixel({x, 0}), {0, 0, 0})) << x;
}

TEST(RenderWorld, CameraSizeIsHalfTheVisibleHeight) {
    RenderScene s;
    s.camera->orthographic_size = 2;  // 4 units tall: 180 px per unit
    s.camera->transform().set_position({10, 5, -10});
    const Vec2 centre = s.camera->world_to_screen({10, 5}, 1280, 720);
    EXPECT_FLOAT_EQ(centre.x, 640);
    EXPECT_FLOAT_EQ(centre.y, 360);
    // One unit right and two up from the camera: x is 640 + 180, and y is 360 - 2 × 180 = 0, the
    // top row, because screen y runs downwards.
    const Vec2 top = s.camera->world_to_screen({11, 7}, 1280, 720);
    EXPECT_FLOAT_EQ(top.x, 640 + 180);
    EXPECT_FLOAT_EQ(top.y, 0);
    // Going back through the inverse mapping must return the world point it started from.
    const Vec3 back = s.camera->screen_to_world(top, 1280, 720, 0);
    EXPECT_NEAR(back.x, 11, 1e-4);
    EXPECT_NEAR(back.y, 7, 1e-4);

    s.rect("wide", {2, 1}, kRed, {10, 5, 0});
    const auto px = s.world_pixel({10.85f, 5});
    EXPECT_TRUE(near_rgb(px, {255, 0, 0}));
    // 170 pixels is inside the half width of 180 only at the new scale; at 72 pixels per unit the
    // square would end 72 pixels from the centre. The next sample is 100 pixels up, beyond the
    // half height of 90.
    EXPECT_TRUE(near_rgb(s.target.pixel(640 + 170, 360), {255, 0, 0}));
    EXPECT_TRUE(near_rgb(s.target.pixel(640 + 170, 360 - 100), {0, 0, 0}));
}

TEST(RenderWorld, MainCameraIsTheFirstEnabledOneAndPaintsTheBackground) {
    RenderScene s;
    auto* second = s.engine.scene().create_object("Second Camera")->add_component<engine::Camera>();
    second->background_color = {0, 1, 0, 1};
    s.camera->background_color = {1, 0, 0, 1};
    EXPECT_EQ(engine::Camera::main(), s.camera);
    EXPECT_TRUE(near_rgb(s.world_pixel({0, 0}), {255, 0, 0}));
    // Disabling the first camera is enough to hand over both the role of main camera and the
    // background, with no frame in between.
    s.camera->set_enabled(false);
    EXPECT_EQ(engine::Camera::main(), second);
    EXPECT_TRUE(near_rgb(s.world_pixel({0, 0}), {0, 255, 0}));
}

TEST(RenderWorld, ShapesCoverTheirOutlines) {
    RenderScene s;
    auto* disc = s.engine.scene().create_object("disc");
    disc->add_component<engine::ShapeRenderer>(engine::ShapeKind::Circle, Vec2{2, 2}, kGreen);
    auto* tri = s.engine.scene().create_object("triangle");
    tri->transform().set_position({4, 0, 0});
    // The long side runs along x + y = 0 in the shape's own coordinates. The sample at (3.5, -0.5)
    // is (-0.5, -0.5) there and lies inside; (4.5, 0.5) is (0.5, 0.5) and lies outside.
    tri->add_component<engine::ShapeRenderer>(std::vector<Vec2>{{-1, -1}, {1, -1}, {-1, 1}}, kRed);
    // This point is 0.85 from the centre, inside the radius of 1. The one at (0.8, 0.8) is 1.13
    // away, yet still within the 2 by 2 box, so a square would fail there.
    EXPECT_TRUE(near_rgb(s.world_pixel({0.6f, 0.6f}), {0, 255, 0}));
    EXPECT_TRUE(near_rgb(s.world_pixel({0.8f, 0.8f}), {0, 0, 0})) << "outside the radius";
    EXPECT_TRUE(near_rgb(s.world_pixel({3.5f, -0.5f}), {255, 0, 0}));
    EXPECT_TRUE(near_rgb(s.world_pixel({4.5f, 0.5f}), {0, 0, 0})) << "across the diagonal";
}

TEST(RenderOverlays, DrawAfterTheWorldInOrderAndGoWithTheirOwner) {
    RenderScene s;
    // Larger than the view, so a pixel that no overlay touches must be red.
    s.rect("world", {20, 20}, kRed);
    auto& renderer = engine::Renderer::get();
    std::vector<std::string> calls;
    renderer.add_overlay(
        [&](engine::Painter& p) {
            calls.push_back("hud");
            p.fill_rect({0, 0, 100, 100}, {0, 0, 1, 1});
        },
        10);
    // Registered after the HUD but with a lower order, so it has to be painted first. At (50, 50)
    // both overlap and the HUD's blue wins; at (150, 150) only the backdrop reaches.
    renderer.add_overlay(
        [&](engine::Painter& p) {
            calls.push_back("backdrop");
            p.fill_rect({0, 0, 200, 200}, kGreen);
        },
        -1);
    auto* canvas = s.engine.scene().create_object("Canvas");
    // No order is passed here; the default falls between -1 and 10. Naming the canvas as owner
    // ties the overlay's life to that object.
    renderer.add_overlay(*canvas, [&](engine::Painter&) { calls.push_back("canvas"); });

    s.target.render(renderer);
    EXPECT_EQ(calls, (std::vector<std::string>{"backdrop", "canvas", "hud"}));
    EXPECT_TRUE(near_rgb(s.target.pixel(50, 50), {0, 0, 255}));
    EXPECT_TRUE(near_rgb(s.target.pixel(150, 150), {0, 255, 0}));
    EXPECT_TRUE(near_rgb(s.target.pixel(640, 360), {255, 0, 0}));

    engine::destroy(canvas);
    // The destruction needs a frame to take effect before the next render. After that the overlay
    // is gone from the count too, not merely skipped.
    s.engine.frames(1);
    calls.clear();
    s.target.render(renderer);
    EXPECT_EQ(calls, (std::vector<std::string>{"backdrop", "hud"}));
    EXPECT_EQ(renderer.overlay_count(), 2u);
}

TEST(RenderOverlays, RemovingDuringAPassStopsItAtOnce) {
    RenderScene s;
    auto& renderer = engine::Renderer::get();
    int later_calls = 0;
    // The first callback captures this by reference, because it is registered before the other
    // overlay has an id. It reads the value only when the pass runs, and by then it has been
    // filled in.
    engine::OverlayId later = 0;
    renderer.add_overlay([&](engine::Painter&) { renderer.remove_overlay(later); }, 0);
    later = renderer.add_overlay([&](engine::Painter&) { ++later_calls; }, 1);
    s.target.render(renderer);
    // The removal happens at order 0, before the pass reaches order 1, so the removed callback
    // must not run even once.
    EXPECT_EQ(later_calls, 0);
    EXPECT_EQ(renderer.overlay_count(), 1u);
}

TEST(RenderOverlays, EachEngineStartsWithNone) {
    {
        // The inner block ends this engine before the next one is made. Both reach the renderer
        // through the same static get(), so a leftover overlay would show in the second count.
        RenderScene s;
        engine::Renderer::get().add_overlay([](engine::Painter&) {});
        EXPECT_EQ(engine::Renderer::get().overlay_count(), 1u);
    }
    RenderScene fresh;
    EXPECT_EQ(engine::Renderer::get().overlay_count(), 0u);
}

TEST(RenderScreen, HeadlessScreenKeepsItsSimulatedModes) {
    // Screen settings are static, so the test starts from the defaults whatever ran before it, and
    // resets them again at the end.
    engine::Screen::reset();
    EXPECT_EQ(engine::Screen::width(), 1280);
    EXPECT_EQ(engine::Screen::height(), 720);
    EXPECT_FALSE(engine::Screen::full_screen());
    const auto modes = engine::Screen::resolutions();
    ASSERT_FALSE(modes.empty());
    // The pixel counts must rise strictly, which rules out duplicates and makes the last mode the
    // largest.
    for (size_t i = 1; i < modes.size(); ++i)
        EXPECT_LT(modes[i - 1].width * modes[i - 1].height, modes[i].width * modes[i].height);

    engine::Screen::set_resolution(800, 500, false);
    EXPECT_EQ(engine::Screen::width(), 800);
    EXPECT_EQ(engine::Screen::height(), 500);
    engine::Screen::set_resolution(modes.back().width, modes.back().height, true);
    EXPECT_TRUE(engine::Screen::full_screen());
    EXPECT_EQ(engine::Screen::width(), modes.back().width);
    engine::Screen::reset();
}

}  // namespace

namespace {
using namespace render_testing;

// The world drawn at a share of the resolution: the same picture at fewer pixels (a sharp edge comes
// out soft), stretched over the whole frame, while the overlays keep full-resolution edges.
TEST(RenderWorldScale, TheWorldIsDrawnSmallerAndStretchedTheOverlaysStaySharp) {
    struct Case {
        float scale;
        bool soft_world_edge;
    };
    // Full scale is the control: it shows that the edge is sharp by itself and that any grey comes
    // from stretching the smaller picture.
    for (const Case c : {Case{1, false}, Case{0.5f, true}, Case{0.75f, true}}) {
        SCOPED_TRACE("scale " + std::to_string(c.scale));
        // This is static and stays set when the scene goes away, so it holds until the next row or
        // the reset after the loop.
        engine::Renderer::set_world_scale(c.scale);
        RenderScene s;
        // A white square whose left edge falls mid-pixel of the half-size frame.
        s.rect("square", {2, 2}, {1, 1, 1, 1}, {0.5f + 1.f / 144.f, 0, 0});
        engine::Renderer::get().add_overlay([](engine::Painter& p) {
            // One pixel wide and on an odd column. Drawn at half size and stretched, it would
            // spread into column 100, which is checked to be black.
            p.fill_rect({101, 10, 1, 40}, {1, 0, 0, 1});
        });
        s.target.render(engine::Renderer::get());
        // Look along its left edge for an in-between grey.
        bool soft = false;
        // The centre is at 0.5 + 1/144 and the half width is 1, so the edge lies at 640 - 35.5 =
        // 604.5, cut to 604. The loop looks three pixels to either side.
        const int edge_x = static_cast<int>(kWidth / 2 + (0.5f + 1.f / 144.f - 1) * kPixelsPerUnit);
        for (int x = edge_x - 3; x <= edge_x + 3; ++x) {
            const int level = rgb(s.target.pixel(x, kHeight / 2)).r;
            // Levels close to black or white count as sharp, so small rounding differences do not
            // pass for a soft edge.
            if (level > 20 && level < 235) soft = true;
        }
        EXPECT_EQ(soft, c.soft_world_edge);
        EXPECT_TRUE(near_rgb(s.target.pixel(101, 30), {255, 0, 0})) << "the overlay line";
        EXPECT_TRUE(near_rgb(s.target.pixel(100, 30), {0, 0, 0}, 1)) << "beside it, nothing bled";
        EXPECT_TRUE(near_rgb(s.target.pixel(kWidth - 1, kHeight - 1), {0, 0, 0}, 1))
            << "the frame is covered";
        // 20 pixels is 0.28 units right of the centre, well away from the edges, so it must be
        // full white at any of the scales.
        EXPECT_TRUE(near_rgb(s.target.pixel(kWidth / 2 + 20, kHeight / 2), {255, 255, 255}, 2))
            << "inside the square";
    }
    // Without this, tests that run later in the same process would draw their world at 0.75.
    engine::Renderer::set_world_scale(1);
}

}  // namespace
