#include "engine/input/input.h"

#include <algorithm>
#include <cctype>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/game_controllers.h"

namespace engine {
namespace {

// The flag sits beside the Touch because only `touch` is copied to the public list, so readers
// never see a pending release.
struct TrackedTouch {
    Touch touch;
    bool release_pending = false;  // released in the frame it began: shows as Ended next frame
};

struct State {
    std::vector<TrackedTouch> tracked;
    std::vector<Touch> touches;  // the public view of `tracked`, rebuilt when it changes
    bool buttons_held[3] = {};
    bool buttons_down[3] = {};
    bool buttons_up[3] = {};
    Vec2 mouse_position;
    Vec2 mouse_delta;
    float wheel = 0;
    std::unordered_set<Key> keys_held, keys_down, keys_up;
    std::string text;
};

// Built on first use and never moved; reset() assigns over it, so the State& taken by other
// functions stays valid.
State& state() {
    static State s;
    return s;
}

const PhysicalDevices*& physical_devices() {
    static const PhysicalDevices* devices = nullptr;
    return devices;
}

// Has to follow every change to `tracked`, or touches() shows old data. It refills the same
// vector, so references to single elements do not outlive the next feed.
void publish_touches() {
    State& s = state();
    s.touches.clear();
    for (const TrackedTouch& t : s.tracked) s.touches.push_back(t.touch);
}

// Ended touches are skipped, so a finger id can start again while its old touch is still listed.
// The pointer aims into `tracked`: do not keep it across a push or an erase.
TrackedTouch* find_touch(int finger) {
    for (TrackedTouch& t : state().tracked)
        if (t.touch.finger_id == finger && t.touch.phase != TouchPhase::Ended) return &t;
    return nullptr;
}

// The clamp keeps a value cast from outside the enum within the arrays: 7 reads as 2.
int button_index(MouseButton b) {
    return std::clamp(static_cast<int>(b), 0, 2);
}

}  // namespace

int Input::touch_count() {
    return static_cast<int>(state().touches.size());
}

Touch Input::get_touch(int index) {
    const auto& t = state().touches;
    if (index < 0 || index >= static_cast<int>(t.size())) return {};
    return t[static_cast<size_t>(index)];
}

const std::vector<Touch>& Input::touches() {
    return state().touches;
}

bool Input::mouse_button(MouseButton b) {
    return state().buttons_held[button_index(b)];
}
bool Input::mouse_button_down(MouseButton b) {
    return state().buttons_down[button_index(b)];
}
bool Input::mouse_button_up(MouseButton b) {
    return state().buttons_up[button_index(b)];
}
Vec2 Input::mouse_position() {
    return state().mouse_position;
}
Vec2 Input::mouse_delta() {
    return state().mouse_delta;
}
float Input::mouse_wheel() {
    return state().wheel;
}

float Input::axis(const std::string& name) {
    constexpr float kSensitivity = 0.1f;
    if (name == "Mouse X") return state().mouse_delta.x * kSensitivity;
    // Screen y grows downward, so the sign is turned: a mouse moved up 20 pixels has delta y -20
    // and gives 2.
    if (name == "Mouse Y") return -state().mouse_delta.y * kSensitivity;
    if (name == "Mouse ScrollWheel") return state().wheel * kSensitivity;
    return 0;
}

bool Input::key(Key k) {
    return state().keys_held.count(k) > 0;
}
bool Input::key_down(Key k) {
    return state().keys_down.count(k) > 0;
}
bool Input::key_up(Key k) {
    return state().keys_up.count(k) > 0;
}
bool Input::key(const std::string& name) {
    return key(key_from_name(name));
}
bool Input::key_down(const std::string& name) {
    return key_down(key_from_name(name));
}
bool Input::key_up(const std::string& name) {
    return key_up(key_from_name(name));
}
bool Input::any_key_down() {
    return !state().keys_down.empty();
}
const std::string& Input::text_typed() {
    return state().text;
}

void Input::end_frame() {
    State& s = state();
    // Ended touches go before pending ones turn Ended below. In the other order a quick tap would
    // vanish unseen: pressed and released in frame 1, it reads Began in frame 1, Ended in frame 2
    // and is gone in frame 3.
    std::erase_if(s.tracked, [](const TrackedTouch& t) { return t.touch.phase == TouchPhase::Ended; });
    for (TrackedTouch& t : s.tracked) {
        t.touch.delta_position = {};
        t.touch.phase = t.release_pending ? TouchPhase::Ended : TouchPhase::Stationary;
        t.release_pending = false;
    }
    publish_touches();
    for (int i = 0; i < 3; ++i) s.buttons_down[i] = s.buttons_up[i] = false;
    s.mouse_delta = {};
    s.wheel = 0;
    s.keys_down.clear();
    s.keys_up.clear();
    s.text.clear();
    GameControllers::end_frame();
}

void Input::attach(Engine& engine) {
    reset();
    engine.add_end_of_frame_hook(&Input::end_frame);
    engine.add_scene_load_hook(&Input::release_unheld);
}

void Input::set_physical_devices(const PhysicalDevices* devices) {
    physical_devices() = devices;
}

void Input::release_unheld() {
    const PhysicalDevices* devices = physical_devices();
    if (!devices) return;
    State& s = state();
    std::vector<Key> keys;
    for (Key k : s.keys_held)
        if (!devices->key_held(k)) keys.push_back(k);
    for (Key k : keys) key_event(k, false);
    for (int i = 0; i < 3; ++i) {
        const auto button = static_cast<MouseButton>(i);
        if (s.buttons_held[i] && !devices->mouse_held(button))
            mouse_button_event(button, false, s.mouse_position);  // the mouse's touch ends with it
    }
    std::vector<std::pair<int, Vec2>> fingers;
    for (const TrackedTouch& t : s.tracked)
        if (t.touch.finger_id != kMouseFinger && t.touch.phase != TouchPhase::Ended && !t.release_pending &&
            !devices->finger_held(t.touch.finger_id))
            fingers.emplace_back(t.touch.finger_id, t.touch.position);
    for (const auto& [finger, at] : fingers) touch_released(finger, at);
    GameControllers::release_unheld(
        [devices](int controller, int input) { return devices->pad_held(controller, input); });
}

void Input::reset() {
    state() = State{};
    GameControllers::reset();
}

void Input::touch_pressed(int finger, Vec2 position) {
    // The old touch ends under the same id and the new one is appended after it, so readers see
    // the end before the new start.
    if (find_touch(finger)) touch_released(finger, position);  // a lost release: end the old touch
    Touch t;
    t.finger_id = finger;
    t.position = position;
    t.phase = TouchPhase::Began;
    state().tracked.push_back({t, false});
    publish_touches();
}

void Input::touch_moved(int finger, Vec2 position) {
    TrackedTouch* t = find_touch(finger);
    if (!t || t->release_pending) return;
    // Deltas add up over the frame: moves from x 10 to 13 to 18 give 8.
    t->touch.delta_position = t->touch.delta_position + (position - t->touch.position);
    t->touch.position = position;
    // Began is left as it is, so a finger that lands and moves within one frame still shows its
    // start.
    if (t->touch.phase == TouchPhase::Stationary) t->touch.phase = TouchPhase::Moved;
    publish_touches();
}

void Input::touch_released(int finger, Vec2 position) {
    TrackedTouch* t = find_touch(finger);
    if (!t || t->release_pending) return;
    t->touch.delta_position = t->touch.delta_position + (position - t->touch.position);
    t->touch.position = position;
    // A touch has one phase at a time, so one that began this frame keeps Began and its end waits
    // for end_frame().
    if (t->touch.phase == TouchPhase::Began)
        t->release_pending = true;
    else
        t->touch.phase = TouchPhase::Ended;
    publish_touches();
}

void Input::mouse_button_event(MouseButton button, bool down, Vec2 position, bool as_touch) {
    State& s = state();
    const int i = button_index(button);
    // Runs before the held flag changes: on a press the jump to the click point is not counted as
    // a touch drag, and on a release the last stretch still is.
    mouse_moved(position, as_touch);
    if (down && !s.buttons_held[i]) {
        s.buttons_held[i] = s.buttons_down[i] = true;
        if (button == MouseButton::Left && as_touch) touch_pressed(kMouseFinger, position);
    } else if (!down && s.buttons_held[i]) {
        s.buttons_held[i] = false;
        s.buttons_up[i] = true;
        // Not tied to `as_touch`: if no mouse touch is open, touch_released() finds nothing and
        // returns.
        if (button == MouseButton::Left) touch_released(kMouseFinger, position);
    }
}

void Input::mouse_moved(Vec2 position, bool as_touch) {
    State& s = state();
    s.mouse_delta = s.mouse_delta + (position - s.mouse_position);
    s.mouse_position = position;
    if (as_touch && s.buttons_held[0]) touch_moved(kMouseFinger, position);
}

void Input::wheel_moved(float steps) {
    state().wheel += steps;
}

void Input::key_event(Key k, bool down) {
    State& s = state();
    if (k == Key::Unknown) return;
    if (down) {
        if (s.keys_held.insert(k).second) s.keys_down.insert(k);
    } else if (s.keys_held.erase(k)) {
        s.keys_up.insert(k);
    }
}

void Input::text_entered(const std::string& utf8) {
    state().text += utf8;
}

}  // namespace engine
