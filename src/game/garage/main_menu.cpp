// The garage controller's life: creation, the two-step start-up, the fixed step with the panel sync,
// the stand, the interface sounds and leaving the game.
#include "game/garage/main_menu.h"

#include "engine/core/engine.h"
#include "engine/core/float_text.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "game/car/car.h"
#include "game/garage/garage_support.h"
#include "game/services/platform_traits.h"
#include "game/shell/boot/car_list.h"
#include "game/shell/store/player_settings.h"

namespace game {

using garage::show;
using garage::store;

void main_menu::awake() {
    if (CarList* list = CarList::Instance()) cars = list->carList;
    find_ads_manager();
}

void main_menu::start() {
    start_routine(start_up());
}

engine::Routine main_menu::start_up() {
    ProgressStore& progress = store();
    if (resetStats) progress.DeleteAll();
    if (progress.GetInt("NewLevel") != 1) {
        progress.SetInt("Level", 1);
        progress.SetInt("NewLevel", 1);
    }
    show(watch_video_button, true);
    ResetLevel();
    progress.SetInt("Network", 0);  // no wagered race is pending
    co_await engine::wait_seconds(0.01);

    MenuBool = true;
    place_car(progress.GetInt("Car"));
    if (progress.GetInt("NewGame") != 1) {
        // "Car" defaults to 0, so the car just placed is the roster's first car: the one given.
        progress.SetInt("Car", 0);
        if (car) progress.SetInt(car->name(), 1);
        progress.SetInt("Cash", 1000);
        progress.SetInt("NewGame", 1);
    }
    if (car_info) {
        car_info->text = GetCarHpText(car.get());
        car_info->game_object().set_active(true);
    }
    ResetBank();
    show_save_notice();
    engine::Application::set_target_frame_rate(player_settings().frame_rate);
    InitializeGarages();
    Check_Pending_Stage();
    show(loadingScreen, false);

    if (progress.GetBool("isGoingCarShop")) {
        // The race's car offer: open the roster on the advert car (or the last car of a shorter roster).
        GoGarage();
        const int last = static_cast<int>(cars.size()) - 1;
        while (p < AdCarIndex && p < last) NextCar();
        while (p > AdCarIndex && p > 0) PrevCar();
    }
    if (progress.GetBool("isGoingEngine")) GoEngine();
}

void main_menu::show_save_notice() {
    if (!SaveNotice) return;
    const bool elsewhere = store().writer_elsewhere();
    SaveNotice->text = elsewhere ? std::string(kOpenElsewhereNotice) : std::string();
    if (engine::GameObject* panel = SaveNotice->game_object().parent()) panel->set_active(elsewhere);
}

void main_menu::fixed_update() {
    if (MenuBool || StagesMode) pending_install_step();
    if (BodyBool) body_part_touch_step();
    if (DecalsMode) decal_touch_step();
    sync_panels();
}

void main_menu::update() {
    if (DecalsMode && decals_by_touch()) gather_decal_drag();
    decal_key_step();
}

void main_menu::sync_panels() {
    if (car_info)
        if (engine::Transform* panel = car_info->transform().parent())
            panel->game_object().set_active(MenuBool || GarageBool || StagesMode);
    show(Body, BodyBool);
    show(Garage, GarageBool);
    show(Menu, MenuBool);
    show(Setup, SetupBool);
    show(DecalsTab, DecalsMode);
    show(PaintTab, PaintMode);
    show(RimsTab, RimsMode);
    show(LocalRaceTab, LocalRaceMode);
    show(TimeTrialTab, TimeTrialMode);
    show(Engine, EngineBool);
    show(SelectTab, SelectMode);
    show(Map, MapMode);
    show(MapMenu, MapMode);
    show(StagesTab, StagesMode);
    show(daily_rewards_menu, daily_rewards_mode);
    show(RaceSelect, RaceSelectBool);
}

int main_menu::roster_index(int stored_index) const {
    if (stored_index >= 0 && stored_index < static_cast<int>(cars.size())) return stored_index;
    if (CarList* list = CarList::Instance(); list && list->carList.size() == cars.size())
        return static_cast<int>(list->clamp_index(stored_index));
    engine::log_line("car index ", stored_index, " is not in the roster of ", cars.size(),
                     " cars; using car 0");
    return 0;
}

game::car* main_menu::stand_car() const {
    return car ? car->get_component<game::car>() : nullptr;
}

void main_menu::place_car(int index) {
    if (car) {
        if (game::car* old = stand_car(); old && old->Shadow) engine::destroy(old->Shadow.get());
        // Out of sight at once, so nothing that looks for the car tagged "Player" finds the old one.
        car->set_active(false);
        engine::destroy(car.get());
        car = nullptr;
    }
    if (cars.empty()) return;
    const engine::ObjectTemplate& tmpl = cars[static_cast<size_t>(roster_index(index))];
    const engine::Vec3 at = spawn ? spawn->transform().position() : engine::Vec3{};
    const float turn = spawn ? spawn->transform().rotation() : 0.f;
    engine::GameObject* copy = engine::instantiate(tmpl, at, turn);
    if (!copy) return;
    copy->set_name(tmpl.name);  // the name prefixes every per-car key: no suffix
    car = copy;
    if (game::car* c = copy->get_component<game::car>()) {
        c->Clutch = true;  // it revs on the stand but does not drive
        c->LoadEnginePower();
    }
}

bool main_menu::grants_at_once() const {
    return platform_traits().rewarded_video == RewardedVideo::GrantedAtOnce;
}

void main_menu::Click1() {
    if (!click_fx || !click1) return;
    click_fx->set_clip(click1);
    click_fx->play();
}

void main_menu::Tone1() {
    if (!click_fx || !tone1) return;
    click_fx->set_clip(tone1);
    click_fx->play();
}

void main_menu::InitializeGarages() {
    auto backdrop = [this](size_t i, bool shown) {
        if (i < garages.size()) show(garages[i], shown);
    };
    backdrop(0, true);
    backdrop(1, false);
    backdrop(2, false);
    const int level = store().GetInt("Level");
    if (level >= 31) {
        backdrop(0, false);
        backdrop(1, true);
    }
    if (level >= 41) {
        backdrop(0, false);
        backdrop(1, false);
        backdrop(2, true);
    }
}

void main_menu::ExitGame() {
    store().Save();
    engine::Application::quit();
}

}  // namespace game
