#include "game/garage/tuning_effect.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>

#include "engine/ui/text.h"
#include "game/car/car.h"
#include "game/garage/engine_stages.h"
#include "game/garage/main_menu.h"
#include "game/race/quarter_mile_run.h"
#include "game/shell/boot/car_list.h"
#include "game/shell/localization/run_time_text.h"
#include "game/shell/store/progress_store.h"

namespace game {
namespace {

constexpr float kNoFigure = std::numeric_limits<float>::quiet_NaN();
// Kept times are few (a car, its tuning, a part); a bound keeps a long session from growing them.
constexpr size_t kMostKept = 512;
constexpr int kGearSlots = 6;

}  // namespace

TuningEffects::TuningEffects() = default;
TuningEffects::~TuningEffects() = default;

TuningEffects& TuningEffects::shared() {
    // Never destroyed: a measurement under way holds an engine of its own, which must not be torn
    // down among the program's other statics at exit.
    static TuningEffects* effects = new TuningEffects;
    return *effects;
}

std::string tuning_key(const std::string& car_name, const std::string& stage_up) {
    ProgressStore& store = ProgressStore::instance();
    std::string key = car_name;
    for (const stages::StageKind& kind : stages::kinds())
        key += "|" + std::to_string(store.GetInt(car_name + kind.name) + (kind.name == stage_up ? 1 : 0));
    for (int i = 1; i <= kGearSlots; ++i) {
        char ratio[32];
        std::snprintf(ratio, sizeof ratio, "|%.6g",
                      static_cast<double>(store.GetFloat(car_name + "Gear" + std::to_string(i) + "Ratio")));
        key += ratio;
    }
    return key + "|" + std::to_string(store.GetInt(car_name + "MaxRPM"));
}

std::optional<float> TuningEffects::time_of(const engine::ObjectTemplate& car, const std::string& key,
                                            const std::string& stage_up, int steps) {
    if (const auto kept = times_.find(key); kept != times_.end()) return kept->second;
    if (!run_ || running_ != key) {
        // A measurement nobody asks for any more (the screen moved on) gives way.
        std::function<void(game::car&)> adjust;
        if (!stage_up.empty()) {
            const std::string name = car.name;
            adjust = [name, stage_up](game::car& c) {
                ProgressStore& store = ProgressStore::instance();
                c.LoadEnginePower([&](const std::string& stage) {
                    return store.GetInt(name + stage) + (stage == stage_up ? 1 : 0);
                });
                c.fit_tyres(store.GetInt(name + "TiresStage") + (stage_up == "TiresStage" ? 1 : 0));
            };
        }
        run_ = std::make_unique<QuarterMileRun>(car, QuarterMileDriver::autopilot(), adjust);
        running_ = key;
        ++runs_started_;
    }
    if (!run_->advance(steps)) return std::nullopt;
    const QuarterMileResult& result = run_->result();
    if (times_.size() >= kMostKept) times_.clear();
    const float time = result.finished ? result.et : kNoFigure;
    times_[key] = time;
    run_.reset();
    running_.clear();
    return time;
}

std::optional<float> TuningEffects::stage_effect(const engine::ObjectTemplate& car, const std::string& kind,
                                                 int steps) {
    if (kind.empty()) return kNoFigure;
    const std::optional<float> now = time_of(car, tuning_key(car.name, ""), "", steps);
    if (!now) return std::nullopt;
    const std::optional<float> up = time_of(car, tuning_key(car.name, kind), kind, steps);
    if (!up) return std::nullopt;
    return *up - *now;
}

std::string effect_text(std::optional<float> seconds) {
    if (!seconds) return "\u2026";
    if (std::isnan(*seconds)) return "-";
    char digits[32];
    const double rounded = std::round(static_cast<double>(*seconds) * 100) / 100;
    std::snprintf(digits, sizeof digits, rounded > 0 ? "+%.2f" : "%.2f", rounded == 0 ? 0.0 : rounded);
    return run_time_text("# s", {digits});
}

void StageEffect::update() {
    if (!label || !menu) return;
    engine::Transform* row = label->transform().parent();
    const stages::StageKind* kind = stages::find_kind(menu->StagePart);
    const CarList* list = CarList::Instance();
    const engine::ObjectTemplate* car = nullptr;
    if (list && menu->car)
        for (const engine::ObjectTemplate& t : list->carList)
            if (t.name == menu->car->name()) car = &t;
    const bool shown = menu->StagesMode && kind && car && menu->stage < stages::kMaxStage;
    if (row && row->game_object().active_self() != shown) row->game_object().set_active(shown);
    if (!shown) return;
    const std::string text = effect_text(TuningEffects::shared().stage_effect(*car, kind->name));
    if (label->text != text) label->text = text;
}

}  // namespace game
