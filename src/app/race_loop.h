#pragma once
// Steps shared by the demo and the soak: running frames until something holds, and choosing the race
// a player would start next from the garage.
#include <functional>

namespace engine {
class Engine;
}
namespace game {
class MapLevelManager;
}

namespace app {

/// Runs frames of 1/60 s until `done` holds; false after `limit` seconds or when the game quits.
bool run_until(engine::Engine& engine, double limit, const std::function<bool()>& done);
/// The active scene is `name` and has run its first frame.
bool in_scene(engine::Engine& engine, const char* name);
/// The newest open map page and its newest level the stand car may enter (an older level when the
/// power gate closes the newest one); nullptr when no map is open.
game::MapLevelManager* choose_level(int& level);

}  // namespace app
