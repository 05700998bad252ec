#pragma once
// The garage scene on a headless engine: every scene of the game registered, a kept roster (CarList on
// a stand-in global manager) from data/cars.json, a fresh progress store and data folder, platform 0 and
// an English device, and "1_NightCity" replaced by an empty stand-in so a race start can be followed to the
// scene switch without running a race.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/scripted_input.h"
#include "engine/platform/application.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/car/car.h"
#include "game/garage/main_menu.h"
#include "game/scenes/garage_layout.h"
#include "game/scenes/scene_registry.h"
#include "game/shell/boot/car_list.h"
#include "game/shell/store/plain_prefs.h"
#include "game/shell/store/progress_store.h"
#include "support/temp_data_folder.h"

namespace testing_support {

struct GarageRig {
    /// Translation tables, templates and reminders land here, not in the user's folder (where an old
    /// copy of the translation table would stand in for the shipped one).
    testing_support::TempDataFolder data_folder;
    engine::Engine engine;

    explicit GarageRig(game::GarageSceneSettings settings = {}) {
        engine::Log::set_echo(false);
        engine::Application::set_platform(engine::PlatformCode::DesktopDevHost);
        engine::Application::set_system_language("English");
        engine::Application::clear_quit();
        game::ProgressStore::instance().DeleteAll();
        game::PlainPrefs::instance().DeleteKey("menuLastMapSelected");
        game::register_scenes(engine.scenes());
        engine.scenes().register_scene(
            "garage", 1, [settings](engine::Scene& s) { game::build_garage_scene(s, settings); });
        engine.scenes().register_scene("1_NightCity", 2,
                                       [](engine::Scene& s) { s.create_object("race marker"); });
        engine.scenes().register_scene("boot_for_test", 90, [](engine::Scene& s) {
            s.create_object("Global_Manager")->add_component<game::CarList>();
        });
        engine.scenes().load_scene("boot_for_test");
        frame();
    }
    ~GarageRig() {
        engine::Application::set_platform(engine::PlatformCode::DesktopDevHost);
        engine::Application::set_system_language("English");
        engine::Application::clear_quit();
    }

    game::ProgressStore& store() { return game::ProgressStore::instance(); }
    void frame() { engine.frame(1.f / 60.f); }
    void run(double seconds) { engine.run_for(seconds); }
    /// Loads "garage" and runs past its start-up routine and the next panel sync.
    void start_garage() {
        engine.scenes().load_scene("garage");
        run(0.2);
    }
    /// A press and release at the centre of the control of that name on screen, through the UI's hit
    /// test (a finger, as a player's), one frame each. Needs the input attached to the engine
    /// (engine::Input::attach) and a screen size.
    void tap(const std::string& name) {
        engine::GameObject* obj = engine::find_object(name);
        ASSERT_NE(obj, nullptr) << name << " is not on screen";
        auto* rt = obj->get_component<engine::RectTransform>();
        ASSERT_NE(rt, nullptr) << name;
        const engine::Vec2 at = engine::Canvas::to_output(rt->centre());
        const int finger = pointer.press(at);
        frame();
        pointer.release(finger, at);
        frame();
    }
    engine::ScriptedInput pointer;

    std::string scene_name() {
        auto* s = engine.scenes().active_scene();
        return s ? s->name() : "";
    }

    game::main_menu& menu() {
        auto* m = engine::find_object_of_type<game::main_menu>();
        EXPECT_NE(m, nullptr);
        return *m;
    }
    /// The car on the stand.
    game::car* stand() {
        engine::GameObject* c = menu().car.get();
        return c ? c->get_component<game::car>() : nullptr;
    }
    std::string stand_name() { return menu().car ? menu().car->name() : ""; }

    engine::GameObject* object(const std::string& name) {
        engine::GameObject* obj = engine::find_object(name, true);
        EXPECT_NE(obj, nullptr) << name;
        return obj;
    }
    bool shown(const std::string& name) {
        engine::GameObject* obj = object(name);
        return obj && obj->active_in_hierarchy();
    }
    /// The text of the object's Text, or of the first Text below it.
    std::string text(const std::string& name) {
        engine::GameObject* obj = object(name);
        if (!obj) return "";
        auto* t = obj->get_component<engine::Text>();
        if (!t) t = obj->get_component_in_children<engine::Text>(true);
        return t ? t->text : "";
    }
};

}  // namespace testing_support
