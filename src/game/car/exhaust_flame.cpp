/*
 * Drives the exhaust sprites from two countdowns: burn() and pop() each refill one and store its
 * colour, and update() lowers both, then derives visibility, size and colour from what is left. A
 * countdown at zero hides its layers, so callers have nothing to switch off. The glow serves both
 * effects, and the backfire takes it over while both run.
 */
#include "game/car/exhaust_flame.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/render/sprite_renderer.h"

namespace game {
namespace {

constexpr float kBurnHold = 0.06f;  // a little over two fixed steps: lit while burn() keeps coming
constexpr float kPopTime = 0.12f;

// A repeating flicker between 0.8 and 1.1, different on each frame.
float flicker(unsigned step) {
    static constexpr float kSteps[] = {1.0f,  0.86f, 1.08f, 0.92f, 1.1f, 0.8f,
                                       0.97f, 1.04f, 0.88f, 1.02f, 0.83f};
    return kSteps[step % (sizeof(kSteps) / sizeof(kSteps[0]))];
}

void show(engine::SpriteRenderer* s, bool on) {
    if (s) s->visible = on;
}

}  // namespace

void ExhaustFlame::burn(engine::Color color) {
    burn_color_ = color;
    burn_left_ = kBurnHold;
}

void ExhaustFlame::pop(engine::Color color) {
    pop_color_ = color;
    pop_left_ = kPopTime;
}

void ExhaustFlame::update() {
    const float dt = engine::time().delta_time;
    burn_left_ = std::max(0.f, burn_left_ - dt);
    pop_left_ = std::max(0.f, pop_left_ - dt);
    ++step_;
    const bool lit = burn_left_ > 0, flash = pop_left_ > 0;
    show(flame.get(), lit);
    show(core.get(), lit);
    show(star.get(), flash);
    show(glow.get(), lit || flash);
    const float k = flicker(step_);
    // The flame grows from its nozzle end, so its centre moves back with its length.
    auto stretch = [&](engine::SpriteRenderer* s, float length, float height) {
        if (!s) return;
        s->size = {length, height};
        // A flame 2.6 long is centred at -1.3, which keeps its front end at the nozzle.
        s->game_object().transform().set_local_position({-length / 2, 0, 0});
    };
    if (lit) {
        // The height flickers far less than the length: at k = 0.8 the length falls to 80% and the
        // height only to 98%.
        stretch(flame.get(), flame_size.x * k, flame_size.y * (0.9f + 0.1f * k));
        stretch(core.get(), flame_size.x * 0.5f * k, flame_size.y * 0.5f);
        if (flame) flame->color = {burn_color_.r, burn_color_.g, burn_color_.b, 0.95f};
        if (core) core->color = {1, 1, 1, 0.9f};
    }
    if (glow && (lit || flash)) {
        const float life = flash ? pop_left_ / kPopTime : 0.f;
        const engine::Color c = flash ? pop_color_ : burn_color_;
        // A pop starts the glow at 2.0 and shrinks it to 1.1, the size a steady burn flickers
        // around.
        const float d = flash ? 1.1f + 0.9f * life : 1.1f * k;
        glow->size = {d * 1.3f, d};
        glow->color = {c.r, c.g, c.b, flash ? 0.85f * life + 0.25f : 0.55f};
    }
    if (star && flash) {
        const float life = pop_left_ / kPopTime;
        // The star grows from 0.5 to 1.0 while its alpha fades from 1 to 0.
        const float d = 0.5f + 0.5f * (1 - life);
        star->size = {d * 1.2f, d};
        star->color = {std::min(1.f, pop_color_.r + 0.3f), std::min(1.f, pop_color_.g + 0.3f),
                       std::min(1.f, pop_color_.b + 0.3f), life};
    }
}

}  // namespace game
