/*
 * Checks how a RectTransform turns anchors, pivot, position and size delta into a rectangle, and
 * how reference units scale to output pixels. Worked cases run in a UiWorld built for a given
 * screen size, because the canvas scale follows from that size. screen_rect() answers in reference
 * units and output_rect() in output pixels, both with y growing downwards.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "ui_test_support.h"

using namespace engine;

namespace {

void expect_rect(RectF got, RectF want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3) << what;
    EXPECT_NEAR(got.w, want.w, 1e-3) << what;
    EXPECT_NEAR(got.h, want.h, 1e-3) << what;
}

struct Placement {
    const char* what;
    // Size is the anchor span times the parent's size, plus size_delta. The pivot point sits at
    // the anchor plus position, and the rect's corner is that point minus pivot × size. Bottom
    // right at 1920: 1920 - 48 - 300 = 1572. Stretched across: the width is 1920 - 96 = 1824 and
    // the corner is 960 - 912 = 48.
    Vec2 anchor_min, anchor_max, pivot, position, size_delta;
    RectF at_1920x1080;  // canvas 1920 × 1080 reference units
    RectF at_2400x1080;  // a wider output at the same height: canvas 2400 × 1080
};

TEST(UiRectTransform, AnchorsAndPivotPlaceTheRectAtTwoOutputSizes) {
    const std::vector<Placement> cases = {
        {"pinned top left",
         {0, 0},
         {0, 0},
         {0, 0},
         {48, 48},
         {300, 120},
         {48, 48, 300, 120},
         {48, 48, 300, 120}},
        {"pinned bottom right, pivot at its corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {-48, -48},
         {300, 120},
         {1572, 912, 300, 120},
         {2052, 912, 300, 120}},
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {400, 200},
         {760, 440, 400, 200},
         {1000, 440, 400, 200}},
        {"centre pivot moved by the anchored position",
         {0.5f, 0},
         {0.5f, 0},
         {0.5f, 0},
         {100, 150},
         {420, 110},
         {850, 150, 420, 110},
         {1090, 150, 420, 110}},
        {"stretched across with margins",
         {0, 0},
         {1, 0},
         {0.5f, 0},
         {0, 10},
         {-96, 80},
         {48, 10, 1824, 80},
         {48, 10, 2304, 80}},
        {"stretched over everything",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {0, 0},
         {0, 0, 1920, 1080},
         {0, 0, 2400, 1080}},
    };
    for (const Vec2 output : {Vec2{1920, 1080}, Vec2{2400, 1080}}) {
        ui_test::UiWorld w(static_cast<int>(output.x), static_cast<int>(output.y));
        for (const Placement& c : cases) {
            GameObject* obj = w.canvas_object->create_child(c.what);
            auto* rt = obj->add_component<RectTransform>();
            rt->anchor_min = c.anchor_min;
            rt->anchor_max = c.anchor_max;
            rt->pivot = c.pivot;
            rt->anchored_position = c.position;
            rt->size_delta = c.size_delta;
            // No frame runs between setting the fields and reading the rect, so screen_rect() has
            // to answer from the current values.
            expect_rect(rt->screen_rect(), output.x == 1920 ? c.at_1920x1080 : c.at_2400x1080, c.what);
        }
    }
}

TEST(UiRectTransform, FitScaleKeepsTheReferenceAreaOnScreen) {
    struct Case {
        Vec2 output;
        float scale;
        Vec2 canvas;
    };
    // The scale is the smaller of width / 1920 and height / 1080, and the canvas is the output
    // divided by it. For 1440 × 1080 that is min(0.75, 1) = 0.75, which gives a canvas 1080 / 0.75
    // = 1440 high.
    for (const Case& c : std::vector<Case>{{{1920, 1080}, 1, {1920, 1080}},
                                           {{1280, 720}, 2.f / 3, {1920, 1080}},
                                           {{2400, 1080}, 1, {2400, 1080}},
                                           {{1440, 1080}, 0.75f, {1920, 1440}}}) {
        ui_test::UiWorld w(static_cast<int>(c.output.x), static_cast<int>(c.output.y));
        EXPECT_FLOAT_EQ(Canvas::scale(), c.scale);
        EXPECT_NEAR(Canvas::reference_size().x, c.canvas.x, 1e-2);
        EXPECT_NEAR(Canvas::reference_size().y, c.canvas.y, 1e-2);
    }
}

TEST(UiRectTransform, ChildrenNestAndOutputRectsScale) {
    ui_test::UiWorld w(1280, 720);
    GameObject* panel = w.rect(nullptr, "Panel", 200, 100, 800, 600);
    GameObject* inner = panel->create_child("Inner");
    auto* rt = inner->add_component<RectTransform>();
    // The margins run left, top, right, bottom: the width is 800 - 10 - 30 = 760 and the height
    // 600 - 20 - 40 = 540.
    rt->stretch(10, 20, 30, 40);
    expect_rect(rt->screen_rect(), {210, 120, 760, 540}, "stretched inside the panel");
    // The scale is 1280 / 1920 = 2/3, so x goes from 210 to 140 and the height from 540 to 360.
    expect_rect(rt->output_rect(), {140, 80, 760 * 2.f / 3, 360}, "in output pixels");
    // An object without a rect passes its parent's through.
    GameObject* plain = panel->create_child("Group");
    GameObject* leaf = plain->create_child("Leaf");
    auto* leaf_rt = leaf->add_component<RectTransform>();
    leaf_rt->stretch();
    expect_rect(leaf_rt->screen_rect(), {200, 100, 800, 600}, "through a plain object");
    // Scale and rotation come from the transform, about the pivot.
    panel->transform().set_local_scale({0.5f, 0.5f, 1});
    // The panel's corner stays at (200, 100), while the inner offset (10, 20) halves to (5, 10)
    // along with the size.
    expect_rect(rt->screen_rect(), {205, 110, 380, 270}, "scaled about the panel's top-left pivot");
}

}  // namespace
