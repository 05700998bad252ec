// The SDL backend of Input: turns window events into the raw feeds, in frame pixels.
#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/input/game_controllers.h"
#include "engine/input/input.h"
#include "engine/input/sdl_events.h"
#include "engine/platform/screen.h"
#include "engine/platform/window.h"

namespace engine {

// The engine's keys are SDL's keycodes (keys.h): these are the ones it names.
static_assert(key_number(Key::Backspace) == SDLK_BACKSPACE && key_number(Key::Tab) == SDLK_TAB &&
              key_number(Key::Return) == SDLK_RETURN && key_number(Key::Escape) == SDLK_ESCAPE &&
              key_number(Key::Space) == SDLK_SPACE && key_number(Key::Delete) == SDLK_DELETE);
static_assert(key_number(Key::Num0) == SDLK_0 && key_number(Key::Num9) == SDLK_9 &&
              key_number(Key::A) == SDLK_a && key_number(Key::N) == SDLK_n && key_number(Key::Z) == SDLK_z);
static_assert(key_number(Key::CapsLock) == SDLK_CAPSLOCK && key_number(Key::F1) == SDLK_F1 &&
              key_number(Key::F11) == SDLK_F11 && key_number(Key::F12) == SDLK_F12);
static_assert(key_number(Key::Insert) == SDLK_INSERT && key_number(Key::Home) == SDLK_HOME &&
              key_number(Key::PageUp) == SDLK_PAGEUP && key_number(Key::End) == SDLK_END &&
              key_number(Key::PageDown) == SDLK_PAGEDOWN);
static_assert(key_number(Key::Right) == SDLK_RIGHT && key_number(Key::Left) == SDLK_LEFT &&
              key_number(Key::Down) == SDLK_DOWN && key_number(Key::Up) == SDLK_UP &&
              key_number(Key::KeypadEnter) == SDLK_KP_ENTER);
static_assert(key_number(Key::LeftCtrl) == SDLK_LCTRL && key_number(Key::LeftShift) == SDLK_LSHIFT &&
              key_number(Key::LeftAlt) == SDLK_LALT && key_number(Key::LeftGui) == SDLK_LGUI &&
              key_number(Key::RightCtrl) == SDLK_RCTRL && key_number(Key::RightShift) == SDLK_RSHIFT &&
              key_number(Key::RightAlt) == SDLK_RALT && key_number(Key::RightGui) == SDLK_RGUI);

namespace {

// Buttons other than right and middle, side buttons included, count as Left.
MouseButton to_button(Uint8 sdl_button) {
    switch (sdl_button) {
        case SDL_BUTTON_RIGHT:
            return MouseButton::Right;
        case SDL_BUTTON_MIDDLE:
            return MouseButton::Middle;
        default:
            return MouseButton::Left;
    }
}

// Finger ids from SDL are 64-bit; fold them into the int range the Touch carries, away from the
// mouse's id.
int finger_id(SDL_FingerID id) {
    // Keeps the low 30 bits, so the result runs from 0 to 1073741823 and can never equal
    // kMouseFinger, which is -1.
    return static_cast<int>(static_cast<uint64_t>(id) & 0x3fffffff);
}

// SDL gives finger positions as fractions of the window: x 0.5 on a screen 800 wide becomes 400.
Vec2 finger_position(const SDL_TouchFingerEvent& e) {
    return {e.x * static_cast<float>(Screen::width()), e.y * static_cast<float>(Screen::height())};
}

// With a pixel scale of 2, window point (100, 50) becomes pixel (200, 100).
Vec2 frame_pixels(Sint32 x, Sint32 y) {
    const float k = Screen::pixel_scale();
    return {static_cast<float>(x) * k, static_cast<float>(y) * k};
}

class SdlDevices final : public PhysicalDevices {
  public:
    bool key_held(Key key) const override {
        const SDL_Scancode code = SDL_GetScancodeFromKey(key_number(key));
        int count = 0;
        const Uint8* keys = SDL_GetKeyboardState(&count);
        return code != SDL_SCANCODE_UNKNOWN && code < count && keys[code] != 0;
    }
    bool mouse_held(MouseButton button) const override {
        const Uint32 held = SDL_GetMouseState(nullptr, nullptr);
        switch (button) {
            case MouseButton::Right:
                return (held & SDL_BUTTON_RMASK) != 0;
            case MouseButton::Middle:
                return (held & SDL_BUTTON_MMASK) != 0;
            default:
                return (held & SDL_BUTTON_LMASK) != 0;
        }
    }
    bool finger_held(int finger) const override {
        for (int d = 0; d < SDL_GetNumTouchDevices(); ++d) {
            const SDL_TouchID device = SDL_GetTouchDevice(d);
            if (device == SDL_MOUSE_TOUCHID) continue;
            for (int i = 0; i < SDL_GetNumTouchFingers(device); ++i)
                if (const SDL_Finger* f = SDL_GetTouchFinger(device, i); f && finger_id(f->id) == finger)
                    return true;
        }
        return false;
    }
    bool pad_held(int controller, int input) const override {
        return GameControllers::sdl_held(controller, input);
    }
};

}  // namespace

const PhysicalDevices& Input::sdl_devices() {
    static const SdlDevices devices;
    return devices;
}

void Input::listen_to_window() {
    Window::set_event_sink(&feed_sdl_input_event);
}

Key Input::key_from_name(const std::string& name) {
    std::string n = name;
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return std::tolower(c); });
    if (n == "enter") return Key::Return;
    if (n == "esc") return Key::Escape;
    if (n == "shift") return Key::LeftShift;
    if (n == "ctrl" || n == "control") return Key::LeftCtrl;
    if (n.empty()) return Key::Unknown;
    return key_of_number(SDL_GetKeyFromName(name.c_str()));
}

std::string Input::key_name(Key key) {
    return key == Key::Unknown ? std::string() : std::string(SDL_GetKeyName(key_number(key)));
}

void feed_sdl_input_event(const SDL_Event& e) {
    using I = Input;
    switch (e.type) {
        case SDL_MOUSEMOTION:
            I::mouse_moved(frame_pixels(e.motion.x, e.motion.y), e.motion.which != SDL_TOUCH_MOUSEID);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            I::mouse_button_event(to_button(e.button.button), e.type == SDL_MOUSEBUTTONDOWN,
                                  frame_pixels(e.button.x, e.button.y), e.button.which != SDL_TOUCH_MOUSEID);
            break;
        case SDL_MOUSEWHEEL: {
            float steps = e.wheel.preciseY;
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
            I::wheel_moved(steps);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // made up from the mouse: already a touch
            const int id = finger_id(e.tfinger.fingerId);
            const Vec2 p = finger_position(e.tfinger);
            if (e.type == SDL_FINGERDOWN)
                I::touch_pressed(id, p);
            else if (e.type == SDL_FINGERMOTION)
                I::touch_moved(id, p);
            else
                I::touch_released(id, p);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (!e.key.repeat) I::key_event(key_of_number(e.key.keysym.sym), e.type == SDL_KEYDOWN);
            break;
        case SDL_TEXTINPUT:
            I::text_entered(e.text.text);
            break;
        default:
            feed_sdl_controller_event(e);
            break;
    }
}

}  // namespace engine
