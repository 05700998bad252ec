#pragma once
// BestLine: a label that shows the selected car's personal best on one race scene, "BEST 14.215 s ·
// 201.3 km/h" or "NO BEST YET". Beside each map's ladder and under each time-trial button.
#include <string>

#include "engine/core/component.h"

namespace game {

class BestLine : public engine::Component {
  public:
    std::string scene;  ///< the race scene the best was set on ("1_NightCity")
    /// Seconds between two reads of the store while the label is shown.
    static constexpr float kRefreshSeconds = 0.5f;

    void update() override;

  private:
    float next_refresh_ = 0;
};

}  // namespace game
