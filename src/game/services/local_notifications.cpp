/*
 * Answers a schedule request by logging its title alone and returning 0, the id for nothing
 * scheduled.
 */
#include "game/services/local_notifications.h"

#include "engine/core/log.h"

namespace game {

int NoLocalNotifications::schedule(const std::string& title, const std::string&, int64_t,
                                   const std::string&) {
    engine::log_line("notifications: not sent on this platform: ", title);
    return 0;
}

}  // namespace game
