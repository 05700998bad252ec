#pragma once
// Game controllers: SDL game controllers opened as they are plugged in (at start or any time later)
// and closed as they go. Buttons are the PadInput values below (SDL's numbering); the two triggers and the
// left stick's four directions count as buttons too, so bindings and menus treat them alike. The state is the
// union over every controller: a button is held while any controller holds it. A controller unplugged while
// it holds a button releases that button on the spot, so a held gas lets go.
#include <functional>
#include <string>

namespace engine {

/// A controller input: a button, numbered as SDL numbers game controller buttons (so a button kept in the
/// player's bindings reads back the same), or a trigger or a direction of the left stick counted as one.
enum PadInput : int {
    kPadA = 0,
    kPadB = 1,
    kPadX = 2,
    kPadY = 3,
    kPadBack = 4,
    kPadGuide = 5,
    kPadStart = 6,
    kPadLeftStickPress = 7,
    kPadRightStickPress = 8,
    kPadLeftShoulder = 9,
    kPadRightShoulder = 10,
    kPadDpadUp = 11,
    kPadDpadDown = 12,
    kPadDpadLeft = 13,
    kPadDpadRight = 14,
    kPadLeftTrigger = 100,
    kPadRightTrigger = 101,
    kPadStickUp = 102,
    kPadStickDown = 103,
    kPadStickLeft = 104,
    kPadStickRight = 105,
};

class GameControllers {
  public:
    /// Starts SDL's controller subsystem once (the window loop and the script's `pad` do); controllers
    /// already plugged in arrive as plug-in events.
    static bool start();
    static bool started();
    /// Controllers open now.
    static int count();

    /// Held now / pressed during this frame / released during this frame.
    static bool held(int input);
    static bool down(int input);
    static bool up(int input);
    static bool any_down();

    /// The input of a name as SDL's game controller names them ("a", "rightshoulder", "dpup") plus
    /// "lefttrigger", "righttrigger"; -1 for an unknown name.
    static int from_name(const std::string& name);
    /// Upper-case caption for a binding label ("A", "RIGHT SHOULDER", "RIGHT TRIGGER").
    static std::string caption(int input);

    /// Whether the number is a button of a controller (as SDL knows them; not a trigger or stick direction).
    static bool is_button(int input);
    /// Reads pending controller events when no window loop does (headless runs).
    static void pump();
    /// Ages the frame's pressed and released flags (an end-of-frame hook of the input layer).
    static void end_frame();
    /// Forgets all state (a fresh run, tests); controllers stay open.
    static void reset();

    /// Lets go of every held input for which `held(controller, input)` is false (a scene load asks
    /// the devices through Input::release_unheld).
    static void release_unheld(const std::function<bool(int controller, int input)>& held);
    /// What SDL reports for that input of that controller now (a trigger or stick direction counts
    /// while past the release threshold).
    static bool sdl_held(int controller, int input);

    // Raw feeds (the SDL side uses them; tests may too). `controller` is SDL's instance id.
    static void input_changed(int controller, int input, bool held);
    static void removed(int controller);
};

}  // namespace engine
