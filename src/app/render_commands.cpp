// screenshot FILE: draws the current frame (world and overlays) offscreen at the screen's size and
// writes it as a PNG. The offscreen target is made on the first screenshot and kept for the run.
// screen W H: sets the screen's size in pixels (the window's, or the simulated one headless), so a
// script can lay the game out and photograph it at any screen shape.
#include <cstdio>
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
    runner.add("screen", [](const ScriptCommand& command) -> std::vector<std::string> {
        int w = 0, h = 0;
        char extra = 0;
        if (std::sscanf(command.rest.c_str(), "%d %d %c", &w, &h, &extra) != 2 || w < 320 || h < 240 ||
            w > 8192 || h > 8192)
            throw ScriptError("screen needs a width and a height in pixels, 320 × 240 to 8192 × 8192");
        engine::Screen::set_resolution(w, h, false);
        return {"ok"};
    });
}

}  // namespace app
