// The car roster: stepping through the cars on the stand, selecting or buying one, earning one by
// adverts, and granting one (adverts and the daily reward calendar).
//
// The level gate: a car the player does not own whose `min_lvl` is above the player's level cannot be
// bought for cash yet. Its price tag stays in view but does not take the pointer, the "N LVL" badge
// shows, and BuyCar ignores it. Owned cars (bought, earned by adverts or given by the calendar) are
// always selectable, and adverts can earn a pay-by-adverts car at any level.
#include <cctype>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/car/car.h"
#include "game/garage/garage_support.h"
#include "game/garage/main_menu.h"
#include "game/look/bank_format.h"
#include "game/look/palette.h"
#include "game/shell/localization/run_time_text.h"
#include "game/shell/store/saturating_grant.h"

namespace game {

using garage::show;
using garage::store;

namespace {

game::car* car_of(engine::GameObject* obj) {
    return obj ? obj->get_component<game::car>() : nullptr;
}

// A Text on the object itself wins; the children are searched only when it has none. A null object
// gives null, so callers need a single check.
engine::Text* text_of(engine::GameObject* obj) {
    if (!obj) return nullptr;
    if (auto* t = obj->get_component<engine::Text>()) return t;
    return obj->get_component_in_children<engine::Text>(true);
}

// Each byte goes through unsigned char because toupper is undefined for the negative values a
// plain char may hold.
std::string upper_ascii(std::string s) {
    for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return s;
}

}  // namespace

std::string main_menu::GetCarHpText(engine::GameObject* car_object) const {
    game::car* c = car_of(car_object);
    if (!c) return "";
    return run_time_text(
        "CAR: #", {upper_ascii(car_object->name()) + " - <color=" + palette::hex(palette::kAccent) + ">" +
                   garage::short_float(c->HP) + "HP</color>"});
}

void main_menu::set_price_text(int car_price_value) {
    if (!car_price || car_price->transform().child_count() < 2) return;
    if (engine::Text* t = text_of(&car_price->transform().child(1)->game_object()))
        t->text = cash_text(car_price_value);
}

void main_menu::set_buy_allowed(bool allowed) {
    if (!car_price) return;
    if (auto* b = car_price->get_component<engine::Button>()) b->interactable = allowed;
}

// Brings the price tag, buttons, badge and `price` in line with one car. Ownership is the value 1
// stored under the car object's name. Both branches set `price`, which BuyCar later charges, so
// this has to run whenever another car comes onto the stand.
void main_menu::CheckForPlayerOwnsCar(engine::GameObject* car_object, bool payAds) {
    game::car* c = car_of(car_object);
    if (!c) return;
    engine::GameObject* badge = CarLevelMinimum ? CarLevelMinimum->game_object().parent() : nullptr;
    if (store().GetInt(car_object->name()) == 1) {
        show(car_select_button, true);
        show(car_price, false);
        price = c->price;
        if (badge) badge->set_active(false);
        show(car_pay_ads_button, payAds);
    } else {
        show(car_price, true);
        set_price_text(c->price);
        price = c->price;
        // Runs before the level is looked at, so the advert offer does not depend on the level.
        Reset_Pay_Ads(car_object);
        show(car_select_button, false);
        // Reaching the level is enough: with min_lvl 5, a player at level 5 may buy and one at
        // level 4 may not.
        const bool level_reached = store().GetInt("Level") >= c->min_lvl;
        if (level_reached) {
            if (badge) badge->set_active(false);
        } else {
            CheckForPlayerLevel(car_object);
        }
        set_buy_allowed(level_reached);
    }
}

void main_menu::CheckForPlayerLevel(engine::GameObject* car_object) {
    game::car* c = car_of(car_object);
    if (!c) return;
    engine::GameObject* badge = CarLevelMinimum ? CarLevelMinimum->game_object().parent() : nullptr;
    if (store().GetInt("Level") < c->min_lvl) {
        engine::log_line("DOES NOT HAVE REQUIERED LEVEL");
        show(car_select_button, false);
        if (badge) badge->set_active(true);
        if (CarLevelMinimum) CarLevelMinimum->text = run_time_text("# LVL", {std::to_string(c->min_lvl)});
    } else {
        show(car_select_button, true);
        if (badge) badge->set_active(false);
    }
}

// Shows how far the adverts have paid for this car. The count is kept per car under its name plus
// "AdsWatched", so 2 watched out of 5 reads "2/5". Cars without pay_ads hide the button.
void main_menu::Reset_Pay_Ads(engine::GameObject* car_object) {
    game::car* c = car_of(car_object);
    if (!c) return;
    if (!c->pay_ads) {
        show(car_pay_ads_button, false);
        return;
    }
    if (car_pay_ads_button)
        if (engine::Transform* num = car_pay_ads_button->transform().find("num"))
            if (engine::Text* t = text_of(&num->game_object()))
                t->text = std::to_string(store().GetInt(car_object->name() + "AdsWatched")) + "/" +
                          std::to_string(c->total_ads);
    show(car_pay_ads_button, true);
}

void main_menu::NextCar() {
    // The size is cast before the subtraction, so an empty roster gives -1 and returns here
    // instead of wrapping to a huge unsigned number. The last car does not wrap round to the
    // first.
    if (p >= static_cast<int>(cars.size()) - 1) return;
    p = p + 1;
    // The stand changes first, because the two calls after it read `car`.
    place_car(p);
    if (car_info) car_info->text = GetCarHpText(car.get());
    CheckForPlayerOwnsCar(car.get(), false);
    Tone1();
}

void main_menu::PrevCar() {
    if (p <= 0) return;
    p = p - 1;
    place_car(p);
    if (car_info) car_info->text = GetCarHpText(car.get());
    CheckForPlayerOwnsCar(car.get(), false);
    Tone1();
}

void main_menu::SetCar(int target_car_index) {
    if (target_car_index < 0 || target_car_index >= static_cast<int>(cars.size())) return;
    p = target_car_index;
    place_car(p);
    if (car_info) car_info->text = GetCarHpText(car.get());
    CheckForPlayerOwnsCar(car.get(), true);
    Tone1();
}

void main_menu::BuyCar() {
    game::car* c = stand_car();
    if (!c) return;
    ProgressStore& progress = store();
    const std::string& name = car->name();
    if (progress.GetInt(name) == 1) {
        progress.SetInt("Car", p);
        Back();
        return;
    }
    // The level gate: the price tag is drawn disabled, and the badge names the level needed.
    if (progress.GetInt("Level") < c->min_lvl) return;
    const int cash = progress.GetInt("Cash");
    if (cash < price) {
        refuse_cash("car_price", price);
        return;
    }
    progress.SetInt("Cash", cash - price);
    progress.SetInt(name, 1);
    progress.SetInt("Car", p);
    ResetBank();
    Back();
}

void main_menu::Watch_Pay_Ad() {
    refuse_without_video("car_pay_ads_button");
    request_advert(AdvertRequest::PayCar);
    if (grants_at_once()) Pay_Ad_Watched();
}

void main_menu::Pay_Ad_Watched() {
    game::car* c = stand_car();
    if (!c) return;
    // A copy, so the name stays valid while RewardCar puts a car on the stand.
    const std::string name = car->name();
    const std::string key = name + "AdsWatched";
    const int watched = add_int(key, 1);
    Reset_Pay_Ads(car.get());
    // With total_ads 3, the first two adverts only move the label to "1/3" and "2/3"; the third
    // grants the car and leaves the screen.
    if (watched >= c->total_ads) {
        show(car_pay_ads_button, false);
        RewardCar(name);
        Back();
    }
}

// Marks the car as owned, selects it and puts it on the stand. An unknown name changes nothing.
// The price tag and buttons are not updated here; the callers follow with Back().
void main_menu::RewardCar(const std::string& car_name) {
    for (size_t i = 0; i < cars.size(); ++i) {
        if (cars[i].name != car_name) continue;
        store().SetInt(car_name, 1);
        store().SetInt("Car", static_cast<int>(i));
        place_car(static_cast<int>(i));
        if (car_info) car_info->text = GetCarHpText(car.get());
    }
}

}  // namespace game
