#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/input/sdl_events.h"
#include "engine/platform/screen.h"
#include "support/test_engine.h"

using namespace engine;

namespace {

// The engine member is constructed before the constructor body and destroyed after the destructor
// body, so it is alive both when Input attaches to it and when Input is reset.
struct InputWorld {
    testing_support::TestEngine t;
    InputWorld() {
        // The size matters to the finger test below, where SDL's 0 to 1 finger coordinates are
        // scaled by it.
        Screen::set_resolution(1920, 1080, false);
        Input::attach(t.engine);
    }
    ~InputWorld() {
        Input::reset();
        Screen::reset();
    }
};

TEST(InputState, DownAndUpFlagsLastExactlyOneFrame) {
    InputWorld w;
    Input::key_event(engine::Key::LeftShift, true);
    Input::mouse_button_event(MouseButton::Right, true, {10, 10});
    EXPECT_TRUE(Input::key_down("Left Shift"));
    EXPECT_TRUE(Input::key(engine::Key::LeftShift));
    EXPECT_TRUE(Input::mouse_button_down(MouseButton::Right));
    w.t.frames(1);
    EXPECT_FALSE(Input::key_down("Left Shift"));
    EXPECT_TRUE(Input::key("Left Shift"));
    EXPECT_FALSE(Input::mouse_button_down(MouseButton::Right));
    EXPECT_TRUE(Input::mouse_button(MouseButton::Right));
    Input::key_event(engine::Key::LeftShift, true);  // a repeat of a held key is not a new press
    EXPECT_FALSE(Input::key_down(engine::Key::LeftShift));
    Input::key_event(engine::Key::LeftShift, false);
    Input::mouse_button_event(MouseButton::Right, false, {10, 10});
    EXPECT_TRUE(Input::key_up(engine::Key::LeftShift));
    EXPECT_TRUE(Input::mouse_button_up(MouseButton::Right));
    EXPECT_FALSE(Input::key(engine::Key::LeftShift));
    w.t.frames(1);
    EXPECT_FALSE(Input::key_up(engine::Key::LeftShift));
    EXPECT_FALSE(Input::mouse_button_up(MouseButton::Right));
}

TEST(InputState, TouchGoesThroughItsPhasesWithMovementPerFrame) {
    InputWorld w;
    ScriptedInput s;
    // The returned finger id ties the later move and release calls to this touch.
    const int f = s.press({100, 200});
    ASSERT_EQ(Input::touch_count(), 1);
    EXPECT_EQ(Input::get_touch(0).phase, TouchPhase::Began);
    w.t.frames(1);
    EXPECT_EQ(Input::get_touch(0).phase, TouchPhase::Stationary);
    s.move(f, {130, 190});
    // Two moves in one frame add up: the touch went from (100, 200) to (150, 180), so the delta is
    // (50, -20) and not just the last move's (20, -10).
    s.move(f, {150, 180});
    EXPECT_EQ(Input::get_touch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::get_touch(0).delta_position, (Vec2{50, -20}));  // since the previous frame
    w.t.frames(1);
    EXPECT_EQ(Input::get_touch(0).delta_position, (Vec2{0, 0}));
    // An ended touch stays in the list for the rest of the frame, so its final phase can be read,
    // and is gone after the next one.
    s.release(f, {150, 180});
    EXPECT_EQ(Input::get_touch(0).phase, TouchPhase::Ended);
    w.t.frames(1);
    EXPECT_EQ(Input::touch_count(), 0);
}

TEST(InputState, ATouchReleasedInTheFrameItBeganShowsBothPhases) {
    InputWorld w;
    ScriptedInput s;
    const int f = s.press({5, 5});
    // The release is held back because a touch has one phase per frame. Code that polls once a
    // frame sees Began now and Ended in the next frame, so a quick tap is not lost.
    s.release(f, {5, 5});
    EXPECT_EQ(Input::get_touch(0).phase, TouchPhase::Began);
    w.t.frames(1);
    ASSERT_EQ(Input::touch_count(), 1);
    EXPECT_EQ(Input::get_touch(0).phase, TouchPhase::Ended);
    w.t.frames(1);
    EXPECT_EQ(Input::touch_count(), 0);
}

TEST(InputState, SdlEventsFeedMouseTouchesKeysAndText) {
    InputWorld w;
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 300;
    e.button.y = 400;
    engine::feed_sdl_input_event(e);
    EXPECT_TRUE(Input::mouse_button_down(MouseButton::Left));
    ASSERT_EQ(Input::touch_count(), 1);  // the left button is a touch too
    EXPECT_EQ(Input::get_touch(0).finger_id, Input::kMouseFinger);
    EXPECT_EQ(Input::get_touch(0).position, (Vec2{300, 400}));
    w.t.frames(1);

    e = {};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 310;
    e.motion.y = 395;
    engine::feed_sdl_input_event(e);
    EXPECT_EQ(Input::mouse_delta(), (Vec2{10, -5}));
    EXPECT_FLOAT_EQ(Input::axis("Mouse X"), 1);
    EXPECT_FLOAT_EQ(Input::axis("Mouse Y"), 0.5f);  // up is positive
    EXPECT_EQ(Input::get_touch(0).delta_position, (Vec2{10, -5}));

    e = {};
    e.type = SDL_FINGERDOWN;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 7;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    engine::feed_sdl_input_event(e);
    ASSERT_EQ(Input::touch_count(), 2);
    EXPECT_EQ(Input::get_touch(1).position, (Vec2{960, 270}));

    e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_f;
    engine::feed_sdl_input_event(e);
    e = {};
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof e.text.text, "f");
    engine::feed_sdl_input_event(e);
    e = {};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = 2;
    engine::feed_sdl_input_event(e);
    EXPECT_TRUE(Input::key_down("F"));
    EXPECT_EQ(Input::text_typed(), "f");
    EXPECT_FLOAT_EQ(Input::mouse_wheel(), 2);
    w.t.frames(1);
    EXPECT_EQ(Input::text_typed(), "");
    EXPECT_FLOAT_EQ(Input::mouse_wheel(), 0);
}

TEST(InputState, KeyNamesResolve) {
    struct Case {
        const char* name;
        engine::Key key;
    };
    for (const Case& c : std::vector<Case>{{"F", engine::Key::F},
                                           {"f", engine::Key::F},
                                           {"Escape", engine::Key::Escape},
                                           {"Esc", engine::Key::Escape},
                                           {"Space", engine::Key::Space},
                                           {"Return", engine::Key::Return},
                                           {"Enter", engine::Key::Return},
                                           {"Up", engine::Key::Up},
                                           {"Left Shift", engine::Key::LeftShift},
                                           {"Left Ctrl", engine::Key::LeftCtrl},
                                           {"F1", engine::Key::F1},
                                           {"Bogus", engine::Key::Unknown},
                                           {"", engine::Key::Unknown}})
        EXPECT_EQ(Input::key_from_name(c.name), c.key) << c.name;
}

TEST(InputState, APressAndReleaseWithinOneFrameShowBothFlagsForThatFrameOnly) {
    InputWorld w;
    Input::key_event(engine::Key::Space, true);
    Input::key_event(engine::Key::Space, false);
    Input::mouse_button_event(MouseButton::Middle, true, {1, 1});
    Input::mouse_button_event(MouseButton::Middle, false, {1, 1});
    EXPECT_TRUE(Input::key_down(engine::Key::Space));
    EXPECT_TRUE(Input::key_up(engine::Key::Space));
    EXPECT_FALSE(Input::key(engine::Key::Space));
    EXPECT_TRUE(Input::any_key_down());
    EXPECT_TRUE(Input::mouse_button_down(MouseButton::Middle));
    EXPECT_TRUE(Input::mouse_button_up(MouseButton::Middle));
    EXPECT_FALSE(Input::mouse_button(MouseButton::Middle));
    w.t.frames(1);
    EXPECT_FALSE(Input::key_down(engine::Key::Space));
    EXPECT_FALSE(Input::key_up(engine::Key::Space));
    EXPECT_FALSE(Input::any_key_down());
    EXPECT_FALSE(Input::mouse_button_down(MouseButton::Middle));
    EXPECT_FALSE(Input::mouse_button_up(MouseButton::Middle));
    // A release of a key never pressed, and an unknown key, change nothing.
    Input::key_event(engine::Key::Q, false);
    Input::key_event(engine::Key::Unknown, true);
    EXPECT_FALSE(Input::key_up(engine::Key::Q));
    EXPECT_FALSE(Input::any_key_down());
    EXPECT_EQ(Input::key_from_name(""), engine::Key::Unknown);
    EXPECT_FALSE(Input::key("no such key"));
}

TEST(InputState, SeveralFingersKeepTheirOrderAndALostReleaseEndsTheOldTouch) {
    InputWorld w;
    Input::touch_pressed(1, {10, 10});
    Input::touch_pressed(2, {20, 20});
    w.t.frames(1);
    Input::touch_released(1, {12, 10});
    Input::touch_moved(1, {99, 99});  // after its release: ignored
    ASSERT_EQ(Input::touch_count(), 2);
    EXPECT_EQ(Input::get_touch(0).finger_id, 1);
    EXPECT_EQ(Input::get_touch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::get_touch(0).position, (Vec2{12, 10}));
    EXPECT_EQ(Input::get_touch(1).phase, TouchPhase::Stationary);
    w.t.frames(1);
    ASSERT_EQ(Input::touch_count(), 1);
    EXPECT_EQ(Input::get_touch(0).finger_id, 2) << "the ended touch is gone, the other moves up";
    EXPECT_EQ(Input::get_touch(5).finger_id, 0) << "out of range: a default touch";

    // A second press of a finger whose release was lost ends the old touch and begins a new one.
    Input::touch_pressed(2, {40, 40});
    ASSERT_EQ(Input::touch_count(), 2);
    EXPECT_EQ(Input::get_touch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::get_touch(1).phase, TouchPhase::Began);
    EXPECT_EQ(Input::get_touch(1).position, (Vec2{40, 40}));
    w.t.frames(1);
    ASSERT_EQ(Input::touch_count(), 1);
    EXPECT_EQ(Input::get_touch(0).phase, TouchPhase::Stationary);
}

TEST(InputState, AMouseMadeUpFromATouchMakesNoSecondTouchAndResetForgetsEverything) {
    InputWorld w;
    Input::mouse_button_event(MouseButton::Left, true, {50, 60}, false);
    EXPECT_TRUE(Input::mouse_button(MouseButton::Left));
    EXPECT_EQ(Input::touch_count(), 0) << "the touch itself is already a finger";
    Input::mouse_button_event(MouseButton::Left, false, {50, 60}, false);
    Input::key_event(engine::Key::A, true);
    Input::touch_pressed(3, {1, 1});
    Input::text_entered("a");
    Input::reset();
    EXPECT_FALSE(Input::key(engine::Key::A));
    EXPECT_FALSE(Input::key_down(engine::Key::A));
    EXPECT_EQ(Input::touch_count(), 0);
    EXPECT_EQ(Input::text_typed(), "");
    Input::key_event(engine::Key::A, true);
    EXPECT_TRUE(Input::key_down(engine::Key::A)) << "after a reset a held key presses anew";
}

}  // namespace
