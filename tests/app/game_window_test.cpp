// The game's window under SDL's offscreen video driver: F11 switches full screen.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <vector>

#include "app/game_app.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/platform/window.h"
#include "support/test_engine.h"

namespace {

struct GameWindow : ::testing::Test {
    // ctest sets the driver; a direct run of the test binary on a desktop should not open real windows.
    void SetUp() override { setenv("SDL_VIDEODRIVER", "offscreen", 0); }
};

TEST_F(GameWindow, F11SwitchesFullScreenOnAndOffAgain) {
    testing_support::TestEngine t;
    // Presses F11 the way the keyboard does (its events arrive with the next frame's), and notes
    // whether the window is full screen before each press.
    struct PressF11 : engine::Component {
        int frames = 0;
        std::vector<bool> full_before_press;
        bool full_at_end = false;
        void update() override {
            ++frames;
            engine::Window* w = engine::Window::current();
            if (frames == 3 || frames == 8) {
                full_before_press.push_back(w->full_screen());
                SDL_Event e{};
                e.type = SDL_KEYDOWN;
                e.key.keysym.sym = SDLK_F11;
                SDL_PushEvent(&e);
                e.type = SDL_KEYUP;
                SDL_PushEvent(&e);
            }
            if (frames == 13) {
                full_at_end = w->full_screen();
                engine::Application::quit();
            }
        }
    };
    auto* presser = t.scene().create_object("presser")->add_component<PressF11>();
    engine::Input::attach(t.engine);
    engine::Input::listen_to_window();
    engine::Application::set_target_frame_rate(0);
    const int status = app::run_window(app::Options{}, t.engine);
    engine::Application::clear_quit();
    engine::Application::set_target_frame_rate(60);
    engine::Window::set_event_sink({});
    engine::Input::reset();
    EXPECT_EQ(status, 0);
    EXPECT_EQ(presser->full_before_press, (std::vector<bool>{false, true}));
    EXPECT_FALSE(presser->full_at_end);
}

}  // namespace
