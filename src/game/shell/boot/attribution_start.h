#pragma once
// attribution_start: connects the install-attribution client for the build's API key when first active
// and again each time the game comes back from the background.
#include "engine/core/component.h"

namespace game {

class attribution_start : public engine::Component {
  public:
    void start() override;
    /// Going into the background does nothing; coming back reconnects.
    void on_application_pause(bool paused) override;

  private:
    void connect();
};

}  // namespace game
