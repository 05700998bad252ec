#pragma once
// NeonGlow: the light an underglow throws on the road. It sits on a soft ellipse under the car's
// shadow and follows the shadow's tint (the neon colour): brightened toward white at its core and as
// opaque as the colour is bright, so a black neon (none) shows no glow and a coloured one reads as light.
#include "engine/core/component.h"

namespace game {

class NeonGlow : public engine::Component {
  public:
    float strength = 0.85f;  ///< alpha at full brightness
    void late_update() override;
};

}  // namespace game
