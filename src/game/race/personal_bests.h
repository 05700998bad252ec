#pragma once
// Personal bests per car and race scene: the best quarter-mile time and the best trap speed of any
// finished run, career or time trial, kept in the progress store under car name + scene name +
// "BestET2" and + "BestTrap2" (floats, e.g. "Kestrel Wagon1_NightCityBestET2"). "BestET" and "BestTrap"
// without the 2 are bests over the older, longer strip: set aside, never read.
#include <optional>
#include <string>

namespace game {

struct PersonalBest {
    std::optional<float> et;    ///< seconds
    std::optional<float> trap;  ///< the game's km/h
};

struct BestUpdate {
    bool new_et = false;
    bool new_trap = false;
    PersonalBest before;
    bool any() const { return new_et || new_trap; }
};

std::string best_et_key(const std::string& car, const std::string& scene);
std::string best_trap_key(const std::string& car, const std::string& scene);

/// The stored bests; a value that is negative, zero, not a number or beyond any real run (an edited
/// or damaged save) reads as no best.
PersonalBest read_best(const std::string& car, const std::string& scene);

/// Writes each best this run beats (a first run beats nothing and sets both); returns what changed.
BestUpdate record_run(const std::string& car, const std::string& scene, float et, float trap);

/// "BEST 14.215 s · 201.3 km/h", or "NO BEST YET".
std::string best_line(const PersonalBest& best);

}  // namespace game
