#pragma once
// What a tuning change does to the car's quarter-mile time, measured: the car's own physics driven by
// the autopilot on the race strip (race/quarter_mile_run.h), once with the tuning as stored and once
// with the change, and the difference shown beside the change ("-0.42 s"). Each measured time is kept
// by the car and every stored value its run reads, so a change is measured once; a measurement runs a
// few steps per frame (the web build has one thread), and the screen shows "…" meanwhile.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object_template.h"
#include "engine/core/ref.h"

namespace engine {
class Text;
}

namespace game {

class QuarterMileRun;
class main_menu;

class TuningEffects {
  public:
    /// Fixed steps of a measurement per call of stage_effect (a run is about 900 steps).
    static constexpr int kStepsPerFrame = 60;

    TuningEffects();
    ~TuningEffects();

    /// The quarter-mile time with one more stage of `kind` minus the time as stored, in seconds
    /// (negative: quicker); empty while either is still being measured, and each call measures on by
    /// `steps` fixed steps. An empty `kind` or a run that never finishes gives no figure: NaN.
    std::optional<float> stage_effect(const engine::ObjectTemplate& car, const std::string& kind,
                                      int steps = kStepsPerFrame);
    /// Measurements started so far (a kept time is never measured again).
    int runs_started() const { return runs_started_; }

    /// The one the garage's screens share, kept across scene loads.
    static TuningEffects& shared();

  private:
    /// The time of `key`, measuring on by `steps` when it is not known yet.
    std::optional<float> time_of(const engine::ObjectTemplate& car, const std::string& key,
                                 const std::string& stage_up, int steps);
    std::map<std::string, float> times_;
    std::string running_;
    std::unique_ptr<QuarterMileRun> run_;
    int runs_started_ = 0;
};

/// The key of a car's stored tuning as its quarter mile reads it (every stage count, the gear ratios,
/// the rev limit), with `stage_up` one stage higher.
std::string tuning_key(const std::string& car_name, const std::string& stage_up);

/// "-0.42 s", "+0.05 s", "0.00 s"; "…" for a figure still being measured, "-" for none.
std::string effect_text(std::optional<float> seconds);

/// On the engine stage card: the measured effect of the next stage of the part shown, in its label
/// ("stage_effect"); the row is hidden where no stage can be bought.
class StageEffect : public engine::Component {
  public:
    engine::Ref<engine::Text> label;
    main_menu* menu = nullptr;
    void update() override;
};

}  // namespace game
