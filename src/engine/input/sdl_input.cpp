// The SDL backend of Input: turns window events into the raw feeds, in frame pixels.
#include <SDL.h>

#include "engine/input/game_controllers.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"

namespace engine {
namespace {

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
    return static_cast<int>(static_cast<uint64_t>(id) & 0x3fffffff);
}

Vec2 finger_position(const SDL_TouchFingerEvent& e) {
    return {e.x * static_cast<float>(Screen::width()), e.y * static_cast<float>(Screen::height())};
}

Vec2 frame_pixels(Sint32 x, Sint32 y) {
    const float k = Screen::pixel_scale();
    return {static_cast<float>(x) * k, static_cast<float>(y) * k};
}

class SdlDevices final : public PhysicalDevices {
  public:
    bool key_held(SDL_Keycode key) const override {
        const SDL_Scancode code = SDL_GetScancodeFromKey(key);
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

void Input::handle_sdl_event(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
            mouse_moved(frame_pixels(e.motion.x, e.motion.y), e.motion.which != SDL_TOUCH_MOUSEID);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            mouse_button_event(to_button(e.button.button), e.type == SDL_MOUSEBUTTONDOWN,
                               frame_pixels(e.button.x, e.button.y), e.button.which != SDL_TOUCH_MOUSEID);
            break;
        case SDL_MOUSEWHEEL: {
            float steps = e.wheel.preciseY;
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
            wheel_moved(steps);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // made up from the mouse: already a touch
            const int id = finger_id(e.tfinger.fingerId);
            const Vec2 p = finger_position(e.tfinger);
            if (e.type == SDL_FINGERDOWN)
                touch_pressed(id, p);
            else if (e.type == SDL_FINGERMOTION)
                touch_moved(id, p);
            else
                touch_released(id, p);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (!e.key.repeat) key_event(e.key.keysym.sym, e.type == SDL_KEYDOWN);
            break;
        case SDL_TEXTINPUT:
            text_entered(e.text.text);
            break;
        default:
            GameControllers::handle_sdl_event(e);
            break;
    }
}

}  // namespace engine
