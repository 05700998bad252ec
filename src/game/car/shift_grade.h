#pragma once
// The grade of an upshift by the revs at that moment: the one rule the race's grading, the shift lights,
// the autopilot and the rev dial's band all ask. The window's bounds are in drivetrain_constants.h.
#include "game/car/drivetrain_constants.h"

namespace game {

enum class ShiftGrade { Early, Perfect, Late };

/// The grade of an upshift at engine pitch `pitch` under a rev ceiling `ceiling` (both in pitch units):
/// exactly on the window's bottom is still early, exactly on its top already late.
constexpr ShiftGrade grade_shift(float pitch, float ceiling) {
    if (pitch >= ceiling * drivetrain::kPerfectShiftTo) return ShiftGrade::Late;
    if (pitch > ceiling * drivetrain::kPerfectShiftFrom) return ShiftGrade::Perfect;
    return ShiftGrade::Early;
}

/// The speed from which a gear's revs, following the speed (ceiling x speed / gear top), reach the first
/// shift light. Below it in first gear the car is still leaving the line: revs that high are left over
/// from the launch, and a shift there costs seconds, so the shift cues stay dark until then.
constexpr float cue_speed(float gear_top) {
    return gear_top * drivetrain::kShiftLightsFrom;
}

/// Whether the shift lights and the SHIFT NOW hint may show in gear `gear` (0 is first) at `speed`.
constexpr bool shift_cues_live(int gear, float speed, float first_gear_top) {
    return gear > 0 || speed >= cue_speed(first_gear_top);
}

/// The word the time slip prints for a grade: "PERFECT", "LATE" or "EARLY".
constexpr const char* shift_grade_word(ShiftGrade grade) {
    switch (grade) {
        case ShiftGrade::Perfect:
            return "PERFECT";
        case ShiftGrade::Late:
            return "LATE";
        case ShiftGrade::Early:
            break;
    }
    return "EARLY";
}

}  // namespace game
