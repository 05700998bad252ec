#pragma once
// A quarter mile of one car, headless: the car built from its template with the player's stored tuning
// (engine stages, tyres, gearbox, rev limit, nitrous, as the race builds it), put on the race strip
// (drag_strip.h) in an engine of its own beside the game's, launched after the race's countdown and
// shifted by a driver given as numbers. Every step is the race's own: the car's fixed step, the
// physics, the push a graded upshift gives, the HUD's timer and the time slip's record. Nothing of the
// game's engine, random numbers or log is touched, so a run may be stepped a few steps per frame from
// any scene (the web build has one thread) or all at once in a test.
//
// Every race scene stands on the same strip, so a run is the same for each of them.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object_template.h"
#include "game/race/run_record.h"

namespace game {

class car;

/// How the run is driven: the choices a player has once the car is on the line.
struct QuarterMileDriver {
    /// Revs at green as a share of the rev ceiling; below 0 the gas is simply held through the
    /// countdown, as the autopilot does, and the revs are wherever the limiter left them.
    float launch_share = -1;
    /// Upshift out of gear i + 1 once the revs pass shift_share[i] of the ceiling and the speed is past
    /// 80 % of the gear's top (never on the line); the last entry serves the gears beyond the list.
    /// Empty: the autopilot's point.
    std::vector<float> shift_share;
    /// The nitrous fires once the car is in this gear (0 is first); below 0 never.
    int nitro_gear = 1;

    /// The autopilot's driving: the gas held on the line, its shift point, its nitrous gear.
    static QuarterMileDriver autopilot();
    /// The share of the ceiling the driver shifts out of gear `g` (0 is first) at.
    float shift_share_of(int g) const;
};

struct QuarterMileResult {
    bool finished = false;  ///< false: the car did not reach the finish within a minute
    float et = 0;           ///< the race time at the finish, as the HUD shows it (whole fixed steps)
    float trap = 0;         ///< the speed on the finishing step, the game's km/h
    float crossing = 0;     ///< when the car crossed the finish mark, between steps (the ghost's finish time)
    float launch_pitch = 0;  ///< the revs at green, engine pitch
    TimeSlip slip;           ///< the splits, 0-100, the launch grade and every upshift
};

class QuarterMileRun {
  public:
    /// `car_template` is a roster car's template (CarList::carList); `adjust`, when given, changes the
    /// built car after its start-up (a tuning to try that is not the stored one).
    QuarterMileRun(const engine::ObjectTemplate& car_template, QuarterMileDriver driver,
                   std::function<void(car&)> adjust = {});
    ~QuarterMileRun();
    QuarterMileRun(const QuarterMileRun&) = delete;
    QuarterMileRun& operator=(const QuarterMileRun&) = delete;

    /// Runs at most `steps` fixed steps of 0.02 s; true once the run is over.
    bool advance(int steps);
    bool done() const;
    /// The outcome; meaningful once done().
    const QuarterMileResult& result() const;
    /// Fixed steps run so far (the line, the countdown and the run).
    int steps_run() const;

    /// Fixed steps a run gives up after, from green: a minute of racing.
    static constexpr int kMaxRaceSteps = 3000;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// One whole run at once.
QuarterMileResult run_quarter_mile(const engine::ObjectTemplate& car_template,
                                   const QuarterMileDriver& driver, std::function<void(car&)> adjust = {});

}  // namespace game
