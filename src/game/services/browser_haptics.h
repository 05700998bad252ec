#pragma once
// Haptics of the web build: the pulses go to the browser's vibration call where it has one and are
// written to the log, so the same calls show in a native run with --platform web.
#include "game/services/haptics.h"

namespace game {

class BrowserHaptics : public Haptics {
  public:
    /// Milliseconds on, off, on: a short tick for a good shift, a double buzz for a missed one.
    static constexpr int kSuccessMs = 20;
    static constexpr int kFailureOnMs = 40, kFailureOffMs = 60;

    void set_enabled(bool enabled) override;
    bool enabled() const override { return enabled_; }
    void success_pulse() override;
    void failure_pulse() override;

  private:
    bool enabled_ = true;
};

}  // namespace game
