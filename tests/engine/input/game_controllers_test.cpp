// Game controllers as the input layer sees them: the union of every controller, pressed and released
// flags for one frame, triggers and the stick as buttons with a dead band, and a controller unplugged
// while it holds a button releasing that button.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/game_controllers.h"
#include "engine/input/input.h"
#include "engine/input/sdl_events.h"

namespace {

using engine::GameControllers;

// GameControllers is called through static functions, so its state outlives a single test.
// Resetting on entry drops whatever an earlier test left held, and resetting on exit keeps this
// test's buttons from leaking into the next.
struct Fresh {
    Fresh() { GameControllers::reset(); }
    ~Fresh() { GameControllers::reset(); }
};

// The value is narrowed to Sint16, so callers must stay within -32768 to 32767 or the sign could
// flip.
SDL_Event axis_event(int controller, int axis, int value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = controller;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = static_cast<Sint16>(value);
    return e;
}

TEST(GameControllers, AButtonIsHeldWhileAnyControllerHoldsItAndFlagsLastOneFrame) {
    Fresh fresh;
    const int a = SDL_CONTROLLER_BUTTON_A;
    GameControllers::input_changed(1, a, true);
    EXPECT_TRUE(GameControllers::held(a));
    EXPECT_TRUE(GameControllers::down(a));
    // Ages the first press out, so a down flag seen after the second controller's press could only
    // have come from that press.
    GameControllers::end_frame();
    EXPECT_FALSE(GameControllers::down(a));
    GameControllers::input_changed(2, a, true);  // a second controller: no second press
    EXPECT_FALSE(GameControllers::down(a));
    GameControllers::input_changed(1, a, false);
    EXPECT_TRUE(GameControllers::held(a)) << "the other controller still holds it";
    EXPECT_FALSE(GameControllers::up(a));
    // The last holder lets go, so the union changes from held to free, and only now is the up flag
    // raised.
    GameControllers::input_changed(2, a, false);
    EXPECT_FALSE(GameControllers::held(a));
    EXPECT_TRUE(GameControllers::up(a));
}

TEST(GameControllers, UnpluggedWhileHoldingReleasesEveryButtonItHeld) {
    Fresh fresh;
    GameControllers::input_changed(5, SDL_CONTROLLER_BUTTON_A, true);
    GameControllers::input_changed(5, engine::kPadRightTrigger, true);
    // Controller 6 holds a different button, which shows that removing controller 5 clears only
    // its own holds.
    GameControllers::input_changed(6, SDL_CONTROLLER_BUTTON_B, true);
    GameControllers::end_frame();
    // No release events precede the removal, so removed() itself has to let go of the button and
    // the trigger and raise the up flag.
    GameControllers::removed(5);
    EXPECT_FALSE(GameControllers::held(SDL_CONTROLLER_BUTTON_A));
    EXPECT_TRUE(GameControllers::up(SDL_CONTROLLER_BUTTON_A));
    EXPECT_FALSE(GameControllers::held(engine::kPadRightTrigger));
    EXPECT_TRUE(GameControllers::held(SDL_CONTROLLER_BUTTON_B)) << "another controller's button stays";
}

TEST(GameControllers, TriggersAndTheStickPressPastTheirThresholdAndReleaseBelowALowerOne) {
    Fresh fresh;
    struct Step {
        int axis, value;
        int input;
        bool held;
    };
    const Step steps[] = {
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 15000, engine::kPadRightTrigger, false},
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 25000, engine::kPadRightTrigger, true},
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 15000, engine::kPadRightTrigger, true},  // inside the band
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 5000, engine::kPadRightTrigger, false},
        {SDL_CONTROLLER_AXIS_LEFTY, -30000, engine::kPadStickUp, true},
        {SDL_CONTROLLER_AXIS_LEFTY, 0, engine::kPadStickUp, false},
        {SDL_CONTROLLER_AXIS_LEFTX, 30000, engine::kPadStickRight, true},
        {SDL_CONTROLLER_AXIS_LEFTX, -30000, engine::kPadStickLeft, true},
        {SDL_CONTROLLER_AXIS_LEFTX, -30000, engine::kPadStickRight, false},
    };
    for (const Step& s : steps) {
        engine::feed_sdl_controller_event(axis_event(3, s.axis, s.value));
        EXPECT_EQ(GameControllers::held(s.input), s.held) << "axis " << s.axis << " at " << s.value;
    }
}

TEST(GameControllers, NamesAreSdlsWithTheTwoTriggers) {
    struct Case {
        const char* name;
        int input;
    };
    // Lookup uses lower-case names without spaces, and a name that matches nothing gives -1.
    for (const Case c :
         {Case{"a", SDL_CONTROLLER_BUTTON_A}, Case{"rightshoulder", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
          Case{"dpup", SDL_CONTROLLER_BUTTON_DPAD_UP}, Case{"start", SDL_CONTROLLER_BUTTON_START},
          Case{"back", SDL_CONTROLLER_BUTTON_BACK}, Case{"lefttrigger", engine::kPadLeftTrigger},
          Case{"righttrigger", engine::kPadRightTrigger}, Case{"nitro", -1}})
        EXPECT_EQ(GameControllers::from_name(c.name), c.input) << c.name;
    // A caption is for display: the input found under "rightshoulder" is shown in capitals with
    // its words separated.
    EXPECT_EQ(GameControllers::caption(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), "RIGHT SHOULDER");
    EXPECT_EQ(GameControllers::caption(SDL_CONTROLLER_BUTTON_A), "A");
}

TEST(GameControllers, TheInputLayerAgesAndResetsThem) {
    Fresh fresh;
    GameControllers::input_changed(1, SDL_CONTROLLER_BUTTON_X, true);
    // Goes through Input rather than GameControllers, so this fails if the input layer stops
    // passing its frame end on to the controllers.
    engine::Input::end_frame();
    EXPECT_FALSE(GameControllers::down(SDL_CONTROLLER_BUTTON_X));
    EXPECT_TRUE(GameControllers::held(SDL_CONTROLLER_BUTTON_X));
    // The button was never released, so only the reset can clear the hold.
    engine::Input::reset();
    EXPECT_FALSE(GameControllers::held(SDL_CONTROLLER_BUTTON_X));
}

}  // namespace
