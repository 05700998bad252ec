#pragma once
// ParticleSystem: a burst emitter. emit(n) sends n particles from the object's world position along
// its local direction (mirrored with the object) within the spread; each flies with gravity, grows or
// shrinks from start_size to end_size and fades to alpha 0 over its lifetime, then is gone. Particles
// live in world space (they stay behind a moving emitter), move in update() on game time (a time scale
// of 0 freezes them) and draw as circles, or as `sprite` when one is set, at the emitter's depth.
// Sizes are world units and ignore the transform's scale.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/renderable.h"

namespace engine {

struct Particle {
    Vec2 position;  ///< world units
    Vec2 velocity;  ///< world units per second
    float age = 0;  ///< seconds
    float lifetime = 1;
    Color color;  ///< the start colour it was born with
};

class ParticleSystem : public Renderable {
  public:
    /// Colour of new particles; alpha fades to 0 over the lifetime when fade_out is set.
    Color start_color;
    bool fade_out = true;
    /// Seconds a particle lives.
    float start_lifetime = 1;
    /// Launch speed in world units per second.
    float start_speed = 2;
    /// Launch direction in degrees counter-clockwise from the object's local +x axis.
    float direction = 90;
    /// Full width in degrees of the cone particles leave in (0: all along `direction`).
    float spread_angle = 30;
    /// Acceleration in world units per second² (world axes; (0, -9.81) falls like the cars).
    Vec2 gravity{0, 0};
    /// Diameter in world units at birth and at the end of life.
    float start_size = 0.3f;
    float end_size = 0.3f;
    /// Emits beyond this count are dropped.
    int max_particles = 100;
    /// Art for each particle (an asset id); empty draws circles.
    std::string sprite;
    /// Particles emitted when the component starts (an effect that bursts once, such as a crash).
    int emit_on_start = 0;

    /// Sends `count` particles now (fewer once max_particles are alive).
    void emit(int count);
    int particle_count() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    void clear() { particles_.clear(); }
    /// Moves and ages the particles by `dt` seconds and drops the dead (update() does this with the
    /// frame's game time).
    void simulate(float dt);

    void start() override;
    void update() override;
    void draw(Painter& painter, const WorldView& view) override;

  private:
    std::vector<Particle> particles_;
    // Its own random source, so effects never change the game's seeded draws.
    std::minstd_rand random_{0x5EED};
};

}  // namespace engine
