// notifications: the reminders still to fire, one per line in the order they were scheduled, as
//   ID dd/MM/yyyy HH:mm:ss TITLE | TEXT
// then ok. Platforms without the reminder service list none.
#include "app/game_app.h"
#include "app/script_runner.h"
#include "engine/core/clock.h"
#include "game/services/services.h"

namespace app {

void add_notification_commands(ScriptRunner& runner) {
    runner.add("notifications", [](const ScriptCommand& command) -> std::vector<std::string> {
        if (!command.args.empty()) throw ScriptError("notifications takes no arguments");
        std::vector<std::string> lines;
        for (const game::ScheduledNotification& n : game::services().notifications->pending())
            lines.push_back(std::to_string(n.id) + " " + engine::format_timestamp(n.fire_time) + " " +
                            n.title + " | " + n.text);
        lines.push_back("ok");
        return lines;
    });
}

}  // namespace app
