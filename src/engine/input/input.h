#pragma once
// Input: the state of touches, mouse, wheel, keys and typed text for the current frame.
// Positions are output pixels, origin top left, y down (the Painter's space). Backends (SDL events,
// the scripted automation pointer) feed it between frames; end_frame() ages the state, so every
// "down this frame" and "up this frame" flag holds for exactly one frame.
// A left mouse button press also acts as a touch (finger kMouseFinger), so mouse clicks drive the UI
// and touch-reading game code as fingers do.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/keys.h"

namespace engine {

class Engine;

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int finger_id = 0;
    Vec2 position;        ///< output pixels
    Vec2 delta_position;  ///< movement since the previous frame, output pixels
    TouchPhase phase = TouchPhase::Began;
};

enum class MouseButton { Left = 0, Right = 1, Middle = 2 };

/// What the devices hold at this moment, as the system reports it. The window's SDL backend has one
/// (Input::sdl_devices()); headless runs have none, and there the scripted holds are all there is.
class PhysicalDevices {
  public:
    virtual ~PhysicalDevices() = default;
    virtual bool key_held(Key key) const = 0;
    virtual bool mouse_held(MouseButton button) const = 0;
    /// A finger on a touch device, its id folded as the SDL backend folds it.
    virtual bool finger_held(int finger) const = 0;
    /// A controller input (a PadInput) held on the controller of that instance id.
    virtual bool pad_held(int controller, int input) const = 0;
};

class Input {
  public:
    static constexpr int kMouseFinger = -1;  ///< finger id of the touch a held left button makes

    // ---- touches: in the order they began; a touch that ended shows once with phase Ended ----
    static int touch_count();
    /// Touch `index` (0 is the first); a default Touch when out of range.
    static Touch get_touch(int index);
    static const std::vector<Touch>& touches();

    // ---- mouse ----
    /// Held now.
    static bool mouse_button(MouseButton button);
    /// Pressed during this frame.
    static bool mouse_button_down(MouseButton button);
    /// Released during this frame.
    static bool mouse_button_up(MouseButton button);
    /// Output pixels.
    static Vec2 mouse_position();
    /// Movement since the previous frame, output pixels.
    static Vec2 mouse_delta();
    /// Wheel steps this frame; positive scrolls away from the user.
    static float mouse_wheel();
    /// "Mouse X" / "Mouse Y": mouse movement this frame × 0.1 (y positive up); "Mouse ScrollWheel":
    /// wheel steps × 0.1; 0 for other names.
    static float axis(const std::string& name);

    // ---- keys, by Key or by name ("F", "Escape", "Space", "Left Shift", "Up", "Return") ----
    static bool key(Key key);
    static bool key_down(Key key);
    static bool key_up(Key key);
    static bool key(const std::string& name);
    static bool key_down(const std::string& name);
    static bool key_up(const std::string& name);
    static bool any_key_down();
    /// UTF-8 text typed this frame (SDL text input events).
    static const std::string& text_typed();

    /// The key of a name (SDL's key names, any case, plus "Enter", "Esc", "Shift", "Ctrl"); Key::Unknown
    /// when unknown.
    static Key key_from_name(const std::string& name);
    /// The key's name as the keyboard's layout names it ("Space", "Left Shift", "A"); "" for a number that
    /// is no key.
    static std::string key_name(Key key);

    // ---- the frame ----
    /// Ages the state: clears this frame's flags, movement, wheel and text; a touch that ended is
    /// dropped, one released this frame reads as Ended next frame; the rest become Stationary.
    static void end_frame();
    /// Starts from a clean state, registers end_frame as an end-of-frame hook of the engine and
    /// release_unheld as its scene-load hook.
    static void attach(Engine& engine);
    /// The devices asked at a scene load (nullptr: none, as headless). Not owned; must outlive its use.
    static void set_physical_devices(const PhysicalDevices* devices);
    /// The SDL backend's devices: SDL's keyboard, mouse, touch and controller state.
    static const PhysicalDevices& sdl_devices();
    /// Lets go of every key, mouse button, touch and controller input that the devices do not hold
    /// now: each reads as released during this frame. A scene load calls it, so a new scene starts
    /// with nothing held that is not physically held, whatever release the system failed to send
    /// (a window losing the keyboard, an input method, a device asleep). Does nothing without devices.
    static void release_unheld();
    /// Forgets all state (a fresh run, tests).
    static void reset();

    // ---- backends ----
    /// Feeds the open window's events to the input layer and the controllers (the SDL backend,
    /// input/sdl_events.h): mouse, wheel, fingers, keys, text input and controllers.
    static void listen_to_window();

    /// Raw feeds, used by the backends and the scripted pointer. Positions in output pixels.
    static void touch_pressed(int finger, Vec2 position);
    static void touch_moved(int finger, Vec2 position);
    static void touch_released(int finger, Vec2 position);
    /// `as_touch` false for mouse events that the device made up from a real touch.
    static void mouse_button_event(MouseButton button, bool down, Vec2 position, bool as_touch = true);
    static void mouse_moved(Vec2 position, bool as_touch = true);
    static void wheel_moved(float steps);
    /// Key repeats are ignored: a held key is down once.
    static void key_event(Key key, bool down);
    static void text_entered(const std::string& utf8);
};

}  // namespace engine
