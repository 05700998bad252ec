#include "game/car/neon_glow.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"

namespace game {

void NeonGlow::late_update() {
    if (const uint64_t version = engine::Engine::get().structure_version(); version != looked_up_at_) {
        looked_up_at_ = version;
        glow_ = get_component<engine::SpriteRenderer>();
        engine::Transform* up = transform().parent();
        shadow_ = up ? up->game_object().get_component<engine::SpriteRenderer>() : nullptr;
    }
    engine::SpriteRenderer* glow = glow_.get();
    engine::SpriteRenderer* shadow = shadow_.get();
    if (!glow || !shadow) return;
    const engine::Color neon = shadow->color;
    const float brightness = std::max({neon.r, neon.g, neon.b});
    // A light's core washes toward white; the colour stays in the fringe.
    auto lift = [](float c) { return c + (1 - c) * 0.25f; };
    glow->color = {lift(neon.r), lift(neon.g), lift(neon.b), strength * brightness};
    glow->visible = brightness > 0.02f;
}

}  // namespace game
