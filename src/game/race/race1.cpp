#include "game/race/race1.h"

#include <algorithm>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "game/car/car.h"
#include "game/race/car_scaling.h"
#include "game/race/race_hud.h"
#include "game/race/race_mode.h"
#include "game/race/start_lights.h"
#include "game/shell/boot/car_list.h"
#include "game/shell/store/progress_store.h"

namespace game {
namespace {

// Computer cars race on this physics layer; the scene's collision matrix keeps it off the player's lane.
constexpr int kBotLayer = 9;

game::car* car_of(const engine::Ref<engine::GameObject>& obj) {
    return obj ? obj->get_component<game::car>() : nullptr;
}

engine::Rigidbody2D* body_of(engine::GameObject* obj) {
    return obj ? obj->get_component<engine::Rigidbody2D>() : nullptr;
}

// The car's own start-up tags it "bot" and moves it to the opponent's layer before its first step; doing
// it here as well means no physics step ever sees it in the player's lane, whenever its start-up runs.
void move_to_bot_lane(engine::GameObject& obj, game::car& c) {
    obj.set_tag("bot");
    obj.set_layer(kBotLayer);
    if (c.F) c.F->game_object().set_layer(kBotLayer);
    if (c.R) c.R->game_object().set_layer(kBotLayer);
}

}  // namespace

void race1::start() {
    CarList* list = CarList::Instance();
    if (list) cars = list->carList;
    if (cars.empty()) engine::log_line("race1: no car list; nothing to race");
    if (ProgressStore::instance().GetInt("Network") != 0) return;  // the two-player lobby stays up
    if (lobby) lobby->set_active(false);
    time_trial = race_mode::time_trial();
    if (hud) hud->time_trial = time_trial;
    Spawn_Player();
    if (time_trial) {
        traffic = false;  // the strip is the player's alone
        Spawn_Ghost();
        return;
    }
    Spawn_Bot();
}

size_t race1::selected_index() const {
    const int index = ProgressStore::instance().GetInt("Car");
    if (index < 0 || index >= static_cast<int>(cars.size())) {
        engine::log_line("race1: Car ", index, " is not in the roster of ", cars.size(),
                         " cars; racing car 0");
        return 0;
    }
    return static_cast<size_t>(index);
}

const engine::ObjectTemplate& race1::any_template() const {
    // Uniform over the whole roster, the last car included.
    return cars[static_cast<size_t>(engine::Random::range(0, static_cast<int>(cars.size())))];
}

void race1::Spawn_Player() {
    if (cars.empty()) return;
    const engine::ObjectTemplate& tmpl = cars[selected_index()];
    engine::GameObject* obj = engine::instantiate(tmpl, transform().position(), transform().rotation());
    if (!obj) return;
    obj->set_name(tmpl.name);  // the name is the prefix of its stored tuning
    car = obj;
    if (game::car* c = car_of(car)) {
        c->Clutch = true;
        c->LoadEnginePower();
    }
}

void race1::Spawn_Bot() {
    if (cars.empty() || !bot_spawn) return;
    // Any car of the roster, whatever the map, the level or the player's car.
    const engine::ObjectTemplate& tmpl = any_template();
    engine::Transform& spawn = bot_spawn->transform();
    engine::GameObject* obj = engine::instantiate(tmpl, spawn.position(), spawn.rotation());
    if (!obj) return;
    obj->set_name(tmpl.name + "_bot");
    bot = obj;
    opponent = obj;
    if (hud) hud->opponent = obj;
    scale_car(*obj, {kBotScale, kBotScale, kBotScale});
    if (game::car* c = car_of(bot)) {
        c->Bot = true;
        c->Clutch = true;
        move_to_bot_lane(*obj, *c);
    }
    vary_from_player(*obj);
}

void race1::vary_from_player(engine::GameObject& computer_car) {
    game::car* c = computer_car.get_component<game::car>();
    game::car* player = car_of(car);
    if (!c) return;
    // From the player's template rev limit: the player's stored one is applied by its own start-up later.
    if (player) c->MaxRPM = player->MaxRPM + engine::Random::range(-500, 500);
    engine::Rigidbody2D* own_body = body_of(&computer_car);
    if (engine::Rigidbody2D* player_body = body_of(car.get()); own_body && player_body)
        own_body->set_mass(player_body->mass() + static_cast<float>(engine::Random::range(-5, 5)));
    const engine::Vec3 p = computer_car.transform().position();
    computer_car.transform().set_position({p.x, p.y, p.z + kBotDepth});
    for (engine::Rigidbody2D* wheel : {c->F.get(), c->R.get()}) {
        auto* collider = wheel ? wheel->get_component<engine::CircleCollider2D>() : nullptr;
        if (!collider) continue;
        const float friction = collider->friction() + engine::Random::range(-2.f, 1.f);
        collider->set_shared_material(engine::PhysicsMaterial2D::create(friction));
    }
}

void race1::StartRace() {
    // The countdown runs once per scene: a second request while it runs (or after) changes nothing.
    if (gas_pressed) return;
    gas_pressed = true;
    if (start_lights* lights = engine::find_object_of_type<start_lights>()) lights->begin();
}

void race1::countdown_step() {
    if (!gas_pressed || green_) return;
    // Green opens the step after the countdown's last: 150 steps of revs on the line, then the race.
    if (countdown_steps_ == kCountdownSteps) {
        go_green();
        return;
    }
    ++countdown_steps_;
    if (countdown_steps_ % (kCountdownSteps / 3) == 0 && countdown_steps_ < kCountdownSteps)
        if (start_lights* lights = engine::find_object_of_type<start_lights>())
            lights->light_amber(countdown_steps_ / (kCountdownSteps / 3) + 1);
}

void race1::go_green() {
    green_ = true;
    if (hud) hud->Started = true;
    // Green on this very step; the lights may have gone with the HUD meanwhile, so look again.
    if (auto* tree = engine::find_object_of_type<start_lights>()) tree->go_green();
    if (hud) hud->on_green();
    if (game::car* c = car_of(car)) c->Clutch = false;
    if (game::car* b = car_of(bot)) b->Clutch = false;
}

void race1::fixed_update() {
    countdown_step();
    game::car* player = car_of(car);
    if (!player || !traffic || player->Speed <= 20) return;
    if (traffic_timer > 0) {
        traffic_timer -= engine::Time::kFixedDeltaTime;
    } else {
        Spawn_Traffic_Car();
        traffic_timer = engine::Random::range(0.7f, 2.f);
    }
}

void race1::Spawn_Traffic_Car() {
    if (cars.empty() || !car) return;
    const engine::ObjectTemplate& tmpl = any_template();
    const engine::Vec3 lane = bot_spawn ? bot_spawn->transform().position() : transform().position();
    const engine::Vec3 at{car->transform().position().x + kTrafficAhead, lane.y, lane.z};
    engine::GameObject* obj = engine::instantiate(tmpl, at, 0);
    if (!obj) return;
    obj->set_name(tmpl.name + "_bot");
    bot = obj;
    // Scaled like the opponent, then mirrored: it faces and drives toward the player.
    scale_car(*obj, {-kBotScale, kBotScale, kBotScale});
    game::car* c = car_of(bot);
    if (c) {
        c->dir = -1;
        c->Bot = true;
        c->Clutch = false;
        move_to_bot_lane(*obj, *c);
    }
    vary_from_player(*obj);
    if (engine::Rigidbody2D* body = body_of(obj)) body->add_impulse({-kTrafficImpulse, 0});
}

void race1::Spawn_Random_Player() {
    if (cars.empty()) return;
    const engine::ObjectTemplate& tmpl = any_template();
    engine::GameObject* obj = engine::instantiate(tmpl, transform().position(), transform().rotation());
    if (!obj) return;
    // Named after the selected car, so it is assembled from that car's stored tuning, then dressed at random.
    obj->set_name(cars[selected_index()].name);
    car = obj;
    if (game::car* c = car_of(car)) {
        c->random_car = true;
        c->Clutch = true;
        c->LoadEnginePower();
    }
    if (engine::Rigidbody2D* body = body_of(obj))
        body->set_mass(body->mass() + static_cast<float>(engine::Random::range(-5, 5)));
}

}  // namespace game
