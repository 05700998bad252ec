// The decal editor on keys and controllers. MOVE, SCALE or TURN pressed with Enter or A (the focus ring
// on it) takes hold of the decal: while held, the arrows, the D-pad or the left stick move, scale or turn
// it (the ring stays on the mode and the hint "DecalKeyHint" says what the keys do), and Enter, Esc, A
// or B let go. Every step is stored at once, as a drag's is.
#include <algorithm>

#include "engine/core/engine.h"
#include "engine/input/game_controllers.h"
#include "engine/input/input.h"
#include "engine/ui/focus_navigation.h"
#include "game/garage/garage_support.h"
#include "game/garage/main_menu.h"

namespace game {
namespace {

// In the drag's units (edit_decal): 2 world units, 0.8 of the size and 90 degrees a second.
constexpr float kMovePerSecond = 200, kScalePerSecond = 40, kTurnPerSecond = 90;

const char* const kHints[] = {"ARROWS MOVE IT \u00B7 ENTER: DONE", "\u2190 \u2192 SIZE \u00B7 ENTER: DONE",
                              "\u2190 \u2192 TURN \u00B7 ENTER: DONE"};

bool held(engine::Key key, int button, int stick) {
    return engine::Input::key(key) || engine::GameControllers::held(button) ||
           engine::GameControllers::held(stick);
}

float axis(bool plus, bool minus) {
    return (plus ? 1.f : 0.f) - (minus ? 1.f : 0.f);
}

bool letting_go() {
    using engine::GameControllers;
    using engine::Input;
    return Input::key_down(engine::Key::Return) || Input::key_down(engine::Key::KeypadEnter) ||
           Input::key_down(engine::Key::Escape) || GameControllers::down(engine::kPadA) ||
           GameControllers::down(engine::kPadB);
}

}  // namespace

void main_menu::hold_decal_by_keys() {
    if (!decal) return;
    decal_keys_held = true;
    engine::FocusNavigator::instance().set_suspended(true);  // the arrows are the decal's now
    if (DecalKeyHintText) DecalKeyHintText->text = kHints[std::clamp(static_cast<int>(decal_mode), 0, 2)];
    garage::show(DecalKeyHint, true);
}

void main_menu::let_go_of_decal() {
    decal_keys_held = false;
    // The focus takes the arrows back a frame later, so the key that let go does not act there too.
    decal_keys_giving_back = true;
    garage::show(DecalKeyHint, false);
}

void main_menu::decal_key_step() {
    if (decal_keys_giving_back) {
        decal_keys_giving_back = false;
        engine::FocusNavigator::instance().set_suspended(false);
    }
    if (!decal_keys_held) return;
    if (!DecalsMode || !decal || letting_go()) {
        let_go_of_decal();
        return;
    }
    const float right = axis(held(engine::Key::Right, engine::kPadDpadRight, engine::kPadStickRight),
                             held(engine::Key::Left, engine::kPadDpadLeft, engine::kPadStickLeft));
    const float up = axis(held(engine::Key::Up, engine::kPadDpadUp, engine::kPadStickUp),
                          held(engine::Key::Down, engine::kPadDpadDown, engine::kPadStickDown));
    if (right == 0 && up == 0) return;
    const float dt = engine::Engine::get().time().delta_time;
    switch (static_cast<int>(decal_mode)) {
        case 0:
            edit_decal({right * kMovePerSecond * dt, up * kMovePerSecond * dt}, false);
            break;
        case 1:  // right and up grow it, left and down shrink it
            edit_decal({right * kScalePerSecond * dt, up * kScalePerSecond * dt}, false);
            break;
        case 2:  // left and up turn it counter-clockwise, as a drag upwards does
            edit_decal({0, (up - right) * kTurnPerSecond * dt}, false);
            break;
        default:
            break;
    }
}

}  // namespace game
