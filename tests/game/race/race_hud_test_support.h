#pragma once
// A race scene for the race controller's tests: a flat strip ("ground", "ground_bot"), the global
// manager (CarList, GameManager) kept across loads, the race director race1 with its opponent spawn,
// a camera with cam1, a finish-line marker and the HUD from build_race_hud. The same builder serves
// "1_NightCity", "2_Miami" and "3_ViceCity" (build indices 2, 3, 4); "garage" (1) is empty.
// Outside services are recorders; the store starts empty; the platform is the desktop dev host.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/physics.h"
#include "engine/platform/application.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "game/car/car.h"
#include "game/car/drivetrain_constants.h"
#include "game/race/cam1.h"
#include "game/race/race1.h"
#include "game/race/race_hud.h"
#include "game/scenes/race_hud_layout.h"
#include "game/services/services.h"
#include "game/shell/boot/car_list.h"
#include "game/shell/boot/game_manager.h"
#include "game/shell/store/progress_store.h"
#include "support/temp_data_folder.h"

namespace race_hud_testing {

struct RecordingHaptics : game::Haptics {
    int successes = 0, failures = 0;
    bool on = true;
    void set_enabled(bool enabled) override { on = enabled; }
    bool enabled() const override { return on; }
    void success_pulse() override { ++successes; }
    void failure_pulse() override { ++failures; }
};

struct RecordingAnalytics : game::AnalyticsService {
    std::vector<std::string> events;  ///< "start RACE_0", "complete RACE_0 130", "fail RACE_0 0"
    void initialize() override {}
    void progression_start(const std::string& name) override { events.push_back("start " + name); }
    void progression_complete(const std::string& name, int score) override {
        events.push_back("complete " + name + " " + std::to_string(score));
    }
    void progression_fail(const std::string& name, int score) override {
        events.push_back("fail " + name + " " + std::to_string(score));
    }
    void event(const std::string&) override {}
};

/// The stock redline: the rev limit whose ceiling is pitch 1.
inline constexpr int kPitchOneRedline = static_cast<int>(game::drivetrain::kRpmAtPitchOne);

inline game::ProgressStore& store() {
    return game::ProgressStore::instance();
}

inline void build_test_strip(engine::Scene& s) {
    if (!game::CarList::Instance()) {
        engine::GameObject* manager = s.create_object("GlobalManager");
        manager->add_component<game::CarList>();
        manager->add_component<game::GameManager>();
    }
    engine::GameObject* ground = s.create_object("ground");
    ground->transform().set_local_position({1000, -1, 0});
    auto* box = ground->add_component<engine::BoxCollider2D>();
    box->set_size({2200, 2});
    box->set_shared_material(engine::PhysicsMaterial2D::create(1));
    s.create_object("ground_bot")->transform().set_local_position({1000, 0, 0});

    engine::GameObject* camera = s.create_object("Main Camera");
    camera->transform().set_local_position({0, 1, -10});
    camera->add_component<engine::Camera>()->orthographic_size = 5;
    camera->add_component<game::cam1>();

    engine::GameObject* spawn = s.create_object("bot_spawn");
    spawn->transform().set_local_position({0.5f, 1.3f, 0});
    engine::GameObject* director_obj = s.create_object("race1");
    director_obj->transform().set_local_position({0, 1.5f, 0});
    auto* director = director_obj->add_component<game::race1>();
    director->bot_spawn = spawn;

    engine::GameObject* finish = s.create_object("finish");
    finish->transform().set_local_position({740, 0, 0});
    if (engine::GameObject* hud = game::build_race_hud(s, finish))
        director->hud = hud->get_component<game::race_hud>();
}

struct RaceWorld {
    testing_support::TempDataFolder data_folder;  ///< ghost files land here, not in the user's folder
    engine::Engine engine;
    engine::ScriptedInput pointer;
    RecordingHaptics* haptics = nullptr;
    RecordingAnalytics* analytics = nullptr;

    /// `before_load` runs on the empty store before the race scene opens (keys the race reads).
    explicit RaceWorld(const std::function<void()>& before_load = {},
                       const std::string& scene = "1_NightCity") {
        engine::Log::set_echo(false);
        engine::Application::set_platform(engine::PlatformCode::DesktopDevHost);
        engine::Screen::set_resolution(1920, 1080, false);
        engine::Input::attach(engine);
        engine::EventSystem::instance().reset();
        store().DeleteAll();
        // The draws a fresh process starts with, whatever tests ran before in this one (the web build's
        // tests run many in one process).
        engine::Random::seed(engine::Random::kStartSeed);
        game::Services services = game::make_services(engine::PlatformCode::DesktopDevHost, "ok");
        auto h = std::make_unique<RecordingHaptics>();
        auto a = std::make_unique<RecordingAnalytics>();
        haptics = h.get();
        analytics = a.get();
        services.haptics = std::move(h);
        services.analytics = std::move(a);
        game::install_services(std::move(services));

        engine.scenes().register_scene("garage", 1, [](engine::Scene&) {});
        int index = 2;
        for (const char* name : {"1_NightCity", "2_Miami", "3_ViceCity"})
            engine.scenes().register_scene(name, index++, build_test_strip);
        if (before_load) before_load();
        open(scene);
    }
    ~RaceWorld() {
        engine::Input::reset();
        engine::EventSystem::instance().reset();
        engine::Screen::reset();
        engine::Application::set_platform(engine::PlatformCode::DesktopDevHost);
        game::install_services(game::make_services(engine::PlatformCode::DesktopDevHost, "ok"));
    }

    /// Loads a scene and runs until the controller's start routine has found the cars.
    void open(const std::string& scene) {
        engine.scenes().load_scene(scene);
        steps(3);
    }

    /// One frame of exactly one fixed step.
    void step() { engine.frame(engine::Time::kFixedDeltaTime); }
    void steps(int n) {
        for (int i = 0; i < n; ++i) step();
    }
    void run(float seconds) { steps(static_cast<int>(std::lround(seconds / engine::Time::kFixedDeltaTime))); }

    game::race_hud& hud() { return *engine::find_object_of_type<game::race_hud>(); }
    game::car& player() { return *engine::find_with_tag("Player")->get_component<game::car>(); }
    game::car& opponent() { return *engine::find_with_tag("bot")->get_component<game::car>(); }
    engine::GameObject& named(const std::string& path) {
        engine::GameObject* obj = engine::find_object(path, true);
        EXPECT_NE(obj, nullptr) << path;
        return *obj;
    }
    bool shown(const std::string& path) {
        engine::GameObject* obj = engine::find_object(path, true);
        return obj && obj->active_in_hierarchy();
    }
    std::string text(const std::string& path) {
        auto* t = named(path).get_component<engine::Text>();
        return t ? t->text : "(no text)";
    }

    /// Holds both cars' drivetrains still so a test sets revs, gear and speed by hand; the race has
    /// started and the clutch is out.
    void freeze_cars_racing() {
        for (game::car* c : {&player(), &opponent()}) {
            c->set_enabled(false);
            c->Clutch = false;
        }
        hud().Started = true;
    }

    /// Puts the finish line just behind the player and the opponent `bot_ahead` units from the player's
    /// x, so the next step ends the race; one more step pays the results.
    void cross_finish(float bot_ahead) {
        engine::Transform& p = player().transform();
        engine::Transform& b = opponent().transform();
        const engine::Vec3 at = p.position();
        b.set_position({at.x + bot_ahead, b.position().y, b.position().z});
        named("finish").transform().set_position({at.x + 1, 0, 0});
        step();
        step();
    }

    /// A press and release at the centre of a control, through the UI's hit test.
    void tap(const std::string& path) {
        const int finger = press(path);
        release(finger, path);
    }
    int press(const std::string& path) {
        auto* rt = named(path).get_component<engine::RectTransform>();
        const int finger = pointer.press(engine::Canvas::to_output(rt->centre()));
        engine.frame(1.f / 60.f);
        return finger;
    }
    void release(int finger, const std::string& path) {
        auto* rt = named(path).get_component<engine::RectTransform>();
        pointer.release(finger, engine::Canvas::to_output(rt->centre()));
        engine.frame(1.f / 60.f);
    }
    int active_build_index() { return engine.scenes().active_scene()->build_index(); }
};

}  // namespace race_hud_testing
