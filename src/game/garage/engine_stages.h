#pragma once
// The engine stage kinds and the numbers the stage screen and the timed installs are built from: the
// price base K and the gain G of each kind, prices, install durations, the countdown text, and the
// dyno figures shared by the engine and gearbox charts.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/car/tuning_bounds.h"

namespace game::stages {

struct StageKind {
    const char* name;   ///< the key suffix and the argument of GoStages ("TurboStage")
    const char* title;  ///< the engine screen's caption ("TURBO")
    int K;              ///< price base: stage n + 1 costs 50 × car index + K × (n + 1)
    int G;              ///< gain per stage shown on the stage screen
};

inline constexpr int kMaxStage = tuning_bounds::kMaxStage;
/// The longest install (stage 5): a stored duration above it is an edited save and is cut to it.
inline constexpr int kLongestInstallMinutes = 15;
/// Every this many stage purchases earns one gem.
inline constexpr int kPurchasesPerGem = 5;

/// The eleven kinds, in the engine screen's order.
const std::vector<StageKind>& kinds();
/// The kind of that name, or nullptr.
const StageKind* find_kind(std::string_view name);

int stage_price(int car_index, const StageKind& kind, int count);
/// Minutes of the install bought at `count` (buying stage count + 1); the game's first purchase is instant.
int install_minutes(int count, bool first_purchase);

/// The gain row's text for a kind at `count`.
std::string gain_text(const StageKind& kind, int count);
/// Whether the gain row stays shown at stage 5 (the kinds whose row shows what the car has now).
bool gain_row_always_shown(const StageKind& kind);

/// "TIME LEFT: mm:ss" for whole seconds left; minutes run past 59 up to 99:59 (a clock set back).
std::string time_left_text(int64_t seconds_left);

/// The install moment stored as "dd/MM/yyyy HH:mm:ss", or nullopt when it does not read back.
std::optional<int64_t> read_moment(const std::string& stored);

// ---- dyno figures (the formulas the car drives with) ----

/// Wheel torque of a car of `hp` in a gear whose top speed is `gear_top`, at `rpm`: the engine pulls
/// with its revs clamped to 0.4..2 of 7000 rpm, times 5, over the gear's top speed in sixtieths.
float wheel_torque(float hp, float gear_top, float rpm);
/// Top speed of a gear set to `ratio`.
float gear_top_speed(float ratio);

}  // namespace game::stages
