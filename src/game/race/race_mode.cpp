/*
 * Keeps the time-trial choice in one process-wide flag that outlives scene loads.
 */
#include "game/race/race_mode.h"

namespace game::race_mode {
namespace {
bool g_time_trial = false;
}

void set_time_trial(bool on) {
    g_time_trial = on;
}

bool time_trial() {
    return g_time_trial;
}

}  // namespace game::race_mode
