/*
 * Sends the pulses to engine::vibrate as millisecond patterns and logs whether each was taken.
 * Both pulses test the switch first, so while it is off they only log the skip.
 */
#include "game/services/browser_haptics.h"

#include <string>

#include "engine/core/log.h"
#include "engine/platform/vibration.h"

namespace game {
namespace {
const char* outcome(bool taken) {
    return taken ? "" : " (no vibration here)";
}
}  // namespace

void BrowserHaptics::set_enabled(bool enabled) {
    enabled_ = enabled;
    engine::log_line("haptics: switched ", enabled ? "on" : "off");
}

void BrowserHaptics::success_pulse() {
    if (!enabled_) return engine::log_line("haptics: success pulse skipped, switched off");
    const bool taken = engine::vibrate({kSuccessMs});
    engine::log_line("haptics: success pulse, vibrate ", kSuccessMs, outcome(taken));
}

void BrowserHaptics::failure_pulse() {
    if (!enabled_) return engine::log_line("haptics: failure pulse skipped, switched off");
    // The list alternates on and off times: 40 ms buzz, 60 ms gap, 40 ms buzz, 140 ms in all.
    const bool taken = engine::vibrate({kFailureOnMs, kFailureOffMs, kFailureOnMs});
    engine::log_line("haptics: failure pulse, vibrate ", kFailureOnMs, " ", kFailureOffMs, " ", kFailureOnMs,
                     outcome(taken));
}

}  // namespace game
