#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"

namespace engine {

void ParticleSystem::emit(int count) {
    if (count <= 0) return;
    const WorldPose pose = WorldPose::of(transform());
    // The local direction through the object's axes: mirrored objects emit mirrored.
    const float local = direction * kDegToRad;
    Vec2 axis = pose.axis_x * std::cos(local) + pose.axis_y * std::sin(local);
    const float len = axis.length();
    // Axes scaled to nothing leave no direction to normalise, so the burst falls back to world +x.
    axis = len > 0 ? axis * (1 / len) : Vec2{1, 0};
    const float base = std::atan2(axis.y, axis.x);
    // With a limit of 100 and 90 alive, a burst of 30 sends 10. A limit lowered below the live
    // count gives 0, not a negative number.
    const int room = std::max(0, max_particles - particle_count());
    for (int i = 0; i < std::min(count, room); ++i) {
        // A spread of 30 degrees gives up to 15 either side of the base angle.
        const float a = base + uniform_real(random_, -0.5f, 0.5f) * spread_angle * kDegToRad;
        Particle p;
        p.position = pose.origin;
        p.velocity = Vec2{std::cos(a), std::sin(a)} * start_speed;
        // The floor keeps the age / lifetime division in draw() away from zero.
        p.lifetime = std::max(start_lifetime, 1e-3f);
        p.color = start_color;
        particles_.push_back(p);
    }
}

void ParticleSystem::simulate(float dt) {
    if (dt <= 0) return;
    for (Particle& p : particles_) {
        // Velocity changes first, so the move already uses it: from rest with gravity -10 and dt
        // 0.1, velocity is -1 and the step -0.1.
        p.velocity = p.velocity + gravity * dt;
        p.position = p.position + p.velocity * dt;
        p.age += dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::start() {
    emit(emit_on_start);
}

void ParticleSystem::update() {
    if (particles_.empty()) return;  // nothing to move (most smoke is idle)
    simulate(Engine::get().time().delta_time);
}

void ParticleSystem::draw(Painter& painter, const WorldView& view) {
    for (const Particle& p : particles_) {
        const float life = std::clamp(p.age / p.lifetime, 0.f, 1.f);
        const float diameter = (start_size + (end_size - start_size) * life) * view.pixels_per_unit;
        if (diameter < 0.5f) continue;
        // Fading a copy starts from the birth alpha each frame, so the fade does not compound.
        Color c = p.color;
        if (fade_out) c.a *= 1 - life;
        const Vec2 centre = view.to_screen(p.position);
        if (!view.touches(centre, diameter)) continue;
        if (sprite.empty())
            painter.fill_circle(centre, 0.5f * diameter, c);
        else
            painter.draw_image(
                sprite, {centre.x - diameter * 0.5f, centre.y - diameter * 0.5f, diameter, diameter}, c);
    }
}

}  // namespace engine
