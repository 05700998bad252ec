#include "game/race/parallax_strip.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

namespace game {
namespace {
constexpr float kSeamOverlap = 0.02f;  // world units
}

float camera_half_width() {
    const engine::Camera* cam = engine::Camera::main();
    const int h = engine::Screen::height();
    if (!cam || h <= 0) return 0;
    return cam->orthographic_size * static_cast<float>(engine::Screen::width()) / static_cast<float>(h);
}

void ParallaxStrip::late_update() {
    const engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    // A tile of margin on each side covers the zoom-out that lands after this frame's placement.
    place_tiles(cam->transform().position().x, camera_half_width() + tile_size.x);
}

void ParallaxStrip::place_tiles(float camera_x, float half_width) {
    const float w = tile_size.x;
    if (w <= 0) return;
    // The tiling's origin moves with the camera by (1 - scroll): on the screen it shifts by -x * scroll.
    const float origin = camera_x * (1 - scroll);
    const float first = std::floor((camera_x - half_width - origin) / w);
    const float last = std::floor((camera_x + half_width - origin) / w);
    const float strip_x = transform().position().x;
    size_t n = 0;
    for (float k = first; k <= last; ++k, ++n) {
        engine::SpriteRenderer* s = tile(n);
        s->transform().set_local_position({origin + (k + 0.5f) * w - strip_x, tile_center_y, 0});
        s->visible = true;
    }
    for (size_t i = n; i < tiles_.size(); ++i)
        if (tiles_[i]) tiles_[i]->visible = false;
    shown_ = n;
}

std::vector<float> ParallaxStrip::tile_centers() const {
    std::vector<float> out;
    for (size_t i = 0; i < shown_ && i < tiles_.size(); ++i)
        if (tiles_[i]) out.push_back(tiles_[i]->transform().position().x);
    return out;
}

engine::SpriteRenderer* ParallaxStrip::tile(size_t index) {
    while (tiles_.size() <= index) {
        engine::GameObject* obj = game_object().create_child("tile " + std::to_string(tiles_.size()));
        // A hair wider than the spacing, so no seam shows where tiles meet at fractional pixels.
        auto* s = obj->add_component<engine::SpriteRenderer>(
            art, engine::Vec2{tile_size.x + kSeamOverlap, tile_size.y});
        s->color = color;
        tiles_.emplace_back(s);
    }
    return tiles_[index].get();
}

}  // namespace game
