// The frame signature that lets a still window skip drawing: the same frame twice gives the same
// digest, anything that would change a pixel changes it, and what cannot reach the screen does not.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/frame_signature.h"
#include "render_test_support.h"

namespace {

using engine::Color;
using engine::FrameSignature;
using render_testing::RenderScene;

// Feeds drawing into a FrameSignature built over the offscreen target's painter and compares the
// digests that come out. This helper does so for a whole scene, letting the renderer paint into
// the signature between the target's begin() and finish(), while the second test makes the paint
// calls by hand. Digests are compared only with one another and not with fixed values, so the way
// they are computed can change without touching the tests.
uint64_t digest_of(RenderScene& s) {
    s.target.begin();
    FrameSignature signature(s.target.painter());
    engine::Renderer::get().render(signature);
    s.target.finish();
    return signature.digest();
}

TEST(FrameSignature, AStillSceneKeepsItsDigestAndEveryVisibleChangeMovesIt) {
    RenderScene s;
    auto* box = s.rect("box", {2, 1}, {0.8f, 0.2f, 0.2f, 1});
    // Larger than the view and nearer than the box (z -1 against 0), so it lies over the whole
    // picture. At half alpha the box still shows through it.
    auto* fade = s.rect("fade", {30, 30}, {0, 0, 0, 0.5f}, {0, 0, -1});
    const uint64_t still = digest_of(s);
    s.engine.frames(3);
    EXPECT_EQ(digest_of(s), still) << "nothing moved";

    struct Change {
        const char* what;
        std::function<void()> apply, undo;
        bool visible;
    };
    const std::vector<Change> changes = {
        {"a box moved by a fraction of a pixel",
         [&] {
             // 0.004 units × 72 pixels per unit is 0.29 of a pixel, so positions must not be
             // rounded to whole pixels in the digest.
             box->transform().set_position({0.004f, 0, 0});
         },
         [&] {
             box->transform().set_position({0, 0, 0});
         },
         true},
        {"a colour changed by one step of 255",
         [&] {
             // 0.8 is 204 of 255, and this makes it 205.
             box->color = {0.8f + 1 / 255.f, 0.2f, 0.2f, 1};
         },
         [&] {
             box->color = {0.8f, 0.2f, 0.2f, 1};
         },
         true},
        {"a colour changed by less than a step of 255",
         [&] {
             // This makes it 204.1, which still rounds to 204, so the digest must stay the same.
             box->color = {0.8f + 0.1f / 255.f, 0.2f, 0.2f, 1};
         },
         [&] {
             box->color = {0.8f, 0.2f, 0.2f, 1};
         },
         false},
        {"a box hidden", [&] { box->visible = false; }, [&] { box->visible = true; }, true},
        {"a fade that has all but ended (it still decays every frame)", [&] { fade->color.a = 1e-20f; },
         [&] { fade->color.a = 1e-21f; }, false},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.apply();
        const uint64_t changed = digest_of(s);
        c.undo();
        // The comparison is with the undone state and not with the first digest, because the
        // fade's undo leads to a different state from the one at the start.
        const uint64_t undone = digest_of(s);
        if (c.visible) {
            EXPECT_NE(changed, undone);
        } else {
            EXPECT_EQ(changed, undone);
        }
    }
}

TEST(FrameSignature, TheOrderOfDrawingAndTheTextCount) {
    RenderScene s;
    // A new signature for each call, so nothing painted for one digest can leak into the next.
    auto digest = [&](const std::function<void(engine::Painter&)>& draw) {
        FrameSignature signature(s.target.painter());
        draw(signature);
        return signature.digest();
    };
    const engine::FontStyle font;
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    // The rectangles share the area from 5 to 10 on both axes, where the one painted last wins, so
    // swapping them changes real pixels.
    const uint64_t red_then_blue = digest([&](engine::Painter& p) {
        p.fill_rect({0, 0, 10, 10}, red);
        p.fill_rect({5, 5, 10, 10}, blue);
    });
    EXPECT_NE(red_then_blue, digest([&](engine::Painter& p) {
                  p.fill_rect({5, 5, 10, 10}, blue);
                  p.fill_rect({0, 0, 10, 10}, red);
              }));
    EXPECT_NE(digest([&](engine::Painter& p) {
                  p.draw_text("1,000$", {10, 10}, font, red);
              }),
              digest([&](engine::Painter& p) {
                  p.draw_text("1,250$", {10, 10}, font, red);
              }));
    EXPECT_EQ(digest([&](engine::Painter& p) {
                  p.draw_text("GAS", {10, 10}, font, red);
              }),
              digest([&](engine::Painter& p) {
                  p.draw_text("GAS", {10, 10}, font, red);
              }));
}

}  // namespace
