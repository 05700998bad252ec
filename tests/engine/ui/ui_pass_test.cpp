/*
 * Builds small widget trees, draws them with draw_ui() into a RecordingPainter and checks the
 * colours, opacity, rectangles and clips it was given. The recorder keeps calls in the order they
 * arrive, so a later call stands for something drawn on top. Frames are run only where a test
 * depends on a press, or on a canvas that has changed its parent or sort order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "ui_test_support.h"

using namespace engine;
using ui_test::RecordingPainter;
using ui_test::UiWorld;

namespace {

constexpr Color kAccent = rgb(0xFF3BAB);

Color drawn_colour_of_first(const RecordingPainter& p, const std::string& kind) {
    const auto calls = p.of_kind(kind);
    // With no such call the result is -1 in each channel, which no expected colour has, so the
    // checks fail instead of reading the front of an empty vector.
    return calls.empty() ? Color{-1, -1, -1, -1} : calls.front().color;
}

TEST(UiDraw, ControlStatesShowInTheirColours) {
    struct Case {
        const char* what;
        bool interactable;
        bool group_interactable;
        bool pressed;
        Color expected;
    };
    const std::vector<Case> cases = {
        {"normal", true, true, false, kAccent},
        {"pressed darkens by 20 %",
         true,
         true,
         true,
         {kAccent.r * 0.8f, kAccent.g * 0.8f, kAccent.b * 0.8f, 1}},
        {"not interactable at 40 % opacity", false, true, false, {kAccent.r, kAccent.g, kAccent.b, 0.4f}},
        {"in a locked group at 40 % opacity", true, false, false, {kAccent.r, kAccent.g, kAccent.b, 0.4f}},
    };
    for (const Case& c : cases) {
        // A new world for each case keeps a held press or a locked group from reaching the next
        // one.
        UiWorld w;
        GameObject* group = w.rect(nullptr, "Group", 0, 0, 1920, 1080);
        group->add_component<CanvasGroup>()->interactable = c.group_interactable;
        Button* b = w.button(group, "Race", 100, 100);
        b->get_component<Image>()->color = kAccent;
        b->interactable = c.interactable;
        if (c.pressed) {
            // The press lands inside the button (100 to 300 across, 100 to 200 down) and is not
            // released, so the drawing below sees it held.
            w.pointer.press({150, 150});
            w.frame();
        }
        RecordingPainter p;
        draw_ui(p);
        // The group has no Image, so the first filled rect is the button's own.
        const Color got = drawn_colour_of_first(p, "rect");
        EXPECT_NEAR(got.r, c.expected.r, 1e-5) << c.what;
        EXPECT_NEAR(got.g, c.expected.g, 1e-5) << c.what;
        EXPECT_NEAR(got.a, c.expected.a, 1e-5) << c.what;
    }
}

TEST(UiDraw, GroupAlphaMultipliesChildrenAndHiddenObjectsDrawNothing) {
    UiWorld w;
    GameObject* badge = w.rect(nullptr, "Badge", 0, 0, 400, 100);
    badge->add_component<CanvasGroup>()->alpha = 0.5f;
    GameObject* inner = w.rect(badge, "Inner", 0, 0, 400, 100);
    inner->add_component<CanvasGroup>()->alpha = 0.5f;
    inner->add_component<Image>()->color = {1, 1, 1, 0.8f};
    w.panel(nullptr, "Hidden", 0, 0, 100, 100)->game_object().set_active(false);
    RecordingPainter p;
    draw_ui(p);
    ASSERT_EQ(p.of_kind("rect").size(), 1u);
    // Alphas multiply down the tree: 0.5 × 0.5 from the groups, times the image's own 0.8, is 0.2.
    EXPECT_FLOAT_EQ(p.of_kind("rect")[0].color.a, 0.2f);
}

TEST(UiDraw, CanvasScalesToTheOutputAndSortOrderStacksCanvases) {
    UiWorld w(1280, 720);
    GameObject* hud = w.t.scene().create_object("Hud");
    hud->add_component<Canvas>()->set_sort_order(2);
    w.panel(hud, "Top", 0, 0, 300, 150)->color = {0, 1, 0, 1};
    w.panel(nullptr, "Bottom", 300, 150, 300, 150)->color = {1, 0, 0, 1};
    RecordingPainter p(1280, 720);
    draw_ui(p);
    const auto rects = p.of_kind("rect");
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0].color, (Color{1, 0, 0, 1}));  // the lower sort order first
    // Painter calls are in output pixels: the scale is 1280 / 1920 = 2/3, so 300 units become 200.
    EXPECT_FLOAT_EQ(rects[0].rect.x, 200);
    EXPECT_FLOAT_EQ(rects[0].rect.w, 200);
    EXPECT_EQ(rects[1].color, (Color{0, 1, 0, 1}));
}

TEST(UiDraw, ACanvasMovedIntoAnotherDrawsOnceWithItAndOnItsOwnWhenMovedOut) {
    UiWorld w;
    GameObject* hud = w.t.scene().create_object("Hud");
    hud->add_component<Canvas>()->set_sort_order(2);
    w.panel(hud, "Badge", 0, 0, 300, 150)->color = {0, 1, 0, 1};
    w.panel(nullptr, "Back", 300, 150, 300, 150)->color = {1, 0, 0, 1};
    struct Case {
        const char* what;
        GameObject* parent;
        std::vector<Color> drawn;  // bottom first
    };
    const Color green{0, 1, 0, 1}, red{1, 0, 0, 1};
    // Each case after frames at the previous shape, so nothing answers from an earlier frame.
    for (const Case& k :
         std::vector<Case>{{"a root canvas of its own", nullptr, {red, green}},
                           {"inside the main canvas, after the back panel", w.canvas_object, {red, green}},
                           {"out again, on top by its order", nullptr, {red, green}}}) {
        SCOPED_TRACE(k.what);
        hud->transform().set_parent(k.parent ? &k.parent->transform() : nullptr);
        w.frame(2);
        RecordingPainter p;
        draw_ui(p);
        std::vector<Color> drawn;
        for (const auto& call : p.of_kind("rect")) drawn.push_back(call.color);
        // The expected list is the same in all three cases; a canvas drawn both as a root and as a
        // child would add a third colour. Inside the main canvas, green comes last because its
        // object was added after the back panel.
        EXPECT_EQ(drawn, k.drawn);
    }
    // An order below the main canvas's turns the result round, which the order of 2 could not
    // show.
    hud->get_component<Canvas>()->set_sort_order(-1);
    w.frame();
    RecordingPainter p;
    draw_ui(p);
    const auto rects = p.of_kind("rect");
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0].color, green) << "a root canvas again: its own order puts it below";
}

TEST(UiDraw, FillAmountClipsABarAndMasksClipChildren) {
    UiWorld w;
    Image* bar = w.panel(nullptr, "NitroBar", 100, 100, 400, 40);
    // A partly filled image is drawn through a clip of the filled part: 400 × 0.25 = 100 wide,
    // starting at the left edge.
    bar->fill_amount = 0.25f;
    Image* tank = w.panel(nullptr, "Tank", 600, 100, 40, 400);
    tank->fill_method = FillMethod::Vertical;
    // Vertical fill rises from the bottom: 400 × 0.5 = 200 high, so the clip starts at 100 + 200 =
    // 300.
    tank->fill_amount = 0.5f;
    RecordingPainter p;
    draw_ui(p);
    const auto clips = p.of_kind("clip");
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_FLOAT_EQ(clips[0].rect.w, 100);  // the left quarter
    EXPECT_FLOAT_EQ(clips[1].rect.y, 300);  // the bottom half
    EXPECT_FLOAT_EQ(clips[1].rect.h, 200);
    // Each clip has to be popped, or it would go on cutting whatever is drawn next.
    EXPECT_EQ(p.of_kind("unclip").size(), 2u);
}

TEST(UiDraw, SvgImagesTurnWithTheirRect) {
    UiWorld w;
    GameObject* needle = w.rect(nullptr, "rpm_pointer", 900, 500, 200, 20);
    // rect() pins the top-left corner; with the pivot moved to the middle, (900, 500) becomes the
    // needle's centre, and it turns about that point.
    needle->get_component<RectTransform>()->pivot = {0.5f, 0.5f};
    needle->get_component<RectTransform>()->set_rotation(30);
    needle->add_component<Image>()->sprite = "ui/needle.svg";
    RecordingPainter p;
    draw_ui(p);
    const auto images = p.of_kind("image");
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].text, "ui/needle.svg");
    EXPECT_NEAR(images[0].size, -30, 1e-3);  // the painter turns clockwise
    EXPECT_NEAR(images[0].rect.x + images[0].rect.w / 2, 900, 1e-3);
    // The painter gets the unturned rect and the angle separately. A box around the turned needle
    // would be about 183 wide, not 200.
    EXPECT_NEAR(images[0].rect.w, 200, 1e-3);
}

}  // namespace
