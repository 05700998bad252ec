#pragma once
// A race scene on a headless engine, the way the game reaches it: the global manager (with the car
// list) kept from an earlier scene, a fresh in-memory progress store, a fixed random seed, then the
// race scene by name. Steps are exact fixed steps of 0.02 s.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "game/car/car.h"
#include "game/race/cam1.h"
#include "game/race/race1.h"
#include "game/race/race_hud.h"
#include "game/scenes/global_manager.h"
#include "game/scenes/scene_registry.h"
#include "game/services/services.h"
#include "game/shell/boot/car_list.h"
#include "game/shell/store/progress_store.h"
#include "support/temp_data_folder.h"

namespace testing_support {

struct RaceEngine {
    testing_support::TempDataFolder data_folder;  ///< ghost files land here, not in the user's folder
    engine::Engine engine;

    /// `before` runs on the fresh store, before the race scene loads (to set "Car", tuning, ...).
    explicit RaceEngine(const std::string& scene, uint32_t seed = 1,
                        const std::function<void()>& before = {}) {
        engine::Log::set_echo(false);
        game::install_services(game::make_services(engine::PlatformCode::DesktopDevHost, "ok"));
        game::ProgressStore::instance().DeleteAll();
        engine::Random::seed(seed);
        game::register_scenes(engine.scenes());
        engine.scenes().register_scene("race test boot", 90, [](engine::Scene&) {});
        engine.scenes().load_scene("race test boot");
        engine.frame(1.f / 60.f);
        engine.instantiate(game::global_manager_template());
        if (before) before();
        log_start = engine::Log::sequence();
        engine.scenes().load_scene(scene);
        engine.frame(1.f / 60.f);
    }

    uint64_t log_start = 0;

    /// One frame of exactly one fixed step.
    void step() { engine.frame(engine::Time::kFixedDeltaTime); }
    void steps(int n) {
        for (int i = 0; i < n; ++i) step();
    }
    /// Rendered frames of 1/60 s (end-of-frame routines run once per frame).
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.f / 60.f);
    }

    game::race1* director() { return engine::find_object_of_type<game::race1>(); }
    game::cam1* camera() { return engine::find_object_of_type<game::cam1>(); }
    game::car* player() {
        engine::GameObject* obj = engine::find_with_tag("Player");
        return obj ? obj->get_component<game::car>() : nullptr;
    }
    /// The opponent: the director's first computer car.
    game::car* bot() {
        engine::GameObject* obj = engine::find_with_tag("bot");
        return obj ? obj->get_component<game::car>() : nullptr;
    }
    std::vector<engine::GameObject*> bots() { return engine::find_objects_with_tag("bot"); }
    engine::Transform& object(const std::string& name) { return engine::find_object(name)->transform(); }

    /// The director's race controller; a bare one (on an inactive object, so it runs nothing) when the
    /// scene has no HUD.
    game::race_hud* hud() {
        game::race1* d = director();
        if (!d->hud) {
            engine::GameObject* holder = engine.scenes().active_scene()->create_object("test hud");
            holder->set_active(false);
            d->hud = holder->add_component<game::race_hud>();
        }
        return d->hud.get();
    }

    std::vector<std::string> log() const {
        uint64_t next = 0;
        return engine::Log::since(log_start, &next);
    }
};

/// The roster data of car i (names, masses, rev limits).
inline const game::CarTemplateData& roster_car(size_t i) {
    return *game::CarList::Instance()->data.at(i);
}

inline engine::Rigidbody2D* body_of(const game::car* c) {
    return c ? c->get_component<engine::Rigidbody2D>() : nullptr;
}

}  // namespace testing_support
