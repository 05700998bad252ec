/*
 * Applies the player's haptics setting to the running service on awake and keeps its object across
 * scene loads; Instance searches the scenes while its cached reference is empty.
 */
#include "game/shell/boot/game_manager.h"

#include "engine/core/engine.h"
#include "game/services/services.h"
#include "game/shell/store/player_settings.h"

namespace game {
namespace {
engine::Ref<GameManager> g_instance;
}

GameManager* GameManager::Instance() {
    if (!g_instance && engine::Engine::exists()) g_instance = engine::find_object_of_type<GameManager>();
    return g_instance.get();
}

void GameManager::awake() {
    if (services().haptics) services().haptics->set_enabled(player_settings().haptics);
    engine::Engine::get().scenes().keep_across_loads(&game_object());
}

}  // namespace game
