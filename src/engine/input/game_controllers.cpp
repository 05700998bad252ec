#include "engine/input/game_controllers.h"

#include <SDL.h>

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "engine/core/log.h"
#include "engine/input/sdl_events.h"

namespace engine {

// The buttons' numbers are SDL's (game_controllers.h).
static_assert(kPadA == +SDL_CONTROLLER_BUTTON_A && kPadB == +SDL_CONTROLLER_BUTTON_B &&
              kPadX == +SDL_CONTROLLER_BUTTON_X && kPadY == +SDL_CONTROLLER_BUTTON_Y &&
              kPadBack == +SDL_CONTROLLER_BUTTON_BACK && kPadGuide == +SDL_CONTROLLER_BUTTON_GUIDE &&
              kPadStart == +SDL_CONTROLLER_BUTTON_START);
static_assert(kPadLeftStickPress == +SDL_CONTROLLER_BUTTON_LEFTSTICK &&
              kPadRightStickPress == +SDL_CONTROLLER_BUTTON_RIGHTSTICK &&
              kPadLeftShoulder == +SDL_CONTROLLER_BUTTON_LEFTSHOULDER &&
              kPadRightShoulder == +SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
static_assert(kPadDpadUp == +SDL_CONTROLLER_BUTTON_DPAD_UP &&
              kPadDpadDown == +SDL_CONTROLLER_BUTTON_DPAD_DOWN &&
              kPadDpadLeft == +SDL_CONTROLLER_BUTTON_DPAD_LEFT &&
              kPadDpadRight == +SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
static_assert(kPadLeftTrigger >= +SDL_CONTROLLER_BUTTON_MAX, "the triggers are numbered past every button");

namespace {

// A trigger or stick past this much of its travel (of 32767) counts as pressed; back under the lower, as
// released, so a resting stick near the threshold does not flicker.
constexpr int kPressAt = 20000, kReleaseAt = 12000;

// Shared by all the static methods.
struct State {
    bool started = false;
    std::map<int, SDL_GameController*> open;  // by instance id
    std::set<std::pair<int, int>> held;       // (controller, input)
    // Edges gathered since the last end_frame, by input alone, whichever controller caused them.
    std::set<int> down, up;
};

State& state() {
    static State s;
    return s;
}

bool any_holds(int input) {
    // The set is ordered by controller first, so finding an input on any of them takes a full
    // scan.
    for (const auto& [controller, i] : state().held)
        if (i == input) return true;
    return false;
}

void axis_as_inputs(int controller, int axis, int value) {
    auto press = [&](int input, int v) {
        const bool was = state().held.count({controller, input}) > 0;
        // The threshold depends on the present state: 15000 keeps a held input held but does not
        // press a released one.
        GameControllers::input_changed(controller, input, was ? v > kReleaseAt : v > kPressAt);
    };
    switch (axis) {
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            press(kPadLeftTrigger, value);
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            press(kPadRightTrigger, value);
            break;
        case SDL_CONTROLLER_AXIS_LEFTX:
            press(kPadStickRight, value);
            // One axis drives two opposite inputs, and both are updated each time: 25000 presses
            // right and hands left -25000, which releases it. The value is an int, so negating
            // -32768 is fine.
            press(kPadStickLeft, -value);
            break;
        case SDL_CONTROLLER_AXIS_LEFTY:  // SDL's y grows downward
            press(kPadStickDown, value);
            press(kPadStickUp, -value);
            break;
        default:
            break;
    }
}

}  // namespace

bool GameControllers::start() {
    State& s = state();
    if (s.started) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        log_line("controllers: not available (", SDL_GetError(), ")");
        // started stays false, so a later call tries again.
        return false;
    }
    s.started = true;
    return true;
}

bool GameControllers::started() {
    return state().started;
}

int GameControllers::count() {
    return static_cast<int>(state().open.size());
}

bool GameControllers::held(int input) {
    return any_holds(input);
}
bool GameControllers::down(int input) {
    return state().down.count(input) > 0;
}
bool GameControllers::up(int input) {
    return state().up.count(input) > 0;
}
bool GameControllers::any_down() {
    return !state().down.empty();
}

int GameControllers::from_name(const std::string& name) {
    if (name == "lefttrigger") return kPadLeftTrigger;
    if (name == "righttrigger") return kPadRightTrigger;
    const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(name.c_str());
    return b == +SDL_CONTROLLER_BUTTON_INVALID ? -1 : static_cast<int>(b);
}

std::string GameControllers::caption(int input) {
    switch (input) {
        case kPadLeftTrigger:
            return "LEFT TRIGGER";
        case kPadRightTrigger:
            return "RIGHT TRIGGER";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return "LEFT SHOULDER";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return "RIGHT SHOULDER";
        default:
            break;
    }
    // The range is checked before the cast; inputs outside SDL's buttons, such as the stick
    // directions, show as "?".
    const char* name =
        input >= 0 && input < SDL_CONTROLLER_BUTTON_MAX
            ? SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(input))
            : nullptr;
    std::string out = name ? name : "?";
    // toupper is undefined for negative values, hence the unsigned char.
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool GameControllers::is_button(int input) {
    return input >= 0 && input < SDL_CONTROLLER_BUTTON_MAX;
}

void feed_sdl_controller_event(const SDL_Event& e) {
    using G = GameControllers;
    State& s = state();
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
                const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
                if (!s.open.emplace(id, c).second) {
                    SDL_GameControllerClose(c);  // opened already: the open counts once
                } else {
                    const char* name = SDL_GameControllerName(c);
                    log_line("controllers: ", name ? name : "a controller", " plugged in");
                }
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            G::removed(e.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            G::input_changed(e.cbutton.which, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION:
            axis_as_inputs(e.caxis.which, e.caxis.axis, e.caxis.value);
            break;
        default:
            break;
    }
}

void GameControllers::pump() {
    if (!state().started) return;
    SDL_GameControllerUpdate();
    SDL_Event events[32];
    int n = 0;
    while ((n = SDL_PeepEvents(events, 32, SDL_GETEVENT, SDL_CONTROLLERAXISMOTION,
                               SDL_CONTROLLERSENSORUPDATE)) > 0)
        for (int i = 0; i < n; ++i) feed_sdl_controller_event(events[i]);
    // Joystick events of the same devices are not needed: the controller events stand for them.
    SDL_FlushEvents(SDL_JOYAXISMOTION, SDL_JOYBATTERYUPDATED);
}

void GameControllers::end_frame() {
    // Edges last one frame; held stays, since it changes only with input. Without this call down()
    // would stay true long after the press.
    state().down.clear();
    state().up.clear();
}

void GameControllers::reset() {
    State& s = state();
    // Forgets held inputs without reporting them as up; the controllers stay open.
    s.held.clear();
    s.down.clear();
    s.up.clear();
}

void GameControllers::input_changed(int controller, int input, bool is_held) {
    State& s = state();
    // Edges compare the merged state before and after. If one controller holds a button and a
    // second presses it, there is no new down, and up comes only when both let go. A press and
    // release within one frame leaves the input in both down and up.
    const bool before = any_holds(input);
    if (is_held)
        s.held.insert({controller, input});
    else
        s.held.erase({controller, input});
    const bool after = any_holds(input);
    if (after && !before) s.down.insert(input);
    if (!after && before) s.up.insert(input);
}

void GameControllers::release_unheld(const std::function<bool(int, int)>& held) {
    std::vector<std::pair<int, int>> gone;
    for (const auto& [controller, input] : state().held)
        if (!held(controller, input)) gone.emplace_back(controller, input);
    for (const auto& [controller, input] : gone) input_changed(controller, input, false);
}

bool GameControllers::sdl_held(int controller, int input) {
    SDL_GameController* c = SDL_GameControllerFromInstanceID(controller);
    if (!c) return false;
    auto axis = [c](SDL_GameControllerAxis a) { return static_cast<int>(SDL_GameControllerGetAxis(c, a)); };
    switch (input) {
        case kPadLeftTrigger:
            return axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT) > kReleaseAt;
        case kPadRightTrigger:
            return axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > kReleaseAt;
        case kPadStickRight:
            return axis(SDL_CONTROLLER_AXIS_LEFTX) > kReleaseAt;
        case kPadStickLeft:
            return -axis(SDL_CONTROLLER_AXIS_LEFTX) > kReleaseAt;
        case kPadStickDown:
            return axis(SDL_CONTROLLER_AXIS_LEFTY) > kReleaseAt;
        case kPadStickUp:
            return -axis(SDL_CONTROLLER_AXIS_LEFTY) > kReleaseAt;
        default:
            break;
    }
    if (input < 0 || input >= SDL_CONTROLLER_BUTTON_MAX) return false;
    return SDL_GameControllerGetButton(c, static_cast<SDL_GameControllerButton>(input)) != 0;
}

void GameControllers::removed(int controller) {
    State& s = state();
    // Collected first because input_changed erases from held, which would invalidate the loop's
    // iterator.
    std::vector<int> inputs;
    for (const auto& [c, input] : s.held)
        if (c == controller) inputs.push_back(input);
    // Releasing through input_changed gives the usual up edge, so an input does not stay held
    // after its controller is gone.
    for (int input : inputs) input_changed(controller, input, false);
    // An id that was never opened has nothing to close.
    if (auto it = s.open.find(controller); it != s.open.end()) {
        SDL_GameControllerClose(it->second);
        s.open.erase(it);
        log_line("controllers: a controller was unplugged");
    }
}

}  // namespace engine
