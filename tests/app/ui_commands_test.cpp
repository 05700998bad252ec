/*
 * Builds a small canvas, runs short text scripts on it and compares the printed result with the
 * exact expected lines. HudWorld wires its buttons to counters, so a test can check what a command
 * printed as well as what the control's listeners saw. run() parses a script, registers the UI
 * commands on a new runner and returns its output. The widgets outlive that call, so a later
 * script in the same test meets the state that an earlier one left behind.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/game_app.h"
#include "app/script_runner.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_test_support.h"

using namespace engine;

namespace {

// A race HUD in miniature: gas and shift controls, a results dialog with a state label, a locked
// group, a slider and a field; every click is counted.
struct HudWorld : ui_test::UiWorld {
    // The listeners below capture `this` to raise these counters, so a HudWorld has to stay at the
    // address where it was built.
    int gas_presses = 0, gas_releases = 0, shifts = 0;
    GameObject* dialog = nullptr;
    Slider* slider = nullptr;
    InputField* field = nullptr;

    HudWorld() : UiWorld(1280, 720) {
        // Positions are canvas units, not window pixels: 1600 lies beyond the 1280 wide window.
        // The scripts use the same units, so `touch 1400 900` lands on ShiftButton, placed at
        // 1300, 800 with size 240 by 200.
        Button* gas = button(nullptr, "GasButton", 1600, 800, 240, 200);
        gas->on_press.add_listener([this] { ++gas_presses; });
        gas->on_release.add_listener([this] { ++gas_releases; });
        button(nullptr, "ShiftButton", 1300, 800, 240, 200)->on_click.add_listener([this] { ++shifts; });
        Button* hidden = button(nullptr, "NitroButton", 1300, 500);
        // The object exists but is inactive, so a lookup has to find inactive objects too;
        // otherwise the error would be "no object named" instead of "is hidden".
        hidden->game_object().set_active(false);
        button(nullptr, "DisabledButton", 100, 100)->interactable = false;
        GameObject* group = rect(nullptr, "dialogWindow", 100, 300, 400, 200);
        // The button below keeps its own `interactable` untouched. Tapping it fails because of
        // this group on its parent.
        group->add_component<CanvasGroup>()->interactable = false;
        button(group, "double_reward_button", 0, 0);
        slider = rect(nullptr, "SetMaxRPM", 100, 600, 656, 120)->add_component<Slider>();
        slider->set_range(3000, 9000);
        // Whole numbers make the slider's step 1, so 7250 is accepted and 7250.5 is refused.
        slider->set_whole_numbers(true);
        field = rect(nullptr, "ip_connect", 800, 100, 500, 100)->add_component<InputField>();
        // Two labels named "state", told apart by their parents.
        dialog = &panel(nullptr, "Dialog", 900, 300, 500, 300)->game_object();
        rect(dialog, "state", 0, 0, 500, 100)->add_component<Text>()->text = "<color=#3DDC84>WIN</color>";
        GameObject* other = rect(nullptr, "Popup", 0, 0, 10, 10);
        rect(other, "state", 0, 0, 10, 10)->add_component<Text>()->text = "idle";
        button(dialog, "OverDialog", 0, 150);
    }

    std::string run(const std::string& script) {
        std::istringstream in(script);
        // The runner lives for one call, while the commands act on the engine of this world.
        app::ScriptRunner runner;
        app::add_ui_commands(runner, t.engine);
        std::ostringstream out;
        runner.run(app::parse_script(in), out);
        return out.str();
    }
};

TEST(UiCommands, DriveControlsThroughTheRealPointer) {
    HudWorld w;
    // GasButton is still held while ShiftButton is tapped, so the tap must not end the hold: one
    // press and one release are expected. The first seven commands print ok, the queries print the
    // name as it was asked for, and a label's text comes back with its colour tags.
    EXPECT_EQ(w.run("hold GasButton\n"
                    "tap ShiftButton\n"
                    "release GasButton\n"
                    "touch 1400 900\n"
                    "drag 1350 850 50 0 3\n"
                    "slide SetMaxRPM 7250\n"
                    "type ip_connect 10.0.0.2\n"
                    "text ip_connect\n"
                    "text Dialog/state\n"
                    "shown Dialog/state\n"
                    "shown NitroButton\n"
                    "key Space\n"),
              "ok\nok\nok\nok\nok\nok\nok\nip_connect: 10.0.0.2\nDialog/state: <color=#3DDC84>WIN</color>\n"
              "Dialog/state shown\nNitroButton hidden\nok\n");
    EXPECT_EQ(w.gas_presses, 1);
    EXPECT_EQ(w.gas_releases, 1);
    EXPECT_EQ(w.shifts, 3);  // the tap, the touch and the drag that stays on the button
    EXPECT_EQ(w.slider->value(), 7250);
    EXPECT_EQ(w.field->text(), "10.0.0.2");
    // Typing leaves the field without focus, and the Space sent afterwards has not changed its
    // text.
    EXPECT_FALSE(w.field->is_focused());
}

TEST(UiCommands, ShownFollowsActivityAndGroupAlpha) {
    HudWorld w;
    // The dialog stays active and its alpha is above zero, yet it counts as hidden, so visibility
    // is decided by a threshold and not by comparing with 0.
    w.dialog->add_component<CanvasGroup>()->alpha = 0.001f;
    EXPECT_EQ(w.run("shown Dialog\nshown GasButton\n"), "Dialog hidden\nGasButton shown\n");
}

TEST(UiCommands, UnreachableControlsAreErrorsThatSayWhy) {
    struct Case {
        std::string line;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"tap NitroButton", "NitroButton is hidden"},
        {"tap DisabledButton", "DisabledButton is not interactable"},
        {"tap double_reward_button", "double_reward_button is not interactable"},
        {"tap Nowhere", "no object named Nowhere"},
        {"text state", "state is ambiguous: Canvas/Dialog/state, Canvas/Popup/state"},
        {"slide GasButton 3", "GasButton is not a slider"},
        {"slide SetMaxRPM 7250.5", "SetMaxRPM cannot be set to 7250.5: its steps are 1"},
        {"type GasButton hello", "GasButton is not an input field"},
        {"release ShiftButton", "ShiftButton is not held"},
        {"key Hyper", "unknown key Hyper"},
        {"text GasButton", "GasButton has no text"},
        {"drag 1 2 3", "drag X Y DX DY N"},
    };
    for (const Case& c : cases) {
        HudWorld w;
        EXPECT_EQ(w.run(c.line + "\n"), "error: line 1: " + c.error + "\n") << c.line;
    }
    HudWorld w;
    // This first tap proves that the button can be reached, so the error after the panel is added
    // comes from the panel alone.
    EXPECT_EQ(w.run("tap ShiftButton\n"), "ok\n");
    // A panel shown over a control covers it.
    w.panel(nullptr, "Blocker", 0, 0, 1920, 1080);
    EXPECT_EQ(w.run("tap ShiftButton\n"), "error: line 1: ShiftButton is covered by Blocker\n");
    // A control inside the panel covers by its own name.
    EXPECT_EQ(w.run("tap Dialog\n"), "error: line 1: Dialog is covered by Blocker\n");
    // The covered tap reported an error and sent no click, so the count is still 1 from the first
    // tap.
    EXPECT_EQ(w.shifts, 1);
}

}  // namespace
