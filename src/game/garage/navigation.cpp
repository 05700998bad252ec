// Screen switching: the back navigation, opening the roster and the engine screen, leaving a reward
// screen and opening the daily reward calendar.
#include "engine/core/game_object.h"
#include "game/car/car.h"
#include "game/garage/garage_support.h"
#include "game/garage/main_menu.h"

namespace game {

using garage::store;

namespace {

void show_parts(engine::GameObject* car_object, bool shown) {
    if (!car_object) return;
    if (engine::Transform* parts = car_object->transform().find("parts"))
        parts->game_object().set_active(shown);
}

engine::Color stored_color(const std::string& car_name, const char* channel_base) {
    const std::string base = car_name + channel_base;
    return {store().GetFloat(base + "R"), store().GetFloat(base + "G"), store().GetFloat(base + "B"), 1};
}

}  // namespace

// Each step tests the flags as they stand when it is reached; no step sets a flag a later step tests.
void main_menu::Back() {
    ProgressStore& progress = store();
    back_leaves_screens(progress);
    back_drops_previews(progress);
    back_leaves_selection_and_overlays();
    // 11.
    Tone1();
}

// Steps 1 to 4: the screens that go back to the menu (or, for the stages, to the engine screen).
void main_menu::back_leaves_screens(ProgressStore& progress) {
    // 1. Leaving the gearbox, roster, body kit, engine or race selection screen for the menu.
    if (SetupBool || GarageBool || BodyBool || EngineBool || RaceSelectBool) {
        show_parts(car.get(), false);
        if (GarageBool) {
            // Browsing without buying always ends with the selected car back on the stand.
            p = roster_index(progress.GetInt("Car"));
            place_car(p);
            if (game::car* c = stand_car()) set_price_text(c->price);
        }
        if (car_info) car_info->text = GetCarHpText(car.get());
        MenuBool = true;
        SetupBool = false;
        GarageBool = false;
        BodyBool = false;
        EngineBool = false;
        TuningType.clear();
    }
    // 2. The stage screen goes back to the engine screen, not to the menu.
    if (StagesMode) {
        price = 0;
        if (remove_stage_confirm) remove_stage_confirm->set_active(false);
        EngineBool = true;
        StagesMode = false;
    }
    // 3. Decals: previews that were not bought are dropped.
    if (DecalsMode) {
        MenuBool = true;
        DecalsMode = false;
        ResetDecals();
    }
    // 4. Race selection.
    if (RaceSelectBool) {
        RaceSelectBool = false;
        MenuBool = true;
    }
}

// Steps 5 to 7: screens whose previews give way to what is stored.
void main_menu::back_drops_previews(ProgressStore& progress) {
    // 5. Paint: an unsaved preview gives way to the stored colours.
    if (PaintMode) {
        MenuBool = true;
        PaintMode = false;
        if (game::car* c = stand_car()) {
            c->SetBodyColor(stored_color(car->name(), "BodyColor"));
            c->SetNeonColor(stored_color(car->name(), "NeonColor"));
        }
    }
    // 6. Local race lobby.
    if (LocalRaceMode) {
        MenuBool = true;
        LocalRaceMode = false;
    }
    // 6b. The time-trial list.
    if (TimeTrialMode) {
        MenuBool = true;
        TimeTrialMode = false;
    }
    // 7. Rims: a previewed rim gives way to the stored one.
    if (RimsMode) {
        if (game::car* c = stand_car()) c->LoadRims(progress.GetInt(car->name() + "Rims"));
        MenuBool = true;
        RimsMode = false;
    }
}

// Steps 8 to 10: part selection, the map screen and the calendar.
void main_menu::back_leaves_selection_and_overlays() {
    // 8. Part selection: refit the stored parts and return to the screen it was opened from.
    if (SelectMode) {
        if (game::car* c = stand_car()) c->ResetTuning();
        if (TuningType == "Body") {
            BodyBool = true;
            show_parts(car.get(), true);
        } else if (TuningType == "Engine") {
            EngineBool = true;
        } else if (TuningType == "Garage") {
            GarageBool = true;
        } else if (TuningType == "Setup") {
            SetupBool = true;
        }
        SelectMode = false;
        TuningPart.clear();
    }
    // 9. Map screen.
    if (MapMode) {
        MenuBool = true;
        MapMode = false;
    }
    // 10. Daily reward calendar: no claim from a closed calendar.
    if (daily_rewards_mode) {
        MenuBool = true;
        if (daily_reward* cal = calendar()) stop_calendar_claims(*cal);
        daily_rewards_mode = false;
    }
}

void main_menu::GoGarage() {
    store().DeleteKey("isGoingCarShop");
    if (ad_showing) return;
    p = roster_index(store().GetInt("Car"));
    MenuBool = false;
    GarageBool = true;
    CheckForPlayerOwnsCar(car.get(), false);
    Click1();
}

void main_menu::GoEngine() {
    if (store().HasKey("isGoingEngine")) store().DeleteKey("isGoingEngine");
    if (ad_showing) return;
    EngineBool = true;
    MenuBool = false;
    Click1();
}

void main_menu::rewardToMainMenu() {
    // The very first time, the player lands in the roster instead of the menu.
    const bool launched_before = store().HasKey("isGameLaunched");
    Back();
    if (!launched_before) {
        GoGarage();
        store().SetBool("isGameLaunched", true);
    }
}

// The calendar opens only where one exists; without it the menu stays as it is.
void main_menu::Show_Daily_Rewards() {
    daily_reward* cal = calendar();
    if (!cal) return;
    MenuBool = false;
    daily_rewards_mode = true;
    show_calendar(*cal);
}

void main_menu::Show_Daily_Rewards_Force() {
    Show_Daily_Rewards();
}

}  // namespace game
