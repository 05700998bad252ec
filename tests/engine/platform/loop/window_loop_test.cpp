// The engine's window loop under SDL's offscreen video driver: it runs the engine's frames until the
// game quits, calls the game's hooks in order, and presents only the frames whose picture changed.
#include "engine/platform/loop/window_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/application.h"
#include "engine/platform/loop/still_frame_skip.h"
#include "engine/render/renderer.h"
#include "support/test_engine.h"

namespace {

struct WindowLoop : ::testing::Test {
    // ctest sets the driver; a direct run of the test binary on a desktop should not open real windows.
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine::Application::set_target_frame_rate(0);
    }
    void TearDown() override {
        engine::Application::clear_quit();
        engine::Application::set_target_frame_rate(60);
    }
};

// Quits the game at the end of its `last` frame.
struct QuitAfter : engine::Component {
    int last = 0;
    int frames = 0;
    void update() override {
        if (++frames == last) engine::Application::quit();
    }
};

TEST_F(WindowLoop, RunsFramesUntilTheGameQuitsCallingTheHooksInOrder) {
    testing_support::TestEngine t;
    auto* quitter = t.scene().create_object("quitter")->add_component<QuitAfter>();
    quitter->last = 5;
    std::vector<std::string> calls;
    engine::WindowLoopHooks hooks;
    hooks.opened = [&](engine::Window& w) {
        calls.push_back(&w == engine::Window::current() ? "opened" : "?");
    };
    hooks.after_events = [&](engine::Window&) {
        calls.push_back("frame " + std::to_string(quitter->frames + 1));
    };
    hooks.closing = [&](engine::Window& w) {
        calls.push_back(&w == engine::Window::current() ? "closing" : "?");
    };
    hooks.open_failed = [&](const std::string&) { calls.push_back("failed"); };
    const int status = engine::run_window_loop(t.engine, {}, hooks);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(quitter->frames, 5);
    EXPECT_EQ(calls, (std::vector<std::string>{"opened", "frame 1", "frame 2", "frame 3", "frame 4",
                                               "frame 5", "closing"}));
    EXPECT_EQ(engine::Window::current(), nullptr);
}

TEST_F(WindowLoop, AWindowThatCannotOpenIsReportedAndRunsNoFrame) {
    testing_support::TestEngine t;
    auto* quitter = t.scene().create_object("quitter")->add_component<QuitAfter>();
    quitter->last = 1;
    std::string reason;
    engine::WindowLoopHooks hooks;
    hooks.open_failed = [&](const std::string& why) { reason = why; };
    const engine::Window first;  // one window at a time: the loop's cannot open
    const int status = engine::run_window_loop(t.engine, {}, hooks);
    EXPECT_EQ(status, engine::kWindowNotOpened);
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ(quitter->frames, 0);
}

// Frames presented over a run of 40 frames whose picture is a square that moves for the first
// `moving_frames` frames and then stands still.
TEST_F(WindowLoop, OnlyFramesThatChangeThePictureArePresented) {
    struct Case {
        int moving_frames;
        uint64_t fewest, most;  // presented frames
    };
    // Still from the start: the first frame, and at most one redraw the window asks for as it opens.
    // Moving throughout: every frame. Moving for 20: those, then the still screen is found within one
    // check (16 frames) and presents nothing more.
    const Case cases[] = {
        {0, 1, 2}, {40, 40, 40}, {20, 20, 20 + engine::StillFrameSkip::kMovingFramesPerCheck}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moving_frames);
        testing_support::TestEngine t;
        auto* quitter = t.scene().create_object("quitter")->add_component<QuitAfter>();
        quitter->last = 40;
        engine::Renderer::get().add_overlay([&](engine::Painter& p) {
            const float x = static_cast<float>(std::min(quitter->frames, c.moving_frames));
            p.fill_rect({x, 10, 20, 20}, {1, 1, 1, 1});
        });
        const uint64_t before = engine::frames_presented();
        ASSERT_EQ(engine::run_window_loop(t.engine, {}, {}), 0);
        const uint64_t presented = engine::frames_presented() - before;
        engine::Application::clear_quit();
        EXPECT_GE(presented, c.fewest);
        EXPECT_LE(presented, c.most);
    }
}

}  // namespace
