/*
 * Converts between world units and frame pixels. Each conversion builds a fresh WorldView from the
 * camera's current position and size, so moving the camera takes effect on the next call.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/platform/screen.h"

namespace engine {

Camera* Camera::main() {
    return Engine::exists() ? find_object_of_type<Camera>() : nullptr;
}

WorldView Camera::view(float width, float height) const {
    WorldView v;
    v.center = transform().position().xy();
    v.width = width;
    v.height = height;
    // A size of 5 on a 720-pixel frame gives 720 / 10 = 72 pixels per unit. The floor keeps a zero
    // or negative size from breaking the division.
    v.pixels_per_unit = height / (2 * std::max(orthographic_size, 1e-4f));
    return v;
}

Vec2 Camera::world_to_screen(Vec2 world, float width, float height) const {
    return view(width, height).to_screen(world);
}
Vec2 Camera::world_to_screen(Vec2 world) const {
    return world_to_screen(world, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

Vec3 Camera::screen_to_world(Vec2 pixels, float width, float height, float depth) const {
    const Vec2 w = view(width, height).to_world(pixels);
    return {w.x, w.y, depth};
}
Vec3 Camera::screen_to_world(Vec2 pixels, float depth) const {
    return screen_to_world(pixels, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()),
                           depth);
}

}  // namespace engine
