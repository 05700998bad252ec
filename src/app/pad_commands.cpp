// `pad BUTTON`, `pad hold BUTTON`, `pad release BUTTON`, `pad unplug`, `pad plug` and `focus`: scripts
// reach the controller through the real input path. The first `pad` plugs in an SDL virtual joystick
// described as a game controller; each command sets its buttons or axes, lets SDL turn that into game
// controller events, and runs frames, so the game reads them as it reads a real controller's.
#include <SDL.h>

#include <memory>

#include "app/game_app.h"
#include "app/script_runner.h"
#include "engine/core/engine.h"
#include "engine/input/game_controllers.h"
#include "engine/platform/application.h"
#include "engine/ui/focus_navigation.h"

namespace app {
namespace {

using Lines = std::vector<std::string>;

// Owns one SDL virtual joystick for the script. joystick_ doubles as the plugged-in flag, so
// plugging in twice or unplugging twice does nothing.
class VirtualPad {
  public:
    ~VirtualPad() { unplug(); }

    void plug() {
        if (joystick_) return;
        if (!engine::GameControllers::start())
            throw ScriptError("no controller support: " + std::string(SDL_GetError()));
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        // One bit per button from 0 up: dpright is 14, so the mask is (1 << 15) - 1 = 0x7fff.
        // Buttons past it are not declared, which is why button_of refuses them.
        desc.button_mask = (1u << (SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1)) - 1;  // a to dpright
        desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
        desc.name = "Redline script controller";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        if (index < 0)
            throw ScriptError("cannot plug in a virtual controller: " + std::string(SDL_GetError()));
        joystick_ = SDL_JoystickOpen(index);
        if (!joystick_)
            throw ScriptError("cannot open the virtual controller: " + std::string(SDL_GetError()));
        instance_ = SDL_JoystickInstanceID(joystick_);
        // A virtual axis starts at 0, the middle of its range, which would read as a half-pulled
        // trigger; the minimum is a released one.
        for (int trigger : {SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT})
            SDL_JoystickSetVirtualAxis(joystick_, trigger, SDL_JOYSTICK_AXIS_MIN);  // at rest
        engine::GameControllers::pump();
    }

    void unplug() {
        if (!joystick_) return;
        // SDL detaches by device index, and indices shift as controllers come and go, so the
        // current one is looked up through the instance id, which stays the same while the device
        // is attached.
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == instance_) SDL_JoystickDetachVirtual(i);
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        engine::GameControllers::pump();
    }
    bool plugged() const { return joystick_ != nullptr; }

    // Plugs the controller in first if needed, so any button command also works after an unplug.
    // The state stays set until another call changes it.
    void set(int input, bool held) {
        plug();
        // SDL treats triggers as axes, so held and released become the two ends of the range. Any
        // other input is used directly as an SDL button number.
        if (input == engine::kPadLeftTrigger || input == engine::kPadRightTrigger) {
            const int axis = input == engine::kPadLeftTrigger ? SDL_CONTROLLER_AXIS_TRIGGERLEFT
                                                              : SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
            SDL_JoystickSetVirtualAxis(joystick_, axis, held ? SDL_JOYSTICK_AXIS_MAX : SDL_JOYSTICK_AXIS_MIN);
        } else {
            SDL_JoystickSetVirtualButton(joystick_, input, held ? SDL_PRESSED : SDL_RELEASED);
        }
        engine::GameControllers::pump();
    }

  private:
    SDL_Joystick* joystick_ = nullptr;
    SDL_JoystickID instance_ = -1;
};

// Accepts the two triggers and SDL buttons 0 to dpright, and throws for anything else, so set()
// never gets an input the virtual controller lacks.
int button_of(const std::string& name) {
    const int input = engine::GameControllers::from_name(name);
    const bool named = input == engine::kPadLeftTrigger || input == engine::kPadRightTrigger ||
                       (input >= 0 && input <= SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    if (!named) throw ScriptError("unknown controller button " + name);
    return input;
}

}  // namespace

void add_pad_commands(ScriptRunner& runner, engine::Engine& e) {
    auto pad = std::make_shared<VirtualPad>();
    auto frame = [&e] { e.frame(engine::Application::headless_frame_seconds()); };
    runner.add("pad", [pad, frame](const ScriptCommand& c) {
        Lines ok{"ok"};
        if (c.args.size() == 1 && c.args[0] == "unplug") {
            pad->unplug();
            frame();
            return ok;
        }
        if (c.args.size() == 1 && c.args[0] == "plug") {
            pad->plug();
            frame();
            return ok;
        }
        if (c.args.size() == 2 && (c.args[0] == "hold" || c.args[0] == "release")) {
            pad->set(button_of(c.args[1]), c.args[0] == "hold");
            frame();
            return ok;
        }
        if (c.args.size() != 1)
            throw ScriptError("pad BUTTON | pad hold BUTTON | pad release BUTTON | pad unplug | pad plug");
        const int input = button_of(c.args[0]);
        pad->set(input, true);
        frame();
        pad->set(input, false);
        frame();
        return ok;
    });
    runner.add("focus", [](const ScriptCommand& c) {
        if (!c.args.empty()) throw ScriptError("focus takes no arguments");
        const engine::Selectable* s = engine::FocusNavigator::instance().focused();
        return Lines{"focus " + (s && s->game_object().active_in_hierarchy() ? s->game_object().name()
                                                                             : std::string("none"))};
    });
}

}  // namespace app
