#include "engine/input/scripted_input.h"

#include "engine/input/input.h"

namespace engine {

int ScriptedInput::press(Vec2 position) {
    const int finger = next_finger_++;
    Input::touch_pressed(finger, position);
    return finger;
}

void ScriptedInput::move(int finger, Vec2 position) {
    Input::touch_moved(finger, position);
}

void ScriptedInput::release(int finger, Vec2 position) {
    Input::touch_released(finger, position);
}

bool ScriptedInput::key(const std::string& name, bool down) {
    const Key k = Input::key_from_name(name);
    if (k == Key::Unknown) return false;
    Input::key_event(k, down);
    return true;
}

void ScriptedInput::type(const std::string& utf8) {
    Input::text_entered(utf8);
}

}  // namespace engine
