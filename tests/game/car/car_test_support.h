#pragma once
// A flat strip with one car on it: the roster from data/cars.json, a long static ground named "ground"
// (and "ground_bot" for computer cars), and a fresh in-memory progress store.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "game/car/car.h"
#include "game/car/car_template.h"
#include "game/content/car_templates.h"
#include "game/content/data_paths.h"
#include "game/shell/store/progress_store.h"

namespace testing_support {

inline const std::vector<game::CarTemplateData>& roster() {
    static const std::vector<game::CarTemplateData> cars = [] {
        auto loaded = game::load_car_templates(game::data_path("cars.json"));
        EXPECT_TRUE(loaded.ok()) << loaded.error;
        return loaded ? *loaded : std::vector<game::CarTemplateData>{};
    }();
    return cars;
}

struct Strip {
    engine::Engine engine;
    engine::GameObject* ground = nullptr;

    Strip() {
        engine::Log::set_echo(false);
        game::ProgressStore::instance().DeleteAll();
        engine.scenes().register_scene("strip", 2, [this](engine::Scene& s) {
            ground = s.create_object("ground");
            ground->transform().set_local_position({1000, -1, 0});
            ground->add_component<engine::BoxCollider2D>()->set_size({2200, 2});
            ground->get_component<engine::BoxCollider2D>()->set_shared_material(
                engine::PhysicsMaterial2D::create(1));
            s.create_object("ground_bot")->transform().set_local_position({1000, 0, 0});
        });
        engine.scenes().load_scene("strip");
        engine.frame(1.f / 60.f);
    }

    /// Creates roster car `index` at the start line, named as its template (or with "_bot").
    game::car* spawn(size_t index, bool bot = false, float x = 0) {
        auto tmpl = game::make_car_template(std::make_shared<game::CarTemplateData>(roster().at(index)));
        engine::GameObject* obj = engine.instantiate(tmpl, {x, 1.5f, 0}, 0);
        if (bot) obj->set_name(obj->name() + "_bot");
        auto* c = obj->get_component<game::car>();
        c->Bot = bot;
        c->Clutch = true;
        return c;
    }
    /// Runs exactly one fixed step (and one frame).
    void step() { engine.frame(engine::Time::kFixedDeltaTime); }
    void steps(int n) {
        for (int i = 0; i < n; ++i) step();
    }
};

}  // namespace testing_support
