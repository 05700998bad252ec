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
        int w = 0, h = 0, used = 0;
        float ratio = 1;
        const char* rest = command.rest.c_str();
        bool read = std::sscanf(rest, "%d %d%n", &w, &h, &used) == 2;
        rest += read ? used : 0;
        // An optional third word: the pixels per CSS pixel; nothing may follow.
        if (read && std::sscanf(rest, " %f%n", &ratio, &used) == 1) rest += used;
        while (*rest == ' ') ++rest;
        read = read && *rest == 0;
        if (!read || w < 320 || h < 240 || w > 8192 || h > 8192)
            throw ScriptError(
                "screen needs a width and a height in pixels, 320 × 240 to 8192 × 8192, "
                "and may take the pixels per CSS pixel, 0.5 to 8");
        if (!(ratio >= 0.5f && ratio <= 8))
            throw ScriptError("screen's pixels per CSS pixel must be 0.5 to 8");
        engine::Screen::set_resolution(w, h, false);
        // Headless only: a window reads its display's; the ratio stays as set until the next screen.
        engine::Screen::set_css_pixel_ratio(ratio);
        return {"ok"};
    });
}

}  // namespace app
