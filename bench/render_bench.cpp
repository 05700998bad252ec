// Rendering one 1280 × 720 frame with SDL's software renderer (the headless screenshot path): a street
// of sprites (SVG art, tinted, some mirrored or turned), solid shapes and a smoke burst, plus a HUD of
// rounded panels and text drawn as an overlay.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/frame_signature.h"
#include "engine/render/offscreen_target.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/shape_renderer.h"
#include "engine/render/sprite_renderer.h"

namespace {

using engine::Color;
using engine::Vec2;

struct StreetLayout {
    int sprites = 0;
    int shapes = 0;
    int particles = 0;
    bool hud = false;
    bool tinted = true;
    int rotate_every = 0;  ///< every n-th sprite is turned a little (0: none)
    int mirror_every = 4;  ///< every n-th sprite is mirrored like traffic (0: none)
};

struct Street {
    engine::Engine engine;
    engine::OffscreenTarget target{1280, 720};

    explicit Street(const StreetLayout& layout) {
        engine::Log::set_echo(false);
        engine.scenes().register_scene("bench", 0, [](engine::Scene&) {});
        engine.scenes().load_scene("bench");
        engine.frame(1.f / 60.f);
        engine::Scene& scene = *engine.scenes().active_scene();
        auto* cam = scene.create_object("Main Camera");
        cam->transform().set_position({0, 0, -10});
        cam->add_component<engine::Camera>()->orthographic_size = 6;

        for (int i = 0; i < layout.sprites; ++i) {
            auto* obj = scene.create_object("car");
            obj->transform().set_position({-9.f + static_cast<float>(i % 10) * 2,
                                           -4.f + static_cast<float>(i / 10 % 8), static_cast<float>(i % 5)});
            if (layout.rotate_every && i % layout.rotate_every == 0)
                obj->transform().set_rotation(3.f + static_cast<float>(i % 7));
            if (layout.mirror_every && i % layout.mirror_every == 0)
                obj->transform().set_local_scale({-0.85f, 0.85f, 1});
            auto* sr = obj->add_component<engine::SpriteRenderer>(
                i % 3 ? "test/car.svg" : "test/two_tone.svg", Vec2{3, 0.9f});
            if (layout.tinted)
                sr->color = {1.f - static_cast<float>(i % 5) * 0.15f, 0.4f + static_cast<float>(i % 3) * 0.2f,
                             0.8f, 1};
            sr->sorting_order = i % 3;
        }
        for (int i = 0; i < layout.shapes; ++i) {
            auto* obj = scene.create_object("shape");
            const int column = i % 20, row = i / 20;
            obj->transform().set_position(
                {-10.f + static_cast<float>(column), -5.f + static_cast<float>(row), 6});
            obj->transform().set_rotation(static_cast<float>(i * 11 % 90));
            const auto kind = i % 3 == 0 ? engine::ShapeKind::Circle : engine::ShapeKind::Rect;
            obj->add_component<engine::ShapeRenderer>(kind, Vec2{0.8f, 0.5f}, Color{0.2f, 0.3f, 0.5f, 0.8f});
        }
        if (layout.particles > 0) {
            auto* obj = scene.create_object("smoke");
            auto* ps = obj->add_component<engine::ParticleSystem>();
            ps->max_particles = layout.particles;
            ps->start_lifetime = 100;
            ps->start_speed = 3;
            ps->spread_angle = 360;
            ps->start_size = 0.5f;
            ps->end_size = 0.5f;
            ps->emit(layout.particles);
            ps->simulate(0.5f);
        }
        if (layout.hud)
            engine::Renderer::get().add_overlay([](engine::Painter& p) {
                engine::FontStyle font;
                for (int i = 0; i < 6; ++i) {
                    const engine::RectF r{48.f + static_cast<float>(i) * 200, 620, 180, 80};
                    p.fill_rounded_rect(r, 18, {1, 59 / 255.f, 171 / 255.f, 1});
                    p.draw_text("BUTTON " + std::to_string(i), {r.x + 12, r.y + 20}, font, {1, 1, 1, 1});
                }
            });
        frame();  // warm the texture and text caches
    }

    void frame() { target.render(engine::Renderer::get()); }
    /// The walk a window makes first to tell whether the frame changed (nothing drawn).
    uint64_t signature() {
        engine::FrameSignature s(target.painter());
        engine::Renderer::get().render(s);
        return s.digest();
    }
};

void run(benchmark::State& state, const StreetLayout& layout) {
    Street street(layout);
    for (auto _ : state) street.frame();
    state.counters["items"] = layout.sprites + layout.shapes + layout.particles;
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// A busy race frame: 150 painted sprites (one in eight turned, one in four mirrored), 100 shapes, a
// 50-particle burst and a HUD of six buttons with text.
void BM_Frame300Mixed(benchmark::State& state) {
    run(state, {.sprites = 150, .shapes = 100, .particles = 50, .hud = true, .rotate_every = 8});
}
void BM_Frame300SpritesPlain(benchmark::State& state) {
    run(state, {.sprites = 300, .tinted = false, .mirror_every = 0});
}
void BM_Frame300SpritesTinted(benchmark::State& state) {
    run(state, {.sprites = 300, .mirror_every = 0});
}
void BM_Frame300SpritesTurned(benchmark::State& state) {
    run(state, {.sprites = 300, .tinted = false, .rotate_every = 1, .mirror_every = 0});
}
void BM_Frame300Shapes(benchmark::State& state) {
    run(state, {.shapes = 300});
}
void BM_FrameEmpty(benchmark::State& state) {
    run(state, {});
}

}  // namespace

// The same busy frame walked through the frame signature only: what a window pays on top of drawing
// a changing frame, and all it pays for a still one.
void BM_Frame300MixedSignature(benchmark::State& state) {
    Street street({.sprites = 150, .shapes = 100, .particles = 50, .hud = true, .rotate_every = 8});
    for (auto _ : state) benchmark::DoNotOptimize(street.signature());
}

BENCHMARK(BM_Frame300MixedSignature)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame300Mixed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame300SpritesPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame300SpritesTinted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame300SpritesTurned)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame300Shapes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameEmpty)->Unit(benchmark::kMillisecond);
