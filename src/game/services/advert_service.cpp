/*
 * Logs that the null advert service ignored its start, passing the key through secret_note rather
 * than printing it directly.
 */
#include "game/services/advert_service.h"

#include "engine/core/log.h"
#include "game/services/secret_note.h"

namespace game {

void NullAdvertService::init(const std::string& app_key, const std::optional<std::string>&) {
    engine::log_line("adverts: no advert service on this platform, start ignored ", secret_note(app_key));
}

}  // namespace game
