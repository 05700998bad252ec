#include "game/race/personal_bests.h"

#include <cmath>
#include <cstdio>

#include "game/look/number_format.h"
#include "game/shell/localization/run_time_text.h"
#include "game/shell/store/progress_store.h"

namespace game {
namespace {

// No car covers the strip in less than a second or needs ten minutes, and none passes 1000 km/h.
constexpr float kShortestEt = 1, kLongestEt = 600;
constexpr float kSlowestTrap = 1, kFastestTrap = 1000;

// Both limits are allowed values. NaN needs the isfinite test, because it compares false with
// either limit and would otherwise pass.
std::optional<float> sane(float value, float low, float high) {
    if (!std::isfinite(value) || value < low || value > high) return std::nullopt;
    return value;
}

}  // namespace

// "2": the strip's second length, a true quarter mile in the speedometer's scale. The keys without it
// hold runs over the older, longer strip; they are left where they are and never read, so an old time
// is never set against a new one.
std::string best_et_key(const std::string& car, const std::string& scene) {
    return car + scene + "BestET2";
}

std::string best_trap_key(const std::string& car, const std::string& scene) {
    return car + scene + "BestTrap2";
}

PersonalBest read_best(const std::string& car, const std::string& scene) {
    ProgressStore& store = ProgressStore::instance();
    PersonalBest best;
    // An absent key reads as 0, which is no best as well.
    best.et = sane(store.GetFloat(best_et_key(car, scene)), kShortestEt, kLongestEt);
    best.trap = sane(store.GetFloat(best_trap_key(car, scene)), kSlowestTrap, kFastestTrap);
    return best;
}

BestUpdate record_run(const std::string& car, const std::string& scene, float et, float trap) {
    BestUpdate update;
    // Read before anything is written, so the caller still gets the old bests to compare with.
    update.before = read_best(car, scene);
    ProgressStore& store = ProgressStore::instance();
    // Lower wins, and a tie is not a new best: against 14.215 a run of 14.1 is stored, another
    // 14.215 is not. The trap speed below works the other way, higher winning.
    if (sane(et, kShortestEt, kLongestEt) && (!update.before.et || et < *update.before.et)) {
        store.SetFloat(best_et_key(car, scene), et);
        update.new_et = true;
    }
    if (sane(trap, kSlowestTrap, kFastestTrap) && (!update.before.trap || trap > *update.before.trap)) {
        store.SetFloat(best_trap_key(car, scene), trap);
        update.new_trap = true;
    }
    return update;
}

std::string best_line(const PersonalBest& best) {
    if (!best.et && !best.trap) return run_time_text("NO BEST YET");
    if (best.et && best.trap)
        return run_time_text("BEST # s \u00B7 # km/h", {three_decimals(*best.et), one_decimal(*best.trap)});
    if (best.et) return run_time_text("BEST # s", {three_decimals(*best.et)});
    return run_time_text("BEST # km/h", {one_decimal(*best.trap)});
}

}  // namespace game
