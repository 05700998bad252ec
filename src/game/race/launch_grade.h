#pragma once
// The launch grade: the revs at green, as a share of the rev ceiling, against bands measured per car
// on the race strip (docs/tuning.md). Below the good band the car bogs; the bands' tops are open,
// because past the revs that give the best 60 ft the driven wheel only spins harder.
#include <string>

namespace game {

struct LaunchBands {
    float great_from = 0.92f;  ///< share of the ceiling from which the 60 ft is within 0.04 s of the best
    float good_from = 0.82f;   ///< ... within 0.12 s of the best
};

/// The measured bands of a roster car; unknown names get the middle of the roster's bands.
LaunchBands launch_bands_for(const std::string& car_name);

/// "GREAT LAUNCH", "GOOD LAUNCH" or "BOGGED" for the revs `pitch` of a car with ceiling `ceiling`.
const char* launch_grade_text(float pitch, float ceiling, const LaunchBands& bands);

}  // namespace game
