#pragma once
// Haptic feedback: a global switch and the two pulses a shift can give.
namespace game {

class Haptics {
  public:
    virtual ~Haptics() = default;
    /// The global switch; pulses do nothing while it is off.
    virtual void set_enabled(bool enabled) = 0;
    virtual bool enabled() const = 0;
    virtual void success_pulse() = 0;
    virtual void failure_pulse() = 0;
};

/// Stand-in: one log line per call. The switch starts on, as the phone plug-in's does.
class LoggedHaptics : public Haptics {
  public:
    void set_enabled(bool enabled) override;
    bool enabled() const override { return enabled_; }
    void success_pulse() override;
    void failure_pulse() override;

  private:
    bool enabled_ = true;
};

}  // namespace game
