#pragma once
// Left-handed race controls: when the player's "LeftHanded" is on, the race HUD's control groups swap
// sides at the start of the race (GAS, SHIFT UP and NITRO bottom left, SHIFT DOWN bottom right), each
// group's inside kept as drawn.
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace game {

class left_handed_controls : public engine::Component {
  public:
    /// Children of the HUD canvas that mirror about the screen's vertical centre line.
    std::vector<std::string> groups{"RightControls", "LeftControls", "StartLights", "HoldGas"};

    void start() override;
    /// Mirrors the groups now (start() calls it when the setting is on).
    void mirror();
};

}  // namespace game
