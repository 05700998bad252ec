// The SDL backend of Input: turns window events into the raw feeds, in frame pixels.
#include "engine/input/game_controllers.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"

namespace engine {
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

}  // namespace

// SDL can make mouse events out of touches and touches out of mouse events. The two id checks here
// drop those doubles, or one tap would open two touches.
void Input::handle_sdl_event(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
            // A move made up from a finger still updates the mouse position and delta; it just
            // does not drag the mouse touch.
            mouse_moved(frame_pixels(e.motion.x, e.motion.y), e.motion.which != SDL_TOUCH_MOUSEID);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            mouse_button_event(to_button(e.button.button), e.type == SDL_MOUSEBUTTONDOWN,
                               frame_pixels(e.button.x, e.button.y), e.button.which != SDL_TOUCH_MOUSEID);
            break;
        case SDL_MOUSEWHEEL: {
            float steps = e.wheel.preciseY;
            // With the flipped setting SDL reports the steps with the opposite sign, so turning
            // them back keeps positive as away from the user.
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
            // key_event() already ignores a key it knows as held, but after a reset() during a
            // hold a repeat would look like a fresh press.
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
