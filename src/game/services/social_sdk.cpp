/*
 * Simulates the social SDK with log lines and a startup result chosen at construction.
 * Initialisation finishes inside the call, and its callback runs on failure too.
 */
#include "game/services/social_sdk.h"

#include "engine/core/log.h"

namespace game {

void LoggedSocialSdk::initialize(std::function<void()> on_init_complete,
                                 std::function<void(bool shown)> on_hide_game) {
    // Stored before the callback runs, so the handler can read the result from is_initialized().
    initialized_ = init_succeeds_;
    on_hide_game_ = std::move(on_hide_game);
    engine::log_line(initialized_ ? "social: initialised" : "social: initialisation failed");
    if (on_init_complete) on_init_complete();
}

void LoggedSocialSdk::activate_app() {
    engine::log_line(initialized_ ? "social: app activated"
                                  : "social: app activation ignored, not initialised");
}

void LoggedSocialSdk::hide_game(bool shown) {
    engine::log_line("social: game ", shown ? "shown" : "hidden");
    // Before initialize there is no callback to run, so the call is only logged.
    if (on_hide_game_) on_hide_game_(shown);
}

}  // namespace game
