// The window loop under SDL's offscreen video driver: it runs the engine's frames until the game quits.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/game_app.h"
#include "engine/platform/application.h"
#include "engine/platform/window.h"
#include "support/test_engine.h"

namespace {

struct WindowLoop : ::testing::Test {
    // ctest sets the driver; a direct run of the test binary on a desktop should not open real windows.
    void SetUp() override { setenv("SDL_VIDEODRIVER", "offscreen", 0); }
};

TEST_F(WindowLoop, TheLoopRunsFramesUntilTheGameQuits) {
    testing_support::TestEngine t;
    auto* obj = t.scene().create_object("quitter");
    struct QuitAfter : engine::Component {
        int frames = 0;
        void update() override {
            if (++frames == 5) engine::Application::quit();
        }
    };
    auto* quitter = obj->add_component<QuitAfter>();
    engine::Application::set_target_frame_rate(0);
    const int status = app::run_window(app::Options{}, t.engine);
    engine::Application::clear_quit();
    engine::Application::set_target_frame_rate(60);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(quitter->frames, 5);
    EXPECT_EQ(engine::Window::current(), nullptr);
}

}  // namespace
