/*
 * Gives a render test a scene to fill with sprites and shapes and then read back pixel by pixel.
 * RenderScene owns the engine, the offscreen target and the camera; world_pixel() draws the scene
 * anew and returns the colour at a world point, so changes made between two reads show up.
 * near_rgb() then compares that colour with whole values from 0 to 255.
 */
#pragma once
// Shared set-up for the render tests: an engine with a camera looking at the origin and an offscreen
// frame of 1280 × 720, so world units map to 72 pixels (orthographic size 5) about the frame centre.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/camera.h"
#include "engine/render/offscreen_target.h"
#include "engine/render/renderer.h"
#include "engine/render/shape_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "support/test_engine.h"

namespace render_testing {

constexpr int kWidth = 1280, kHeight = 720;
// Holds only while the camera keeps an orthographic size of 5; a test that changes it has to work
// out its own scale.
constexpr float kPixelsPerUnit = 72;  // 720 / (2 × 5)

struct Rgb {
    int r, g, b;
};

inline Rgb rgb(engine::Color c) {
    return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
            static_cast<int>(std::lround(c.b * 255))};
}

// The tolerance applies to each channel separately and leaves room for rounding: 0.5 is 127.5,
// which becomes 128. Alpha is not compared.
inline ::testing::AssertionResult near_rgb(engine::Color actual, Rgb want, int tolerance = 3) {
    const Rgb got = rgb(actual);
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel is (" << got.r << ", " << got.g << ", " << got.b
                                         << "), want (" << want.r << ", " << want.g << ", " << want.b << ")";
}

struct RenderScene {
    // Declared first so that the engine is built before the target and outlives it. The member
    // shares its name with the namespace, but a name before :: cannot mean a variable, so
    // engine::Camera still resolves.
    testing_support::TestEngine engine;
    engine::OffscreenTarget target{kWidth, kHeight};
    engine::Camera* camera = nullptr;

    RenderScene() {
        auto* cam = engine.scene().create_object("Main Camera");
        cam->transform().set_position({0, 0, -10});
        camera = cam->add_component<engine::Camera>();
        camera->background_color = {0, 0, 0, 1};
    }

    engine::SpriteRenderer* sprite(const std::string& name, const std::string& asset, engine::Vec2 size,
                                   engine::Vec3 position = {}) {
        auto* obj = engine.scene().create_object(name);
        obj->transform().set_position(position);
        return obj->add_component<engine::SpriteRenderer>(asset, size);
    }

    engine::ShapeRenderer* rect(const std::string& name, engine::Vec2 size, engine::Color color,
                                engine::Vec3 position = {}) {
        auto* obj = engine.scene().create_object(name);
        obj->transform().set_position(position);
        return obj->add_component<engine::ShapeRenderer>(engine::ShapeKind::Rect, size, color);
    }

    /// Draws the current frame and reads the pixel at a world point.
    engine::Color world_pixel(engine::Vec2 world) {
        target.render(engine::Renderer::get());
        // The cast picks the pixel that contains the point. With the default camera, points should
        // stay within about ±8.8 in x and ±5 in y to land on the frame.
        const engine::Vec2 px = camera->world_to_screen(world, kWidth, kHeight);
        return target.pixel(static_cast<int>(px.x), static_cast<int>(px.y));
    }
};

}  // namespace render_testing
