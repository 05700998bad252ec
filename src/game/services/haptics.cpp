/*
 * Logs each pulse, or that it was skipped, according to one stored switch; nothing here makes a
 * device vibrate.
 */
#include "game/services/haptics.h"

#include "engine/core/log.h"

namespace game {

void LoggedHaptics::set_enabled(bool enabled) {
    enabled_ = enabled;
    engine::log_line("haptics: switched ", enabled ? "on" : "off");
}

void LoggedHaptics::success_pulse() {
    engine::log_line(enabled_ ? "haptics: success pulse" : "haptics: success pulse skipped, switched off");
}

void LoggedHaptics::failure_pulse() {
    engine::log_line(enabled_ ? "haptics: failure pulse" : "haptics: failure pulse skipped, switched off");
}

}  // namespace game
