#pragma once
// What decided a race against the opponent, in one line for the results and the time slip, worked out
// from the two cars' recorded runs; and the rival's line for the start ("RIVAL: HALCYON X · 395 HP").
#include <string>

#include "game/race/run_record.h"

namespace game {

/// What the line names as having decided the race.
enum class RaceDecider {
    None,    ///< no finish to compare (no opponent, or it stood still)
    Close,   ///< a photo finish: under kPhotoFinish, any one thing could have turned it
    Power,   ///< the power gap
    Launch,  ///< the first 60 ft
    Shifts,  ///< the rest of the run, with the player's upshifts not all perfect
    Pace,    ///< the rest of the run with every upshift perfect: gearing, grip, the opponent's pace
};

struct RaceVerdict {
    RaceDecider decider = RaceDecider::None;
    std::string line;  ///< translated, numbers in; empty for None
};

/// A margin under this many seconds is a photo finish.
inline constexpr float kPhotoFinish = 0.05f;

/// The rule. The player's time behind the opponent (the margin, negated) is split three ways, each in
/// seconds the player lost to it (negative where it gained the player time):
///  - power: how much slower the opponent would have run with the player's power instead of its own,
///    its quarter-mile time scaled by the cube root of the power ratio (the classic rule that a car's
///    time goes with the cube root of its weight over its power; the two cars weigh within 5 of each
///    other, so weight drops out);
///  - the launch: the player's 60 ft time minus the opponent's;
///  - the rest of the run: whatever the two leave of the margin (the shifts, gearing, grip, the band).
/// Under kPhotoFinish it is a close race. Otherwise a loss names the largest share lost and a win the
/// largest share gained; the rest of the run is named the shifts when the player's upshifts made a
/// difference to it (a loss with any upshift not PERFECT or none at all; a win with every upshift
/// PERFECT), and the pace otherwise.
RaceVerdict race_verdict(const RunRecord& run, bool won);

/// "RIVAL: HALCYON X · 395 HP": the opponent's car (its name in capitals) and its power.
std::string rival_line(const std::string& car_name, float hp);

}  // namespace game
