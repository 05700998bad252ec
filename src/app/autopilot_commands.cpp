// autopilot on|off: the race autopilot drives through the race controls.
#include "app/game_app.h"
#include "app/script_runner.h"
#include "game/race/autopilot.h"

namespace app {

void add_autopilot_commands(ScriptRunner& runner, engine::Engine&) {
    runner.add("autopilot", [](const ScriptCommand& c) {
        if (c.args.size() != 1 || (c.args[0] != "on" && c.args[0] != "off"))
            throw ScriptError("autopilot on|off");
        if (game::autopilot* pilot = game::autopilot::find(c.args[0] == "on"))
            pilot->active = c.args[0] == "on";
        return std::vector<std::string>{"ok"};
    });
}

}  // namespace app
