// Placeholder until the boot sequence lands.
#include "game/scenes/scene_builders.h"

namespace game {
void build_loading_scene(engine::Scene&) {}
}  // namespace game
