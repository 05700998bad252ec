#pragma once
// The strip every race scene is built on, in world units: the scene builder lays it out from these and
// the headless quarter-mile run (quarter_mile_run.h) drives on the same numbers, so a change of the
// strip reaches both. Its length is a true quarter mile in the speedometer's scale: the readout is the
// body's speed in world units a second x 2.3 read as km/h, so one world unit is 2.3 / 3.6 = 0.639 m.
#include "game/car/drivetrain_constants.h"

namespace game::drag_strip {

/// Metres in one world unit, as the speedometer reads them.
inline constexpr float kMetresPerUnit = drivetrain::kSpeedPerVelocity / 3.6f;
/// The quarter mile (1320 ft, 402.336 m) in world units: 629.7.
inline constexpr float kQuarterMileUnits = 402.336f / kMetresPerUnit;
/// The player's car stands with its front bumper just behind the start line, its origin this high
/// above its lane line; it drops a few centimetres onto its springs.
inline constexpr float kPlayerStartX = -4.5f;
/// A car has finished once its origin is past the finish line less this (the finish check's mark).
inline constexpr float kFinishMarkBeforeLine = 2;
/// From the start line (x 0) to the finish line: the player's origin covers a quarter mile from where
/// it stands to the finish mark.
inline constexpr float kFinishDistance = kQuarterMileUnits + kPlayerStartX + kFinishMarkBeforeLine;
inline constexpr float kPlayerStartHeight = 1.5f;
/// Friction of the lane lines' surface.
inline constexpr float kGroundFriction = 1;

}  // namespace game::drag_strip
