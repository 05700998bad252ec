// Every garage screen played without touch or mouse: from where the focus first lands, the arrow keys
// alone reach every control a finger could press on that screen, and Esc leaves it as its Back does.
// Driven through the real input path (keys fed to the input layer, whole frames run).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/ui/focus_navigation.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_geometry.h"
#include "garage_test_support.h"

namespace {

using testing_support::GarageRig;

std::string path_of(const engine::GameObject& obj) {
    std::string path = obj.name();
    for (const engine::GameObject* p = obj.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

// "(x, y)": the control's centre in canvas reference units.
std::string centre_of(const engine::GameObject& obj) {
    const engine::ObjectLayout l = engine::layout_of(obj);
    const engine::RectF r = engine::bounds(l.layout.to_canvas, l.layout.rect);
    return "(" + std::to_string(static_cast<int>(r.x + r.w / 2)) + ", " +
           std::to_string(static_cast<int>(r.y + r.h / 2)) + ")";
}

void press(GarageRig& rig, engine::Key key) {
    engine::Input::key_event(key, true);
    rig.frame();
    engine::Input::key_event(key, false);
    rig.frame();
}

// The controls the arrows reach from the first focus, by trying every arrow from every control reached.
std::set<engine::Selectable*> reached_by_arrows(GarageRig& rig) {
    engine::FocusNavigator& nav = engine::FocusNavigator::instance();
    press(rig, engine::Key::Down);  // the first arrow shows the ring
    std::set<engine::Selectable*> reached;
    std::vector<engine::Selectable*> todo;
    if (nav.focused()) todo.push_back(nav.focused());
    while (!todo.empty()) {
        engine::Selectable* at = todo.back();
        todo.pop_back();
        if (!reached.insert(at).second) continue;
        for (engine::Key key : {engine::Key::Up, engine::Key::Down, engine::Key::Left, engine::Key::Right}) {
            // A slider takes left and right for its value (which may move the screen, a scrolled row).
            if (dynamic_cast<engine::Slider*>(at) && (key == engine::Key::Left || key == engine::Key::Right))
                continue;
            nav.set_focused(at);
            press(rig, key);
            if (engine::Selectable* next = nav.focused(); next && !reached.count(next)) todo.push_back(next);
        }
    }
    return reached;
}

struct ScreenCase {
    const char* what;
    std::function<void(game::main_menu&)> open;
    const char* panel;  ///< shown while the screen is open; Esc hides it
};

TEST(FocusReach, EveryControlOfEveryGarageScreenIsReachedByTheArrowsAndEscLeavesIt) {
    const std::vector<ScreenCase> screens = {
        {"menu", [](game::main_menu&) {}, nullptr},
        {"roster", [](game::main_menu& m) { m.GoGarage(); }, "Garage"},
        {"race selection", [](game::main_menu& m) { m.GoRaces(); }, "RaceSelect"},
        {"maps", [](game::main_menu& m) { m.OpenMap(); }, "Map"},
        {"time trial", [](game::main_menu& m) { m.GoTimeTrial(); }, "TimeTrialTab"},
        {"local race", [](game::main_menu& m) { m.GoLocalRace(); }, "LocalRaceTab"},
        {"daily calendar", [](game::main_menu& m) { m.Show_Daily_Rewards_Force(); }, "daily_rewards_menu"},
        {"body kit", [](game::main_menu& m) { m.BodyTuning(); }, "Body"},
        {"part selection",
         [](game::main_menu& m) {
             m.BodyTuning();
             m.SetTuningPart("hood");
         },
         "SelectTab"},
        {"paint", [](game::main_menu& m) { m.GoBodyPaint(); }, "PaintTab"},
        {"rims", [](game::main_menu& m) { m.GoRims(); }, "RimsTab"},
        {"decals", [](game::main_menu& m) { m.GoDecals(); }, "DecalsTab"},
        {"engine", [](game::main_menu& m) { m.GoEngine(); }, "Engine"},
        {"engine stage",
         [](game::main_menu& m) {
             m.GoEngine();
             m.GoStages("HeadStage");
         },
         "StagesTab"},
        {"gearbox", [](game::main_menu& m) { m.GoSetup(); }, "Setup"},
        {"settings",
         [](game::main_menu&) {
             if (engine::GameObject* gear = engine::find_object("GoSettings"))
                 gear->get_component<engine::Button>()->on_click.invoke();
         },
         "Settings"},
        {"controls page",
         [](game::main_menu&) {
             if (engine::GameObject* gear = engine::find_object("GoSettings"))
                 gear->get_component<engine::Button>()->on_click.invoke();
             if (engine::GameObject* go = engine::find_object("GoControls"))
                 go->get_component<engine::Button>()->on_click.invoke();
         },
         "ControlsPage"},
    };
    for (const ScreenCase& screen : screens) {
        SCOPED_TRACE(screen.what);
        engine::FocusNavigator::instance().reset();
        GarageRig rig;
        engine::Input::attach(rig.engine);  // keys age with the frames, as in the game
        rig.store().SetInt("NewGame", 1);
        rig.store().SetInt("Cash", 123456);
        rig.start_garage();
        rig.run(0.5);
        if (rig.shown("daily_rewards_menu")) rig.menu().Back();
        rig.run(0.2);
        screen.open(rig.menu());
        rig.run(0.7);
        const std::vector<engine::Selectable*> all = engine::FocusNavigator::instance().focusable();
        ASSERT_FALSE(all.empty());
        if (std::string(screen.what) == "body kit") {
            // Each of the car's eight part kinds has its own control.
            const auto parts = std::count_if(all.begin(), all.end(), [](engine::Selectable* s) {
                return s->game_object().name().rfind("SetTuningPart ", 0) == 0;
            });
            EXPECT_EQ(parts, 8);
        }
        const std::set<engine::Selectable*> reached = reached_by_arrows(rig);
        for (engine::Selectable* control : all)
            if (!reached.count(control))
                ADD_FAILURE() << path_of(control->game_object()) << " at "
                              << centre_of(control->game_object()) << " cannot be reached with the arrows";
        if (screen.panel) {
            ASSERT_TRUE(rig.shown(screen.panel));
            press(rig, engine::Key::Escape);
            rig.run(0.2);
            EXPECT_FALSE(rig.shown(screen.panel)) << "Esc leaves the screen";
        }
    }
    engine::FocusNavigator::instance().reset();
}

}  // namespace
