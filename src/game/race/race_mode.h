#pragma once
// Which kind of race the next race scene runs: a career race (opponent, traffic, prize, ladder) or a
// time trial (the player alone against the ghost of their best run, nothing paid or counted). The
// choice lives in memory only: a restarted game always opens on a career race.
#include <array>

namespace game::race_mode {

/// The race scenes the time-trial list offers, in its order.
inline constexpr std::array<const char*, 3> kTrialScenes = {"1_NightCity", "2_Miami", "3_ViceCity"};

/// Chosen by the time-trial list before it loads the scene; cleared by a career start and by leaving
/// the trial for the garage.
void set_time_trial(bool on);
bool time_trial();

}  // namespace game::race_mode
