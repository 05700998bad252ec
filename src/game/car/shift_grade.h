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
