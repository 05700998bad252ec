// What the exhaust shows: the nitrous flame with its glow while the nitrous burns, dark again a moment
// after it stops or runs out, and a star flash in the backfire colour for a backfire.
#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "game/car/car_test_support.h"
#include "game/car/exhaust_flame.h"

namespace {

using testing_support::Strip;

bool lit(const engine::Ref<engine::SpriteRenderer>& s) {
    return s && s->visible && s->color.a > 0.05f;
}

TEST(ExhaustFlame, NitrousLightsTheFlameInItsColourWhileItBurnsAndOnlyThen) {
    Strip strip;
    game::car* c = strip.spawn(0);
    c->isMine = true;
    strip.steps(5);
    game::ExhaustFlame* fx = c->ExhaustFx.get();
    ASSERT_NE(fx, nullptr);
    EXPECT_FALSE(lit(fx->flame) || lit(fx->core) || lit(fx->glow)) << "dark before any nitrous";

    c->nitroPower = 20;
    c->nitroAmount = 0.2f;  // ten steps of burn
    c->nitroActive = 1;
    strip.steps(4);
    EXPECT_TRUE(lit(fx->flame) && lit(fx->core) && lit(fx->glow));
    EXPECT_NEAR(fx->flame->color.r, c->NitrousColor.r, 1e-4f);
    EXPECT_NEAR(fx->flame->color.b, c->NitrousColor.b, 1e-4f);
    EXPECT_GT(fx->flame->size.x, 3 * fx->flame->size.y) << "a long cone, not a disc";
    EXPECT_LT(fx->flame->game_object().transform().local_position().x, 0) << "behind the exhaust";

    strip.steps(12);  // the bottle runs dry
    EXPECT_FALSE(lit(fx->flame) || lit(fx->glow));
    EXPECT_FALSE(fx->burning());
}

TEST(ExhaustFlame, ABackfireFlashesAStarInTheBackfireColourThatFadesOut) {
    Strip strip;
    game::car* c = strip.spawn(3);
    strip.step();
    game::ExhaustFlame* fx = c->ExhaustFx.get();
    ASSERT_NE(fx, nullptr);
    fx->pop(c->BackFireColor);
    strip.step();
    EXPECT_TRUE(lit(fx->star) && lit(fx->glow));
    EXPECT_FALSE(lit(fx->flame)) << "a backfire is no nitrous flame";
    EXPECT_NEAR(fx->glow->color.g, c->BackFireColor.g, 1e-4f);
    const float first = fx->star->color.a;
    strip.step();
    EXPECT_LT(fx->star->color.a, first);
    strip.steps(10);
    EXPECT_FALSE(lit(fx->star) || lit(fx->glow));
}

}  // namespace
