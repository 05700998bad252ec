// SpriteMask: the renderables below a mask show only where the mask art is opaque, whatever they are
// (sprites, shapes), and the mask follows its object's turn; clips that meet in nothing clip everything.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/render/sprite_mask.h"
#include "render_test_support.h"
#include "support/temp_dir.h"

namespace {

using engine::Color;
using render_testing::near_rgb;
using render_testing::RenderScene;

// Opaque on its left half only, written into the test's own folder.
std::string left_half_mask(const testing_support::TempDir& dir) {
    std::string path = dir.file("left_half_mask.svg");
    std::ofstream(path) << "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
                           "<rect x='0' y='0' width='50' height='100' fill='#ffffff'/></svg>";
    return path;
}

struct MaskedScene : RenderScene {
    testing_support::TempDir art{"redline-mask"};
    engine::GameObject* mask_obj = nullptr;
    MaskedScene(float turn) {
        mask_obj = engine.scene().create_object("mask");
        mask_obj->transform().set_rotation(turn);
        mask_obj->add_component<engine::SpriteMask>(left_half_mask(art), engine::Vec2{2, 2});
    }
    void sticker(const std::string& name, engine::Vec2 size, Color color, engine::Vec3 at, bool shape) {
        engine::GameObject* obj = mask_obj->create_child(name);
        obj->transform().set_position(at);
        if (shape)
            obj->add_component<engine::ShapeRenderer>(engine::ShapeKind::Rect, size, color);
        else
            obj->add_component<engine::SpriteRenderer>("test/white_square.svg", size)->color = color;
    }
};

TEST(SpriteMask, ChildrenShowOnlyWhereTheMaskIsOpaque) {
    struct Case {
        const char* name;
        float turn;
        bool shape;
        float inside_x, outside_x;  // world x of a point inside and one outside the opaque half
    };
    const std::vector<Case> cases = {
        {"sprite, mask upright", 0, false, -0.5f, 0.5f},
        {"shape, mask upright", 0, true, -0.5f, 0.5f},
        {"sprite, mask turned half round", 180, false, 0.5f, -0.5f},
    };
    for (const Case& c : cases) {
        MaskedScene s(c.turn);
        // Wider than the mask: it sticks out of the mask's own rect too.
        s.sticker("sticker", {4, 1}, {1, 0, 0, 1}, {0, 0, 0}, c.shape);
        EXPECT_TRUE(near_rgb(s.world_pixel({c.inside_x, 0}), {255, 0, 0})) << c.name;
        EXPECT_TRUE(near_rgb(s.world_pixel({c.outside_x, 0}), {0, 0, 0})) << c.name;
        EXPECT_TRUE(near_rgb(s.world_pixel({1.6f, 0}), {0, 0, 0})) << c.name << ": beyond the mask's rect";
        EXPECT_TRUE(near_rgb(s.world_pixel({-1.6f, 0}), {0, 0, 0})) << c.name << ": beyond the mask's rect";
    }
}

TEST(SpriteMask, TheMaskedGroupDrawsOverWhatIsBehindAndLeavesTheRestOfTheFrame) {
    MaskedScene s(0);
    s.rect("behind", {6, 2}, {0, 0, 1, 1}, {0, 0, 1});
    s.sticker("sticker", {4, 1}, {1, 0, 0, 1}, {0, 0, 0}, false);
    s.sprite("unmasked", "test/white_square.svg", {1, 1}, {3, 0, 0})->color = {0, 1, 0, 1};
    EXPECT_TRUE(near_rgb(s.world_pixel({-0.5f, 0}), {255, 0, 0}));
    EXPECT_TRUE(near_rgb(s.world_pixel({0.5f, 0}), {0, 0, 255}));  // clipped away: the blue behind shows
    EXPECT_TRUE(near_rgb(s.world_pixel({3, 0}), {0, 255, 0}));     // not under the mask: drawn as usual
}

// The layer's drawing is kept to the mask's turned rect on screen: a mask turned 45 degrees still
// shows its corners, and what a layer drew where the mask stood in an earlier frame never comes back.
TEST(SpriteMask, TheLayerCoversTheTurnedMaskAndForgetsWhereItWas) {
    testing_support::TempDir art{"redline-mask-whole"};
    const std::string whole = art.file("whole_mask.svg");
    std::ofstream(whole) << "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
                            "<rect x='0' y='0' width='100' height='100' fill='#ffffff'/></svg>";
    RenderScene s;
    engine::GameObject* mask_obj = s.engine.scene().create_object("mask");
    mask_obj->transform().set_rotation(45);
    mask_obj->add_component<engine::SpriteMask>(whole, engine::Vec2{2, 2});
    mask_obj->create_child("sticker")->add_component<engine::ShapeRenderer>(
        engine::ShapeKind::Rect, engine::Vec2{6, 6}, Color{1, 0, 0, 1});
    // The turned square reaches 1.41 up and down: its tips lie outside the unturned 2 x 2 rect.
    EXPECT_TRUE(near_rgb(s.world_pixel({0, 1.3f}), {255, 0, 0})) << "top corner of the turned mask";
    EXPECT_TRUE(near_rgb(s.world_pixel({0, -1.3f}), {255, 0, 0})) << "bottom corner of the turned mask";
    EXPECT_TRUE(near_rgb(s.world_pixel({0.9f, 0.9f}), {0, 0, 0})) << "outside the turned square";
    mask_obj->transform().set_position({3, 0, 0});
    EXPECT_TRUE(near_rgb(s.world_pixel({0, 0}), {0, 0, 0})) << "the layer's pixels of the last frame";
    EXPECT_TRUE(near_rgb(s.world_pixel({3, 1.3f}), {255, 0, 0}));
}

TEST(SpriteMask, AMaskWithoutArtDrawsItsChildrenUnclipped) {
    MaskedScene s(0);
    s.mask_obj->get_component<engine::SpriteMask>()->sprite.clear();
    s.sticker("sticker", {4, 1}, {1, 0, 0, 1}, {0, 0, 0}, false);
    EXPECT_TRUE(near_rgb(s.world_pixel({1.6f, 0}), {255, 0, 0}));
}

}  // namespace

namespace {

// A scrolled row whose entry lies just past the row's clip: the two clips meet at a fractional edge and
// their intersection is empty, so nothing of the entry may show (not even a one-pixel sliver).
TEST(PainterClip, ClipsMeetingAtAFractionalEdgeDrawNothing) {
    engine::OffscreenTarget target{320, 200};
    target.begin();
    engine::SdlPainter& p = target.painter();
    p.fill_rect({0, 0, 320, 200}, {0, 0, 0, 1});
    p.push_clip({0, 0, 100.6f, 200});
    p.push_clip({100.6f, 0, 80, 200});
    p.fill_rect({0, 0, 320, 200}, {1, 0, 0, 1});
    p.pop_clip();
    p.pop_clip();
    target.finish();
    for (int x : {99, 100, 101, 150})
        EXPECT_TRUE(render_testing::near_rgb(target.pixel(x, 100), {0, 0, 0})) << "x " << x;
}

}  // namespace
