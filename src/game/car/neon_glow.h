#pragma once
// NeonGlow: the light an underglow throws on the road. It sits on a soft ellipse under the car's
// shadow and follows the shadow's tint (the neon colour): brightened toward white at its core and as
// opaque as the colour is bright, so a black neon (none) shows no glow and a coloured one reads as light.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class NeonGlow : public engine::Component {
  public:
    float strength = 0.85f;  ///< alpha at full brightness
    void late_update() override;

  private:
    // Its own sprite and the shadow's (its parent's), looked up again after every structural change
    // (a component or object destroyed, moved or added), so a destroyed sprite is never used.
    uint64_t looked_up_at_ = 0;
    engine::Ref<engine::SpriteRenderer> glow_, shadow_;
};

}  // namespace game
