#pragma once
// The numbers of the car's fixed step, named once: the step, the garage's torque chart and the tests
// read them from here. Speeds are in the race's "km/h" (Speed units), revs in engine pitch (1.0 is
// 7000 rpm), torques in the physics' units per fixed step.
namespace game::drivetrain {

/// Speed units per world unit a second of the body's velocity.
inline constexpr float kSpeedPerVelocity = 2.3f;
/// Speed for each world unit the detached shadow runs ahead of the car.
inline constexpr float kSpeedPerShadowLead = 100;
/// rpm at pitch 1.0.
inline constexpr float kRpmAtPitchOne = 7000;

/// Seconds of nitrous burnt in one fixed step (50 steps a second).
inline constexpr float kNitrousBurnPerStep = 0.02f;
/// Extra torque on each wheel per point of nitrous power while it burns.
inline constexpr float kNitrousTorquePerPower = 5;

/// A wheel turning faster than this (its body's angular velocity) is spinning: skid sound and spin overlay.
inline constexpr float kWheelspinAngularSpeed = 2000;
/// Spin over (Speed / 10 + 1) above this also smokes.
inline constexpr float kSmokingSlip = 500;

/// Below this speed a car with the clutch in is still on the line (revving, turbo spooling).
inline constexpr float kLaunchSpeed = 10;

/// Engine torque: HP x clamp(pitch, min, max) x share x kTorquePerHorsepower over (gear top / kGearTopUnit).
inline constexpr float kTorquePerHorsepower = 5;
inline constexpr float kGearTopUnit = 60;
inline constexpr float kTorqueMinPitch = 0.4f;
inline constexpr float kTorqueMaxPitch = 2;
/// The perfect-shift window, as shares of the rev ceiling: an upshift above kPerfectShiftFrom and below
/// kPerfectShiftTo is perfect, at or below the first early, at or above the second late (grade_shift in
/// shift_grade.h). The SHIFT NOW hint and the dial's amber band start at kShiftHintShare.
inline constexpr float kPerfectShiftFrom = 0.91f;
inline constexpr float kPerfectShiftTo = 0.965f;
inline constexpr float kShiftHintShare = 0.9f;
/// The first shift light comes on at this share of the ceiling.
inline constexpr float kShiftLightsFrom = 0.80f;
/// Lowest revs the engine settles to when following the speed.
inline constexpr float kIdlePitch = 0.1f;
/// Rate the revs follow the speed at, above and below kRevsFollowFastSpeed.
inline constexpr float kRevsFollowFastSpeed = 20;
inline constexpr float kRevsFollowFastRate = 0.25f;
inline constexpr float kRevsFollowSlowRate = 0.02f;

/// The limiter bites above this share of the rev ceiling and drops the revs by kLimiterDrop.
inline constexpr float kLimiterShare = 0.995f;
inline constexpr float kLimiterDrop = 0.15f;
inline constexpr float kLimiterVolume = 0.5f;
/// Torque holding each wheel at the gear's top speed.
inline constexpr float kTopOfGearTorque = 100;
/// Braking torque on the front wheel, applied above kBrakeMinSpeed.
inline constexpr float kBrakeTorque = 1000;
inline constexpr float kBrakeMinSpeed = 4;

/// Revving with the clutch in on the line: the player's revs climb this much a step, fall this much without
/// gas.
inline constexpr float kLineRevClimbPerStep = 0.03f;
inline constexpr float kLineRevFallPerStep = 0.014f;

/// The computer driver holds its revs at this share of the ceiling on the line and shifts above
/// kBotShiftShare.
inline constexpr float kBotLaunchShare = 0.98f;
inline constexpr float kBotShiftShare = 0.97f;

/// Rubber band (computer cars, above kBandMinSpeed): ahead of the player by more than kBandAheadGap it
/// is held back by kBandHoldTorque; behind by more than kBandBehindGap it is pushed by kBandPushTorque.
/// Above kBandFastSpeed it is also held back by kBandFastHoldTorque once within kBandFastGap behind.
inline constexpr float kBandMinSpeed = 30;
inline constexpr float kBandAheadGap = 3;
inline constexpr float kBandHoldTorque = 90;
inline constexpr float kBandBehindGap = 7;
inline constexpr float kBandPushTorque = -70;
inline constexpr float kBandFastSpeed = 90;
inline constexpr float kBandFastGap = 2.5f;
inline constexpr float kBandFastHoldTorque = 50;

}  // namespace game::drivetrain
