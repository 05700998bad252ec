#include "game/shell/store/control_bindings.h"

#include <cctype>

#include "engine/input/game_controllers.h"
#include "engine/input/input.h"
#include "game/services/platform_traits.h"
#include "game/shell/store/plain_prefs.h"

namespace game {
namespace {

std::string key_of(RaceAction a, const char* kind) {
    return std::string("bind_") + action_name(a) + "_" + kind;
}

int fixed_alternate(RaceAction a) {
    switch (a) {
        case RaceAction::Gas:
            return engine::kPadRightTrigger;
        case RaceAction::ShiftUp:
            return engine::kPadX;
        case RaceAction::Nitrous:
            return engine::kPadLeftTrigger;
        case RaceAction::ShiftDown:
            break;
    }
    return -1;
}

// The race's keys work on the desktop platforms; phones and the browser build race by touch (and
// controllers), as they always have.
bool keys_drive_races() {
    return !platform_traits().touch;
}

bool known_pad_input(int input) {
    return engine::GameControllers::is_button(input) || input == engine::kPadLeftTrigger ||
           input == engine::kPadRightTrigger;
}

}  // namespace

// These names are part of the stored setting keys, so changing one would leave players' saved
// bindings for that action unread.
const char* action_name(RaceAction a) {
    switch (a) {
        case RaceAction::Gas:
            return "gas";
        case RaceAction::ShiftUp:
            return "shift_up";
        case RaceAction::ShiftDown:
            return "shift_down";
        case RaceAction::Nitrous:
            return "nitrous";
    }
    return "";
}

Binding default_binding(RaceAction a) {
    switch (a) {
        case RaceAction::Gas:
            return {engine::Key::Space, engine::kPadA};
        case RaceAction::ShiftUp:
            return {engine::Key::LeftShift, engine::kPadRightShoulder};
        case RaceAction::ShiftDown:
            return {engine::Key::LeftCtrl, engine::kPadLeftShoulder};
        case RaceAction::Nitrous:
            return {engine::Key::N, engine::kPadB};
    }
    return {};
}

Binding binding(RaceAction a) {
    const Binding d = default_binding(a);
    const PlainPrefs& prefs = PlainPrefs::instance();
    Binding b;
    // A key is kept as its number (the SDL keycode earlier builds kept too).
    b.key = engine::key_of_number(prefs.GetInt(key_of(a, "key"), engine::key_number(d.key)));
    if (b.key == engine::Key::Unknown || engine::Input::key_name(b.key).empty()) b.key = d.key;
    b.pad = prefs.GetInt(key_of(a, "pad"), d.pad);
    if (!known_pad_input(b.pad)) b.pad = d.pad;
    return b;
}

void set_key_binding(RaceAction a, engine::Key key) {
    PlainPrefs::instance().SetInt(key_of(a, "key"), engine::key_number(key));
}

void set_pad_binding(RaceAction a, int pad_input) {
    PlainPrefs::instance().SetInt(key_of(a, "pad"), pad_input);
}

bool action_held(RaceAction a) {
    const Binding b = binding(a);
    const int alt = fixed_alternate(a);
    return (keys_drive_races() && engine::Input::key(b.key)) || engine::GameControllers::held(b.pad) ||
           (alt >= 0 && engine::GameControllers::held(alt));
}

// Any one of the inputs going down counts, even while another input for the same action is already
// held.
bool action_down(RaceAction a) {
    const Binding b = binding(a);
    const int alt = fixed_alternate(a);
    return (keys_drive_races() && engine::Input::key_down(b.key)) || engine::GameControllers::down(b.pad) ||
           (alt >= 0 && engine::GameControllers::down(alt));
}

std::string key_caption(engine::Key key) {
    std::string name = engine::Input::key_name(key);
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name.empty() ? "?" : name;
}

}  // namespace game
