#pragma once
// The strip every race scene is built on, in world units: the scene builder lays it out from these and
// the headless quarter-mile run (quarter_mile_run.h) drives on the same numbers, so a change of the
// strip reaches both.
namespace game::drag_strip {

/// From the start line (x 0) to the finish line: the stock first car, launched and shifted well, needs
/// about 15 s.
inline constexpr float kFinishDistance = 740;
/// A car has finished once its origin is past the finish line less this (the finish check's mark).
inline constexpr float kFinishMarkBeforeLine = 2;
/// The player's car stands with its front bumper just behind the start line, its origin this high
/// above its lane line; it drops a few centimetres onto its springs.
inline constexpr float kPlayerStartX = -4.5f;
inline constexpr float kPlayerStartHeight = 1.5f;
/// Friction of the lane lines' surface.
inline constexpr float kGroundFriction = 1;

}  // namespace game::drag_strip
