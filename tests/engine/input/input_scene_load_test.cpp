// Input across a scene load: the new scene starts with nothing held that no device holds, and a
// release in the very frame of the load is a release in the new scene.
#include <gtest/gtest.h>

#include <SDL.h>

#include <set>
#include <utility>

#include "engine/core/component.h"
#include "engine/input/game_controllers.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/input/sdl_events.h"
#include "engine/platform/screen.h"
#include "support/test_engine.h"

using namespace engine;

namespace {

// Stands for the system's own view of the devices.
struct FakeDevices final : PhysicalDevices {
    std::set<engine::Key> keys;
    bool left_mouse = false;
    std::set<int> fingers;
    std::set<std::pair<int, int>> pads;
    bool key_held(engine::Key key) const override { return keys.count(key) > 0; }
    bool mouse_held(MouseButton b) const override { return b == MouseButton::Left && left_mouse; }
    bool finger_held(int finger) const override { return fingers.count(finger) > 0; }
    bool pad_held(int controller, int input) const override { return pads.count({controller, input}) > 0; }
};

// What the new scene's first update reads.
struct FirstLook {
    bool seen = false;
    bool space = false, space_up = false, shift = false, mouse = false, pad_a = false, pad_a_up = false;
    int touches = 0;
    bool finger_ended = false;
};
FirstLook g_look;

class Reader : public Component {
  public:
    void update() override {
        if (g_look.seen) return;
        g_look.seen = true;
        g_look.space = Input::key(engine::Key::Space);
        g_look.space_up = Input::key_up(engine::Key::Space);
        g_look.shift = Input::key(engine::Key::LeftShift);
        g_look.mouse = Input::mouse_button(MouseButton::Left);
        g_look.pad_a = GameControllers::held(SDL_CONTROLLER_BUTTON_A);
        g_look.pad_a_up = GameControllers::up(SDL_CONTROLLER_BUTTON_A);
        g_look.touches = Input::touch_count();
        for (const Touch& t : Input::touches())
            if (t.finger_id == 7 && t.phase == TouchPhase::Ended) g_look.finger_ended = true;
    }
};

struct LoadWorld {
    testing_support::TestEngine t;
    FakeDevices devices;
    LoadWorld() {
        Screen::set_resolution(1920, 1080, false);
        Input::attach(t.engine);
        t.engine.scenes().register_scene(
            "next", 1, [](Scene& s) { s.create_object("reader")->add_component<Reader>(); });
        g_look = {};
    }
    ~LoadWorld() {
        Input::set_physical_devices(nullptr);
        Input::reset();
        Screen::reset();
    }
    void load_next() {
        t.engine.scenes().load_scene("next");
        t.frames(1);
    }
};

SDL_Event key_event(engine::Key key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = engine::key_number(key);
    return e;
}

}  // namespace

TEST(InputSceneLoad, WhatNoDeviceHoldsIsReleasedWhenTheNextSceneStarts) {
    LoadWorld w;
    Input::set_physical_devices(&w.devices);
    engine::feed_sdl_input_event(key_event(engine::Key::Space, true));      // its release is lost on the way
    engine::feed_sdl_input_event(key_event(engine::Key::LeftShift, true));  // still held
    Input::mouse_button_event(MouseButton::Left, true, {100, 100});
    Input::touch_pressed(7, {500, 500});
    Input::touch_pressed(9, {600, 500});
    GameControllers::input_changed(3, SDL_CONTROLLER_BUTTON_A, true);
    w.devices.keys = {engine::Key::LeftShift};
    w.devices.fingers = {9};
    w.t.frames(2);
    ASSERT_TRUE(Input::key(engine::Key::Space));  // the scene it was pressed in keeps the hold

    w.load_next();
    ASSERT_TRUE(g_look.seen);
    EXPECT_FALSE(g_look.space);
    EXPECT_TRUE(g_look.space_up);  // a release the new scene sees, like any other
    EXPECT_TRUE(g_look.shift);
    EXPECT_FALSE(g_look.mouse);
    EXPECT_FALSE(g_look.pad_a);
    EXPECT_TRUE(g_look.pad_a_up);
    EXPECT_TRUE(g_look.finger_ended);
    w.t.frames(1);
    EXPECT_EQ(Input::touch_count(), 1);  // finger 9 only
    EXPECT_EQ(Input::get_touch(0).finger_id, 9);
    EXPECT_TRUE(Input::key(engine::Key::LeftShift));
    GameControllers::reset();
}

TEST(InputSceneLoad, AReleaseInTheFrameOfTheLoadIsReleasedInTheNewScene) {
    LoadWorld w;
    Input::set_physical_devices(&w.devices);
    w.devices.keys = {engine::Key::Space};
    engine::feed_sdl_input_event(key_event(engine::Key::Space, true));
    w.t.frames(1);
    // The release comes with the events of the frame that switches.
    w.devices.keys.clear();
    engine::feed_sdl_input_event(key_event(engine::Key::Space, false));
    w.load_next();
    EXPECT_FALSE(g_look.space);
    EXPECT_TRUE(g_look.space_up);
    w.t.frames(1);
    EXPECT_FALSE(Input::key_up(engine::Key::Space));  // one frame, as always
    EXPECT_FALSE(Input::key(engine::Key::Space));
}

TEST(InputSceneLoad, WithoutDevicesScriptedHoldsLastAcrossLoads) {
    LoadWorld w;  // headless: the scripted holds are the only holds there are
    ScriptedInput script;
    ASSERT_TRUE(script.key("Space", true));
    w.t.frames(1);
    w.load_next();
    EXPECT_TRUE(g_look.space);
    EXPECT_FALSE(g_look.space_up);
}
