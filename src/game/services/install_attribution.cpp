/*
 * Logs the attribution client's start and connects; start sets the flag connect reads, so an
 * earlier connect is logged as ignored.
 */
#include "game/services/install_attribution.h"

#include "engine/core/log.h"
#include "game/services/secret_note.h"

namespace game {

void LoggedAttribution::start(const std::string& api_key) {
    started_ = true;
    engine::log_line("attribution: client ready ", secret_note(api_key));
}

void LoggedAttribution::connect() {
    engine::log_line(started_ ? "attribution: connected" : "attribution: connect ignored, no client yet");
}

}  // namespace game
