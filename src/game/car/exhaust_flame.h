#pragma once
// ExhaustFlame: what comes out of the exhaust besides particles. While nitrous burns (`burn` every fixed
// step), a flame cone in the nitrous colour with a white-hot core and a round glow flickers behind the
// car; a backfire (`pop`) throws a short star flash with a bigger glow in the backfire colour. Both go
// dark on their own a moment after the last call. The flicker comes from a fixed sequence, never from
// the game's random source, so effects do not change seeded races.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class ExhaustFlame : public engine::Component {
  public:
    engine::Ref<engine::SpriteRenderer> flame;  ///< the outer cone, tinted
    engine::Ref<engine::SpriteRenderer> core;   ///< the white core
    engine::Ref<engine::SpriteRenderer> glow;   ///< the light around the nozzle
    engine::Ref<engine::SpriteRenderer> star;   ///< the backfire's burst
    engine::Vec2 flame_size{2.6f, 0.62f};       ///< world units at full length

    /// Keeps the nitrous flame lit for the coming moment, in `color`.
    void burn(engine::Color color);
    /// A backfire flash in `color`.
    void pop(engine::Color color);

    bool burning() const { return burn_left_ > 0; }
    bool flashing() const { return pop_left_ > 0; }

    void update() override;

  private:
    float burn_left_ = 0, pop_left_ = 0;  // seconds of game time
    engine::Color burn_color_, pop_color_;
    unsigned step_ = 0;
};

}  // namespace game
