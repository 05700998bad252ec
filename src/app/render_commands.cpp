// screenshot FILE: draws the current frame (world and overlays) offscreen at the screen's size and
// writes it as a PNG. The offscreen target is made on the first screenshot and kept for the run.
#include <memory>

#include "app/game_app.h"
#include "app/script_runner.h"
#include "engine/core/engine.h"
#include "engine/platform/screen.h"
#include "engine/render/offscreen_target.h"
#include "engine/render/renderer.h"

namespace app {

void add_render_commands(ScriptRunner& runner, engine::Engine&) {
    auto target = std::make_shared<std::unique_ptr<engine::OffscreenTarget>>();
    runner.add("screenshot", [target](const ScriptCommand& command) -> std::vector<std::string> {
        if (command.rest.empty()) throw ScriptError("screenshot needs a file name");
        const int w = engine::Screen::width(), h = engine::Screen::height();
        try {
            if (!*target)
                *target = std::make_unique<engine::OffscreenTarget>(w, h);
            else
                (*target)->resize(w, h);
        } catch (const std::exception& e) {
            throw ScriptError(e.what());
        }
        (*target)->render(engine::Renderer::get());
        std::string why;
        if (!(*target)->save_png(command.rest, &why))
            throw ScriptError("cannot write screenshot " + command.rest + ": " + why);
        return {"ok"};
    });
}

}  // namespace app
