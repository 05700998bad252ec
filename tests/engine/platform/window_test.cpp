// The window under SDL's offscreen video driver: its size, its frames and its events.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/platform/screen.h"
#include "engine/platform/window.h"
#include "engine/render/sdl_painter.h"

namespace {

struct RenderWindow : ::testing::Test {
    // ctest sets the driver; a direct run of the test binary on a desktop should not open real windows.
    void SetUp() override { setenv("SDL_VIDEODRIVER", "offscreen", 0); }
};

TEST_F(RenderWindow, OpensAtTheDefaultSizeAndDrawsFrames) {
    engine::Window window;
    EXPECT_EQ(engine::Window::current(), &window);
    EXPECT_EQ(engine::Screen::width(), 1280);
    EXPECT_EQ(engine::Screen::height(), 720);
    EXPECT_STREQ(SDL_GetWindowTitle(window.sdl_window()), "Redline");
    EXPECT_FALSE(engine::Screen::resolutions().empty());
    engine::SdlPainter p(window.sdl_renderer());
    p.begin_frame();
    EXPECT_EQ(p.width(), 1280);
    p.fill_rounded_rect({10, 10, 200, 100}, 18, {1, 0, 0, 1});
    window.present();

    engine::Screen::set_resolution(800, 500, false);
    EXPECT_EQ(engine::Screen::width(), 800);
    EXPECT_EQ(engine::Screen::height(), 500);
}

TEST_F(RenderWindow, EventsReachTheSinkAndQuitClosesIt) {
    engine::Window window;
    std::vector<Uint32> seen;
    engine::Window::set_event_sink([&seen](const SDL_Event& e) { seen.push_back(e.type); });
    SDL_Event user{};
    user.type = SDL_USEREVENT;
    SDL_PushEvent(&user);
    EXPECT_TRUE(window.poll_events());
    EXPECT_NE(std::find(seen.begin(), seen.end(), SDL_USEREVENT), seen.end());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(window.poll_events());
    EXPECT_TRUE(window.close_requested());
    EXPECT_NE(std::find(seen.begin(), seen.end(), SDL_QUIT), seen.end()) << "the sink sees it too";
    engine::Window::set_event_sink({});
}

}  // namespace
