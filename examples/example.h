#pragma once
// What every example shares: a headless engine on a simulated screen with one scene the example
// builds, game time in frames of 1/60 s, the frame drawn offscreen (read back for the checks, and
// written as a PNG when the example is run with a file name), and checks that print what they found.
// `ctest -R Example` runs each example and wants its last line to say "ok".
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_identity.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/platform/screen.h"
#include "engine/render/offscreen_target.h"
#include "engine/render/renderer.h"

namespace example {

class Run {
  public:
    Run(const char* name, int width, int height, const std::function<void(engine::Scene&)>& build)
        : name_(name), picture_(width, height) {
        // The examples are a game of their own to the engine: their folder is their content.
        engine::set_game_identity({.content_marker = "example.h",
                                   .data_folder = "engine-examples",
                                   .title = "Engine examples",
                                   .log_name = "examples",
                                   .env_prefix = "ENGINE_EXAMPLES",
                                   .source_root = EXAMPLES_DIR});
        engine::Log::set_echo(false);
        engine::Application::set_headless(true);
        engine::Screen::set_resolution(width, height, false);
        engine::Input::attach(engine);
        engine.scenes().register_scene(name, 0, build);
        engine.scenes().load_scene(name);
        frames(1);  // the load takes effect on the first frame
    }

    engine::Engine engine;
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.f / 60.f);
    }
    void seconds(double s) { frames(static_cast<int>(std::lround(s * 60))); }
    double now() { return engine.time().time; }

    /// Draws the current frame; pixel() then reads it (x, y in pixels from the top left).
    void draw() { picture_.render(engine::Renderer::get()); }
    engine::Color pixel(engine::Vec2 at) const {
        return picture_.pixel(static_cast<int>(at.x), static_cast<int>(at.y));
    }

    bool check(bool ok, const std::string& what) {
        std::printf("%s %s\n", ok ? "  yes:" : "  NO: ", what.c_str());
        failures_ += ok ? 0 : 1;
        return ok;
    }

    /// Writes the last drawn frame to argv[1] when given; prints the verdict; the exit status.
    int finish(int argc, char** argv) {
        if (argc > 1) {
            std::string why;
            if (!check(picture_.save_png(argv[1], &why),
                       std::string("picture written to ") + argv[1] + " " + why))
                return 1;
        }
        std::printf("%s: %s\n", name_, failures_ == 0 ? "ok" : "FAILED");
        return failures_ == 0 ? 0 : 1;
    }

  private:
    const char* name_;
    engine::OffscreenTarget picture_;
    int failures_ = 0;
};

/// True when the two colours match to within `tolerance` of 255 on each of red, green and blue.
inline bool looks_like(engine::Color got, engine::Color want, float tolerance = 8) {
    auto near = [tolerance](float a, float b) { return (a > b ? a - b : b - a) * 255 <= tolerance; };
    return near(got.r, want.r) && near(got.g, want.g) && near(got.b, want.b);
}

}  // namespace example
