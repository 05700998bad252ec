#pragma once
// Time-trial medals that only driving earns. Each car, with its tuning of the moment, gets three times
// worked out from its own quarter mile (quarter_mile_run.h): bronze the autopilot's time, gold the best
// a bounded search over launch revs, shift points and the nitrous gear finds, silver halfway between.
// The search runs a few fixed steps a frame (the web build has one thread), so the screens show "…"
// until the times are ready; they are kept in memory per car, tuning and strip.
//
// The best medal per car and race scene is kept in the progress store under car + scene + "MedalV1"
// (0 none, 1 bronze, 2 silver, 3 gold); the version in the name starts a new set of keys when the rules
// of the times change. A gold on every time-trial strip with a car unlocks its gold paint finish
// (car + "GoldFinish"), which touches nothing of the career.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object_template.h"
#include "game/race/quarter_mile_run.h"

namespace game {

enum class Medal { None = 0, Bronze = 1, Silver = 2, Gold = 3 };

struct MedalTimes {
    float bronze = 0, silver = 0, gold = 0;  ///< race times as the HUD shows them; bronze >= silver >= gold
};

/// The medal a race time earns against the times.
Medal medal_for(float et, const MedalTimes& times);
/// "GOLD BY 0.031 s", "SILVER · 0.040 s TO GOLD", "BRONZE · 0.100 s TO SILVER" or "0.350 s TO BRONZE".
std::string medal_standing(float et, const MedalTimes& times);
/// "GOLD 13.920 · SILVER 14.100 · BRONZE 14.280".
std::string medal_times_line(const MedalTimes& times);
/// What the screens show while the times are being worked out.
std::string medal_times_pending();

/// The search behind one car's times: the autopilot's run, then launch revs on a coarse grid, one shift
/// point for every gear on a grid, each gear's point nudged both ways, every nitrous gear and the
/// launch nudged both ways, each stage from the best so far: about 15 + 3 x gears runs of the car.
class MedalSearch {
  public:
    explicit MedalSearch(engine::ObjectTemplate car_template);
    ~MedalSearch();
    /// Runs at most `steps` fixed steps of runs; true once the times are known.
    bool advance(int steps);
    bool done() const { return done_; }
    /// Meaningful once done(); a car that never finished gets no times.
    std::optional<MedalTimes> times() const;
    int runs() const { return runs_; }
    /// The driving that reached the gold time.
    const QuarterMileDriver& best_driver() const { return best_driver_; }

  private:
    void next_stage();
    void take(const QuarterMileDriver& driver, const QuarterMileResult& result);
    engine::ObjectTemplate car_;
    std::unique_ptr<QuarterMileRun> current_;
    QuarterMileDriver current_driver_;
    std::vector<QuarterMileDriver> queue_;
    int stage_ = 0;
    int gear_ = 0;  ///< the gear the per-gear stage nudges
    int upshifts_ = 0;
    int runs_ = 0;
    bool done_ = false;
    std::optional<float> bronze_;
    float best_et_ = 0, best_crossing_ = 0;
    bool have_best_ = false;
    QuarterMileDriver best_driver_;
};

namespace medal_board {

/// Fixed steps of search each frame: about a millisecond here.
inline constexpr int kStepsPerFrame = 90;

/// The times of roster car `car_index` with its stored tuning on `scene`'s strip, once worked out;
/// otherwise its search is started (or kept going) and nothing is returned.
std::optional<MedalTimes> times_for(size_t car_index, const std::string& scene);
/// One frame's share of the pending search; any number of callers in a frame work it once.
void work();
/// Works until the pending searches are done (tests and tools, never a frame).
void finish_all();
/// Forgets every worked-out time (a test's fresh start).
void forget();
/// The cache key: the car, every stored value its run reads, the strip.
std::string tuning_key(const std::string& car_name, size_t gears);

}  // namespace medal_board

/// The progress key of the best medal of `car` on `scene`.
std::string medal_key(const std::string& car, const std::string& scene);
/// The key of a car's gold paint finish, unlocked by golds on every time-trial strip.
std::string gold_finish_key(const std::string& car);
/// The stored best medal; anything outside the medals reads as none.
Medal read_medal(const std::string& car, const std::string& scene);
/// Keeps `medal` when it is better than the stored one; returns whether it was written. A gold that
/// completes the strips unlocks the gold finish.
bool record_medal(const std::string& car, const std::string& scene, Medal medal);
bool gold_finish_unlocked(const std::string& car);

}  // namespace game
