// Particle bursts: how many live, for how long, where they go, and how they look as they age.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/particle_system.h"
#include "render_test_support.h"

namespace {

using engine::ParticleSystem;
using engine::Vec2;
using render_testing::RenderScene;

// Emits bursts from a ParticleSystem and checks their number, path and look after some time has
// passed. Time moves in two ways: the engine's frames() and run_for() go through game time and its
// scale, while simulate() advances a single system by an exact step. Tests set the public fields
// before emitting, and the colour test reads pixels back through RenderScene.
ParticleSystem* emitter(RenderScene& s, engine::Vec3 position = {}) {
    auto* obj = s.engine.scene().create_object("smoke");
    obj->transform().set_position(position);
    return obj->add_component<ParticleSystem>();
}

TEST(RenderParticles, ABurstLivesItsLifetimeThenIsGone) {
    RenderScene s;
    auto* ps = emitter(s);
    ps->start_lifetime = 0.5f;
    s.engine.frames(1);  // started
    ps->emit(10);
    EXPECT_EQ(ps->particle_count(), 10);
    // 0.4 s is short of the 0.5 s lifetime; the further 0.15 s makes 0.55 s and passes it.
    s.engine.engine.run_for(0.4);
    EXPECT_EQ(ps->particle_count(), 10);
    s.engine.engine.run_for(0.15);
    EXPECT_EQ(ps->particle_count(), 0);
}

TEST(RenderParticles, EmitsBeyondTheCapAreDropped) {
    RenderScene s;
    auto* ps = emitter(s);
    ps->max_particles = 25;
    ps->emit(10);
    ps->emit(10);
    // The bursts ask for 30 in all. The last one finds room for 5 and is cut short, not refused as
    // a whole.
    ps->emit(10);
    EXPECT_EQ(ps->particle_count(), 25);
}

TEST(RenderParticles, PausedGameTimeFreezesThem) {
    RenderScene s;
    auto* ps = emitter(s);
    ps->start_lifetime = 0.2f;
    s.engine.frames(1);
    ps->emit(5);
    s.engine.engine.time().time_scale = 0;
    // One second is five times the lifetime, so the particles would be long gone if they aged by
    // real time.
    s.engine.engine.run_for(1);
    EXPECT_EQ(ps->particle_count(), 5);
    s.engine.engine.time().time_scale = 1;
    s.engine.engine.run_for(0.25);
    EXPECT_EQ(ps->particle_count(), 0);
}

TEST(RenderParticles, TheyLeaveAlongTheEmitterDirectionAndFallWithGravity) {
    struct Case {
        const char* name;
        float direction;
        float x_scale;
        Vec2 gravity;
        Vec2 expected;  // position after 1 s, launched at speed 2 from the origin
    };
    const std::vector<Case> cases = {
        {"up", 90, 1, {0, 0}, {0, 2}},
        {"along +x", 0, 1, {0, 0}, {2, 0}},
        {"mirrored emitter sends them to -x", 0, -1, {0, 0}, {-2, 0}},
        {"gravity", 0, 1, {0, -2}, {2, -1}},
    };
    for (const Case& c : cases) {
        RenderScene s;
        auto* ps = emitter(s);
        // A negative x scale on the emitter also turns the launch direction round, so 0 degrees
        // leads to -x.
        ps->transform().set_local_scale({c.x_scale, 1, 1});
        ps->direction = c.direction;
        ps->spread_angle = 0;
        ps->start_speed = 2;
        ps->gravity = c.gravity;
        ps->start_lifetime = 5;
        ps->emit(1);
        // 1,000 steps of 0.001 s make one second. With gravity -2 the drop is ½ × 2 × 1² = 1, and
        // steps this small keep the integration error near 0.001, well inside the tolerance of
        // 0.01.
        for (int i = 0; i < 1000; ++i) ps->simulate(0.001f);
        ASSERT_EQ(ps->particle_count(), 1) << c.name;
        EXPECT_NEAR(ps->particles()[0].position.x, c.expected.x, 0.01) << c.name;
        EXPECT_NEAR(ps->particles()[0].position.y, c.expected.y, 0.01) << c.name;
    }
}

TEST(RenderParticles, SpreadStaysInsideItsCone) {
    RenderScene s;
    auto* ps = emitter(s);
    ps->direction = 90;
    ps->spread_angle = 60;
    ps->emit(50);
    for (const engine::Particle& p : ps->particles()) {
        // The spread is the full width of the cone, 30 degrees to either side of 90. The range
        // from 60 to 120 stays clear of the jump atan2 makes at 180.
        const float degrees = std::atan2(p.velocity.y, p.velocity.x) * engine::kRadToDeg;
        EXPECT_GE(degrees, 60 - 1e-3);
        EXPECT_LE(degrees, 120 + 1e-3);
    }
}

TEST(RenderParticles, TheyDrawInTheirColourGrowAndFade) {
    RenderScene s;
    auto* ps = emitter(s);
    ps->start_color = {1, 0.5f, 0, 1};
    // With no speed the particle stays at the origin, so the sampled points depend on its size
    // alone.
    ps->start_speed = 0;
    ps->start_size = 1;
    ps->end_size = 3;
    ps->start_lifetime = 1;
    ps->emit(1);
    EXPECT_TRUE(render_testing::near_rgb(s.world_pixel({0, 0}), {255, 128, 0}));
    EXPECT_TRUE(render_testing::near_rgb(s.world_pixel({0.9f, 0}), {0, 0, 0})) << "diameter 1 at birth";
    // The radius grows from 0.5 to 1 and now covers x 0.9. Half alpha over black turns 255 and 128
    // into 128 and 64.
    ps->simulate(0.5f);  // half way: diameter 2, half faded
    EXPECT_TRUE(render_testing::near_rgb(s.world_pixel({0.9f, 0}), {128, 64, 0}));
}

TEST(RenderParticles, EmitOnStartBurstsOnceWhenTheEffectStarts) {
    RenderScene s;
    auto* obj = s.engine.scene().create_object("boom");
    auto* ps = obj->add_component<ParticleSystem>();
    ps->emit_on_start = 12;
    ps->start_lifetime = 10;
    // Setting the field after add_component() is early enough, since the effect starts with the
    // first frame. Bursting on each of the three frames would give 36.
    s.engine.frames(3);
    EXPECT_EQ(ps->particle_count(), 12);
}

}  // namespace
