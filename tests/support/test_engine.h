#pragma once
// A fresh engine with one empty scene, for tests that build objects by hand.
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace testing_support {

struct TestEngine {
    engine::Engine engine;
    explicit TestEngine(const std::string& scene = "test") {
        engine::Log::set_echo(false);
        engine.scenes().register_scene(scene, 0, [](engine::Scene&) {});
        engine.scenes().load_scene(scene);
        engine.frame(1.f / 60.f);
    }
    engine::Scene& scene() { return *engine.scenes().active_scene(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.f / 60.f);
    }
};

}  // namespace testing_support
