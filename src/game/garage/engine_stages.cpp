#include "game/garage/engine_stages.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/clock.h"
#include "game/car/drivetrain_constants.h"
#include "game/shell/localization/run_time_text.h"

namespace game::stages {

// Built on the first call and never changed after, so the pointers find_kind returns into it stay
// valid.
const std::vector<StageKind>& kinds() {
    static const std::vector<StageKind> table = {
        {"AirStage", "AIR FILTER", 50, 2},     {"ExhaustStage", "EXHAUST", 80, 3},
        {"ECUStage", "ECU", 120, 4},           {"IntakeStage", "INTAKE", 70, 2},
        {"HeadStage", "CYLINDER HEAD", 90, 3}, {"PistonsStage", "PISTONS", 130, 3},
        {"TurboStage", "TURBO", 620, 45},      {"CamshaftsStage", "CAMSHAFTS", 150, 5},
        {"ClutchStage", "CLUTCH", 165, 1},     {"NitrousStage", "NITROUS", 200, 20},
        {"TiresStage", "TYRES", 240, 1},
    };
    return table;
}

const StageKind* find_kind(std::string_view name) {
    for (const StageKind& k : kinds())
        if (name == k.name) return &k;
    return nullptr;
}

int stage_price(int car_index, const StageKind& kind, int count) {
    return 50 * car_index + kind.K * (count + 1);
}

// Counts 0 to 4 give 3 to 15 minutes; 15 is also kLongestInstallMinutes, to which the pending
// install's stored duration is cut, so the two must change together.
int install_minutes(int count, bool first_purchase) {
    return first_purchase ? 0 : 3 * count + 3;
}

std::string gain_text(const StageKind& kind, int count) {
    const std::string_view name = kind.name;
    char buf[64];
    if (name == "NitrousStage") {
        std::snprintf(buf, sizeof buf, "%d", kind.G * count);
        return run_time_text("+# hp", {buf});
    }
    if (name == "ClutchStage") {
        std::snprintf(buf, sizeof buf, "%.2f", 0.4 - count / 40.0);
        return run_time_text("Shift Time: # sec", {buf});
    }
    if (name == "TiresStage") {
        std::snprintf(buf, sizeof buf, "%.3f", 50.0 + 10.0 * count);
        return run_time_text("Grip: #", {buf});
    }
    std::snprintf(buf, sizeof buf, "%d", kind.G);
    return run_time_text("+# hp", {buf});
}

bool gain_row_always_shown(const StageKind& kind) {
    const std::string_view name = kind.name;
    return name == "NitrousStage" || name == "ClutchStage";
}

std::string time_left_text(int64_t seconds_left) {
    const int64_t s = std::clamp<int64_t>(seconds_left, 0, 99 * 60 + 59);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d", static_cast<int>(s / 60), static_cast<int>(s % 60));
    return run_time_text("TIME LEFT: #", {buf});
}

std::optional<int64_t> read_moment(const std::string& stored) {
    return engine::parse_timestamp(stored);
}

float wheel_torque(float hp, float gear_top, float rpm) {
    // Guards the division below; gear_top_speed returns 0 for a ratio of 0 or less, which ends
    // here as no torque.
    if (gear_top <= 0) return 0;
    using namespace drivetrain;
    const float pitch = std::clamp(rpm / kRpmAtPitchOne, kTorqueMinPitch, kTorqueMaxPitch);
    return hp * pitch * kTorquePerHorsepower / (gear_top / kGearTopUnit);
}

// The product is 156, so a ratio of 3 gives 52.
float gear_top_speed(float ratio) {
    return ratio > 0 ? 0.39f * 400 / ratio : 0;
}

}  // namespace game::stages
