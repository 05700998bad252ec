// The game's own automation commands.
//   car Player|bot: the state of the player's car or of the opponent (the first car tagged "bot"), as
//   car NAME HP=170 MaxRPM=7000 g=0 Speed=0.00 pitch=0.10 x=-4.50 nitroAmount=3.00
//   HP and MaxRPM are whole numbers, g the 0-based gear, the rest have two decimals.
#include <cmath>
#include <cstdio>

#include "app/game_app.h"
#include "app/script_runner.h"
#include "engine/core/engine.h"
#include "game/car/car.h"

namespace app {
namespace {

// Two decimals; a value that rounds to zero prints as 0.00, never -0.00.
std::string two_decimals(float v) {
    if (std::fabs(v) < 0.005f) v = 0;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    return buf;
}

std::string describe_car(const engine::GameObject& obj, const game::car& c) {
    char whole[64];
    std::snprintf(whole, sizeof whole, "HP=%.0f MaxRPM=%d g=%d", static_cast<double>(c.HP), c.MaxRPM, c.g);
    return "car " + obj.name() + " " + whole + " Speed=" + two_decimals(c.Speed) +
           " pitch=" + two_decimals(c.pitch()) + " x=" + two_decimals(obj.transform().position().x) +
           " nitroAmount=" + two_decimals(c.nitroAmount);
}

}  // namespace

void add_game_commands(ScriptRunner& runner, engine::Engine&) {
    runner.add("car", [](const ScriptCommand& command) -> std::vector<std::string> {
        const std::string& tag = command.rest;
        if (tag != "Player" && tag != "bot") throw ScriptError("car needs Player or bot");
        engine::GameObject* obj = engine::find_with_tag(tag);
        game::car* c = obj ? obj->get_component<game::car>() : nullptr;
        if (!c) throw ScriptError("no car tagged " + tag);
        return {describe_car(*obj, *c)};
    });
    add_notification_commands(runner);
}

}  // namespace app
