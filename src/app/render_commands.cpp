// Placeholder until the renderer lands: no screenshot command yet.
#include "app/game_app.h"

namespace app {
void add_render_commands(ScriptRunner&, engine::Engine&) {}
}  // namespace app
