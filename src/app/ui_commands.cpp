// Placeholder until the UI layer lands: no UI commands yet.
#include "app/game_app.h"

namespace app {
void add_ui_commands(ScriptRunner&, engine::Engine&) {}
}  // namespace app
