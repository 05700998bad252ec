/*
 * Passes the API key to the attribution service and then connects it, at start and on every
 * resume; both steps are skipped when the service entry is null.
 */
#include "game/shell/boot/attribution_start.h"

#include "game/services/services.h"
#include "game/shell/boot/build_settings.h"

namespace game {

void attribution_start::start() {
    connect();
}

void attribution_start::on_application_pause(bool paused) {
    if (!paused) connect();
}

void attribution_start::connect() {
    InstallAttribution* attribution = services().attribution.get();
    if (!attribution) return;
    attribution->start(build_settings().attribution_api_key());
    attribution->connect();
}

}  // namespace game
