#pragma once
// The boot on a headless engine: the real loading scene at build index 0, and plain stand-ins for the
// scenes it leads to ("garage" and "elsewhere" each hold one marker object), with the logged services of
// a platform code.
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "game/scenes/scene_builders.h"
#include "game/services/services.h"

namespace testing_support {

struct BootEngine {
    engine::Engine engine;
    engine::PlatformCode previous_platform;
    uint64_t log_start;

    explicit BootEngine(engine::PlatformCode platform) : previous_platform(engine::Application::platform()) {
        engine::Log::set_echo(false);
        engine::Application::set_platform(platform);
        game::install_services(game::make_services(platform, "ok"));
        for (const auto& scene : {std::pair<const char*, int>{"garage", 1}, {"elsewhere", 2}}) {
            const char* name = scene.first;  // a plain name: clang 14 cannot capture a structured binding
            engine.scenes().register_scene(name, scene.second, [name](engine::Scene& s) {
                s.create_object(std::string(name) + " marker");
            });
        }
        engine.scenes().register_scene("loading", 0, game::build_loading_scene);
        log_start = engine::Log::sequence();
        engine.scenes().load_scene("loading");
        frame();
    }
    ~BootEngine() {
        engine::Application::set_platform(previous_platform);
        game::install_services(game::make_services(previous_platform, "ok"));
    }

    void frame() { engine.frame(1.f / 60.f); }
    std::string scene_name() const {
        auto* s = const_cast<engine::Engine&>(engine).scenes().active_scene();
        return s ? s->name() : "";
    }
    /// Runs frames until `name` is the active scene; false after `limit` seconds.
    bool run_until_scene(const std::string& name, double limit = 10) {
        const double end = engine.time().unscaled_time + limit;
        while (scene_name() != name)
            if (engine.time().unscaled_time > end)
                return false;
            else
                frame();
        return true;
    }
    /// Log lines written since the boot began.
    std::vector<std::string> log() const {
        uint64_t next = 0;
        return engine::Log::since(log_start, &next);
    }
};

}  // namespace testing_support
