// The underglow's light on the road: it takes the neon colour the shadow carries, and a sprite it reads
// going away in mid-race never leaves it drawing with a freed one (the asan preset runs this too).
#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "game/car/car_test_support.h"
#include "game/car/neon_glow.h"

namespace {

using testing_support::Strip;

constexpr engine::Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1};

struct Underglow {
    Strip strip;
    game::car* c = nullptr;
    engine::GameObject* shadow = nullptr;
    engine::GameObject* glow = nullptr;

    Underglow() {
        c = strip.spawn(0);
        strip.steps(2);  // started: the shadow is detached and stands on the road
        shadow = c->Shadow.get();
        engine::Transform* t = shadow ? shadow->transform().find("glow") : nullptr;
        glow = t ? &t->game_object() : nullptr;
    }
    engine::SpriteRenderer* light() const { return glow->get_component<engine::SpriteRenderer>(); }
};

TEST(NeonGlow, TheLightTakesTheNeonColourWashedTowardWhite) {
    Underglow u;
    ASSERT_NE(u.glow, nullptr);
    EXPECT_FALSE(u.light()->visible) << "no neon fitted";
    u.c->SetNeonColor(kRed);
    u.strip.step();
    EXPECT_TRUE(u.light()->visible);
    EXPECT_FLOAT_EQ(u.light()->color.r, 1);
    EXPECT_NEAR(u.light()->color.g, 0.25f, 1e-5f);
    u.c->SetNeonColor(kGreen);
    u.strip.step();
    EXPECT_NEAR(u.light()->color.r, 0.25f, 1e-5f);
    EXPECT_FLOAT_EQ(u.light()->color.g, 1);
}

TEST(NeonGlow, ASpriteItReadsDestroyedMidRaceIsNeverUsedAgain) {
    enum class Gone { LightSprite, LightSpriteReplaced, ShadowSprite, ShadowSpriteReplaced };
    struct Case {
        const char* what;
        Gone gone;
        bool lit_green;  // after the neon turns green
    };
    for (const Case& k :
         {Case{"its own sprite: nothing left to light", Gone::LightSprite, false},
          Case{"its own sprite, a new one added: the new one lights", Gone::LightSpriteReplaced, true},
          Case{"the shadow's sprite: the light keeps its last colour", Gone::ShadowSprite, false},
          Case{"the shadow's sprite, a new one added: the light follows it", Gone::ShadowSpriteReplaced,
               true}}) {
        SCOPED_TRACE(k.what);
        Underglow u;
        ASSERT_NE(u.glow, nullptr);
        u.c->SetNeonColor(kRed);
        u.strip.step();
        const bool own = k.gone == Gone::LightSprite || k.gone == Gone::LightSpriteReplaced;
        engine::GameObject* holder = own ? u.glow : u.shadow;
        engine::destroy(holder->get_component<engine::SpriteRenderer>());
        u.strip.step();  // gone at the end of this frame
        if (k.gone == Gone::LightSpriteReplaced) u.glow->add_component<engine::SpriteRenderer>();
        if (k.gone == Gone::ShadowSpriteReplaced)
            u.shadow->add_component<engine::SpriteRenderer>()->color = kRed;
        u.strip.step();
        u.c->SetNeonColor(kGreen);
        u.strip.steps(2);
        engine::SpriteRenderer* light = u.light();
        if (own && !k.lit_green) {
            EXPECT_EQ(light, nullptr);
            continue;
        }
        ASSERT_NE(light, nullptr);
        EXPECT_EQ(light->visible && light->color.g == 1, k.lit_green);
        if (!k.lit_green) {
            EXPECT_FLOAT_EQ(light->color.r, 1) << "still the red it had";
        }
    }
}

TEST(NeonGlow, TheShadowDestroyedMidRaceTakesItsLightAlong) {
    Underglow u;
    ASSERT_NE(u.glow, nullptr);
    u.c->SetNeonColor(kRed);
    u.strip.step();
    engine::Ref<game::NeonGlow> glow = u.glow->get_component<game::NeonGlow>();
    engine::destroy(u.shadow);  // detached from the car: it goes on its own, the light with it
    u.strip.steps(3);
    EXPECT_FALSE(glow);
    EXPECT_FALSE(u.c->Shadow);
}

}  // namespace
