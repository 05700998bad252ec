#pragma once
// MedalLine: a text that shows the selected car's medal times on a strip ("GOLD 13.920 · SILVER 14.100
// · BRONZE 14.280", "MEDALS …" while they are worked out) or, once a run has a time, how that run
// stands ("GOLD BY 0.031 s"), keeping the run's medal in the progress store once. Every line works the
// medal search for the frame (medal_times.h), so whichever screen shows medals keeps it going.
#include <string>

#include "engine/core/component.h"

namespace game {

class MedalLine : public engine::Component {
  public:
    std::string scene;         ///< the strip's race scene; empty: the active scene
    bool result_line = false;  ///< a run's standing: shows nothing until it has result_et
    float result_et = 0;       ///< above 0: the run's race time; its standing is shown instead of the times
    bool records = false;      ///< keeps the run's medal in the progress store, once
    bool trial_only = false;   ///< shows nothing outside a time trial
    bool until_green = false;  ///< shows nothing once the race starts (and works the search on)

    void update() override;

    /// The text it shows now.
    const std::string& shown() const { return shown_; }

  private:
    void show(const std::string& text);
    std::string shown_;
    bool recorded_ = false;
    bool unlocked_now_ = false;
};

}  // namespace game
