#pragma once
// The range of every stored tuning value, shared by the garage controls that set them and the car that
// reads them back: a value outside (an edited save) is read as the nearest value inside, so a car can
// neither stall on a ratio of 1e-30 nor reach thousands of HP from a stage of 999.

namespace game::tuning_bounds {

/// Gear ratios, as the gearbox sliders offer them: 0.4 (a 390 top speed) to 4 (a 39 top speed).
inline constexpr float kMinGearRatio = 0.4f;
inline constexpr float kMaxGearRatio = 4.f;
/// Rev limits in whole revolutions a minute; the roster runs 6500 to 9000.
inline constexpr int kMinRevLimit = 4000;
inline constexpr int kMaxRevLimit = 10000;
/// Engine stages of each kind: 0 (stock) to 5.
inline constexpr int kMaxStage = 5;

}  // namespace game::tuning_bounds
