// Placeholder until the race scenes land.
#include "game/scenes/scene_builders.h"

namespace game {
void build_race_scene(engine::Scene&, const std::string&) {}
}  // namespace game
