// The still-frame skip on a window of SDL's offscreen video driver (the software renderer): each frame
// the window shows is the frame drawn whole, pixel for pixel, whether it was drawn whole, drawn only
// where it changed, or not drawn at all; and a change to a small part of the picture draws only there.
#include "engine/platform/loop/still_frame_skip.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/window.h"
#include "engine/render/offscreen_target.h"
#include "engine/render/renderer.h"
#include "engine/render/sdl_painter.h"
#include "support/test_engine.h"

namespace {

using engine::Color;
using engine::Painter;
using engine::RectF;

constexpr int kW = 320, kH = 200;

// Frame `k` of a picture.
using Picture = std::function<void(Painter&, int k)>;

void backdrop(Painter& p) {
    p.fill_rect({0, 0, kW, kH}, {0.1f, 0.1f, 0.3f, 1});
    for (int i = 0; i < 8; ++i) p.fill_circle({20.f + 40.f * i, 60}, 18, {0.9f, 0.5f, 0.1f, 0.6f});
}

std::vector<uint32_t> window_pixels(SDL_Renderer* r) {
    std::vector<uint32_t> px(kW * kH);
    SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), kW * 4);
    for (uint32_t& v : px) v &= 0xFFFFFFu;  // the colour: the window has no alpha of its own
    return px;
}

std::vector<uint32_t> whole_frame(engine::OffscreenTarget& target, engine::Renderer& renderer) {
    target.render(renderer);
    std::vector<uint32_t> px(kW * kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const Color c = target.pixel(x, y);
            px[y * kW + x] = static_cast<uint32_t>(std::lround(c.r * 255)) << 16 |
                             static_cast<uint32_t>(std::lround(c.g * 255)) << 8 |
                             static_cast<uint32_t>(std::lround(c.b * 255));
        }
    return px;
}

TEST(StillFrameSkip, TheWindowShowsEachFrameAsIfDrawnWholeAndSmallChangesDrawOnlyThere) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    struct Case {
        const char* name;
        Picture picture;
        bool small;  // each change touches a small part of the frame
    };
    const std::vector<Case> cases = {
        {"a bar that grows and its figure",
         [](Painter& p, int k) {
             backdrop(p);
             p.fill_rounded_rect({40, 150, 240, 16}, 8, {0.3f, 0.3f, 0.3f, 1});
             p.fill_rounded_rect({40, 150, 8.f + 11.5f * static_cast<float>(k), 16}, 8,
                                 {0.9f, 0.1f, 0.2f, 1});
             p.draw_text(std::to_string(5 * k) + "%", {140, 168}, {"", 20}, {1, 1, 1, 1});
         },
         true},
        {"a shape that moves over others, clipped, then stops",
         [](Painter& p, int k) {
             backdrop(p);
             p.push_clip({30, 20, 200, 120});
             const float x = 10.f + 9.3f * static_cast<float>(std::min(k, 12));
             p.fill_circle({x, 70}, 25.5f, {0.2f, 0.9f, 0.4f, 0.8f});
             p.pop_clip();
             p.fill_rect({250, 10, 60, 30}, {1, 1, 1, 1});
         },
         true},
        {"a label that comes and goes, and a clip that moves",
         [](Painter& p, int k) {
             backdrop(p);
             if (k % 3 != 0) p.draw_text("GO", {100.f + static_cast<float>(k), 100}, {"", 30}, {1, 1, 0, 1});
             p.push_clip({static_cast<float>(5 * k), 120, 50, 50});
             p.fill_rect({0, 100, kW, 100}, {0.5f, 1, 1, 0.5f});
             p.pop_clip();
         },
         true},
        {"everything moves",
         [](Painter& p, int k) {
             p.fill_rect({0, 0, kW, kH}, {0.05f * static_cast<float>(k % 10), 0.2f, 0.2f, 1});
             backdrop(p);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TestEngine t;
        engine::WindowSettings settings;
        settings.width = kW;
        settings.height = kH;
        settings.high_dpi = false;
        engine::Window window(settings);
        engine::SdlPainter painter(window.sdl_renderer());
        engine::StillFrameSkip skip(window.sdl_renderer());
        engine::OffscreenTarget reference(kW, kH);
        engine::Renderer& renderer = engine::Renderer::get();
        int k = 0;
        renderer.add_overlay([&](Painter& p) { c.picture(p, k); });
        int partial = 0, drawn = 0;
        for (k = 0; k < 20; ++k) {
            SCOPED_TRACE(k);
            if (skip.draw(renderer, painter, window)) {
                ++drawn;
                window.present();
            }
            const RectF part = skip.last_drawn();
            if (part.w > 0 && part.w * part.h < 0.25f * kW * kH) ++partial;
            ASSERT_EQ(window_pixels(window.sdl_renderer()), whole_frame(reference, renderer));
        }
        EXPECT_GT(drawn, 10);
        if (c.small)
            EXPECT_GE(partial, 10);
        else
            EXPECT_EQ(partial, 0);
    }
}

}  // namespace
