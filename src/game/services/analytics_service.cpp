/*
 * Turns each analytics call into one log line and keeps no state, so the calls work in any order,
 * even before initialize.
 */
#include "game/services/analytics_service.h"

#include "engine/core/log.h"

namespace game {

void LoggedAnalytics::initialize() {
    engine::log_line("analytics: initialised");
}

void LoggedAnalytics::progression_start(const std::string& name) {
    engine::log_line("analytics: progression start ", name);
}

void LoggedAnalytics::progression_complete(const std::string& name, int score) {
    engine::log_line("analytics: progression complete ", name, " score ", score);
}

// Same shape as a completion: "RACE_12" with 300 logs "analytics: progression fail RACE_12 score
// 300".
void LoggedAnalytics::progression_fail(const std::string& name, int score) {
    engine::log_line("analytics: progression fail ", name, " score ", score);
}

void LoggedAnalytics::event(const std::string& name) {
    engine::log_line("analytics: event ", name);
}

}  // namespace game
