#pragma once
// CameraBackdrop: a picture fixed to the main camera and stretched over the whole screen (the sky behind
// a race). It follows the camera's position and zoom every frame; its own depth keeps it behind everything.
#include "engine/core/component.h"

namespace game {

class CameraBackdrop : public engine::Component {
  public:
    void late_update() override;
};

}  // namespace game
