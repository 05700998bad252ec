// The game's own automation commands (filled in as the game's scenes land).
#include "app/game_app.h"

namespace app {
void add_game_commands(ScriptRunner&, engine::Engine&) {}
}  // namespace app
