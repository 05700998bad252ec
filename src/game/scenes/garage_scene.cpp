// Placeholder until the garage lands.
#include "game/scenes/scene_builders.h"

namespace game {
void build_garage_scene(engine::Scene&) {}
}  // namespace game
