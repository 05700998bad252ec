// The finish and the results screen: the finish check, the after-finish fades, the results paid once,
// the popups, the double reward and leaving for the garage.
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/ui/button.h"
#include "game/ads/ad_manager.h"
#include "game/car/car.h"
#include "game/look/bank_format.h"
#include "game/race/cam1.h"
#include "game/race/race_hud.h"
#include "game/race/race_hud_support.h"
#include "game/race/race_mode.h"
#include "game/services/platform_traits.h"
#include "game/services/services.h"
#include "game/shell/boot/car_list.h"
#include "game/shell/boot/game_manager.h"
#include "game/shell/boot/roster_constants.h"
#include "game/shell/localization/run_time_text.h"

namespace game {
namespace {

using race_hud_support::add_int;
using race_hud_support::set_shown;
using race_hud_support::store;

// At this level a win stops raising Level, and pay_win holds Exp at 500 * 50 = 25000.
constexpr int kLevelCap = 50;
// The Exp needed grows with the level: level 3 moves up at 3 * 500 = 1500. The same factor sizes
// the level-up bonus.
constexpr int kExpPerLevel = 500;

// Asks the advert dispatcher for the "DOUBLEX_X2" video; it pays the double the race hands it.
bool request_double_reward_advert(race_hud& hud) {
    auto* ads = engine::find_object_of_type<ad_manager>();
    if (!ads) return false;
    // The callback goes over before the video is requested, so the dispatcher already holds it
    // when the request starts.
    hud.hand_double_to_dispatcher();
    ads->rewardDoubleRace();
    return true;
}

// Moves the four channels separately at one rate, alpha included, so a target that differs only in
// alpha leaves the colour itself alone.
engine::Color fade_toward(engine::Color c, engine::Color target, float rate) {
    return {engine::move_toward_rate(c.r, target.r, rate), engine::move_toward_rate(c.g, target.g, rate),
            engine::move_toward_rate(c.b, target.b, rate), engine::move_toward_rate(c.a, target.a, rate)};
}

}  // namespace

// The lambda captures this, so it may run only while this race_hud exists. It may run more than
// once, because DoubleRewardGot pays a single time.
void race_hud::hand_double_to_dispatcher() {
    if (auto* ads = engine::find_object_of_type<ad_manager>())
        ads->hand_race_double(*this, [this] { DoubleRewardGot(); });
}

// Decides the race on the first step past the mark and puts both cars on the brakes. Call it only
// until Finish is set: a later call would compare the positions again, could change Win and would
// relight the flash that after_finish fades.
void race_hud::finish_check(game::car& player) {
    // The lower-case finish is the scene reference, the capitalised Finish the flag set below. A
    // race without an opponent can end only in a time trial.
    if (!finish || !car || (!bot && !time_trial)) return;
    const float x = car->transform().position().x;
    if (x <= finish_mark()) return;
    // Without a bot this gives false; in a time trial trial_results sets Win later from the
    // ghost's time.
    Win = bot && bot->transform().position().x < x;  // side by side is a loss
    if (LightFX) LightFX->color = {1, 1, 1, 1};
    Finish = true;
    player.Brake = true;
    player.Gas = false;
    if (auto* rival = bot ? bot->get_component<game::car>() : nullptr) {
        rival->Brake = true;
        rival->Gas = false;
    }
}

void race_hud::after_finish() {
    if (shift_up_now) shift_up_now->alpha = engine::move_toward_rate(shift_up_now->alpha, 0, 0.2f);
    if (LightFX) LightFX->color = fade_toward(LightFX->color, {1, 1, 1, 0}, 0.15f);  // the white flash fades
    if (Rewarded) return;
    results();
    // The world behind the panel stops scrolling, so the screen redraws only what still moves.
    if (cam1* camera = engine::find_object_of_type<cam1>()) camera->hold();
}

void race_hud::results() {
    if (time_trial) {
        trial_results();
        return;
    }
    add_int("RaceCount", 1);
    set_shown(FinishTab, true);
    offer_advert_car(store().GetInt("RaceCount"));

    const std::string race_name = "RACE_" + std::to_string(race_count);
    if (Win) {
        advance_ladder();
        if (services().analytics)
            services().analytics->progression_complete(race_name, store().GetInt("Prize"));
        start_routine(ShowNextRaceButton());
        show_double_reward_button(true, 1);
        pay_win();
    } else {
        if (services().analytics) services().analytics->progression_fail(race_name, 0);
        set_dialog_text("Dialog/state", "YOU LOSE.");
        set_dialog_text("Dialog/prize", "0$");
        set_dialog_text("Dialog/exp", "+ 0 exp.");
        ManagePopup(upgradePopup.get(), true);
    }
    set_dialog_text("Dialog/time",
                    run_time_text("Total Time: # sec", {race_hud_support::three_decimals(timer)}));
    read_results();
    Rewarded = true;
}

// Offers the advert car first when the race count is a multiple of 3, then, once CarPopupHasShown
// is set, at multiples of ShowCarPopupEach. Nothing is offered after 100 watched adverts or when
// the car's own key holds 1.
void race_hud::offer_advert_car(int races) {
    if (store().GetInt("Silvia S15 VertexAdsWatched") > 99) return;
    CarList* list = CarList::Instance();
    // The roster needs at least kAdCarIndex + 1 entries before carList may be indexed below.
    if (!list || static_cast<int>(list->carList.size()) <= kAdCarIndex) {
        engine::log_line("no advert car at roster index ", kAdCarIndex, "; no car popup");
        return;
    }
    const std::string& name = list->carList[kAdCarIndex].name;
    const int owned = store().GetInt(name);
    if (owned == 1) return;
    engine::log_line(name, " ", owned);
    GameManager* flags = GameManager::Instance();
    // Without a GameManager there is nowhere to record the first showing, so the multiple-of-3
    // rule goes on applying.
    if (flags && flags->CarPopupHasShown) {
        if (races % ShowCarPopupEach == 0) {
            ManagePopup(carPopup.get(), true);
            engine::log_line("for 3 races car shown, showing for each 10 races");
        }
    } else if (races > 0 && races % 3 == 0) {
        ManagePopup(carPopup.get(), true);
        if (flags) flags->CarPopupHasShown = true;
    }
}

void race_hud::pay_win() {
    const int prize = store().GetInt("Prize");
    const int level = store().GetInt("Level");
    const float exp_gain = 1.15f * static_cast<float>(prize);  // single precision, as stored
    set_dialog_text("Dialog/state", "YOU WIN!");
    set_dialog_text("Dialog/prize", "+" + cash_text(prize));
    set_dialog_text("Dialog/exp", run_time_text("+# exp.", {std::to_string(std::lround(exp_gain))}));
    add_int("Cash", prize);
    race_paid = prize;
    add_int("Exp", static_cast<int64_t>(exp_gain));  // truncated toward zero

    if (store().GetInt("Exp") < static_cast<int64_t>(kExpPerLevel) * level) return;
    if (level < kLevelCap) {
        // One level per race at most; the surplus experience is dropped.
        const int new_level = level + 1;
        store().SetInt("Level", new_level);
        store().SetInt("Exp", 0);
        const int64_t bonus = static_cast<int64_t>(prize) + static_cast<int64_t>(kExpPerLevel) * new_level;
        set_dialog_text("Dialog/prize", "+" + cash_text(bonus));
        set_dialog_text("Dialog/exp", run_time_text("# level!", {std::to_string(new_level)}));
        add_int("Cash", bonus);
        race_paid += bonus;
    } else {
        store().SetInt("Exp", kExpPerLevel * kLevelCap);
    }
}

void race_hud::set_dialog_text(const char* path, const std::string& text) {
    if (!FinishTab) return;
    engine::Transform* child = FinishTab->transform().find(path);
    auto* label = child ? child->game_object().get_component<engine::Text>() : nullptr;
    if (label) label->text = run_time_text(text);
}

// Sets the state on both the Button and the CanvasGroup, and either may be absent. The object is
// activated last, already in its new look.
void race_hud::show_double_reward_button(bool interactable, float alpha) {
    if (!double_reward_button) return;
    if (auto* button = double_reward_button->get_component<engine::Button>())
        button->interactable = interactable;
    if (auto* group = double_reward_button->get_component<engine::CanvasGroup>()) {
        group->interactable = interactable;
        group->alpha = alpha;
    }
    set_shown(double_reward_button, true);
}

// ---- popups ----

void race_hud::ManagePopup(engine::GameObject* popup, bool showUpgrade) {
    // Serves both the upgrade and the car popup; showUpgrade simply means open. While a popup is
    // open the results dialog is dimmed and takes no input.
    auto* window = dialogWindow ? dialogWindow->get_component<engine::CanvasGroup>() : nullptr;
    if (showUpgrade) {
        if (window) {
            window->interactable = false;
            window->alpha = 0.5f;
        }
        // The hide is delayed because results() can open the car popup before it shows the double
        // reward button. An immediate hide would be undone by that later call.
        start_routine(SetButtonInactive(double_reward_button, 0.05f));
        if (popup) popup->set_active(true);
        return;
    }
    if (window) {
        window->interactable = true;
        window->alpha = 1;
    }
    // The button returns only after a win whose double is still unpaid, so closing a popup after a
    // loss does not bring it up.
    if (Win && !double_reward_paid) set_shown(double_reward_button, true);
    if (popup) popup->set_active(false);
}

engine::Routine race_hud::SetButtonInactive(engine::Ref<engine::GameObject> button, float timeToWait) {
    co_await engine::wait_seconds(timeToWait);
    set_shown(button, false);
}

void race_hud::OnYesButtonClicked() {
    store().SetBool("isGoingEngine", true);
    engine::Engine::get().scenes().load_scene("garage");
}

void race_hud::OnNoButtonClicked() {
    ManagePopup(upgradePopup.get(), false);
}

void race_hud::OnYesCarButtonClicked() {
    store().SetBool("isGoingCarShop", true);
    engine::Engine::get().scenes().load_scene("garage");
}

void race_hud::OnNoCarButtonClicked() {
    ManagePopup(carPopup.get(), false);
}

// ---- double reward and leaving ----

void race_hud::DoubleReward() {
    if (request_double_reward_advert(*this)) show_double_reward_button(false, 0.5f);
    if (platform_traits().rewarded_video == RewardedVideo::GrantedAtOnce) DoubleRewardGot();
}

void race_hud::DoubleRewardGot() {
    if (!Rewarded || !Win || double_reward_paid) {
        engine::log_line("double reward ignored: ", double_reward_paid ? "already paid" : "no race won");
        return;
    }
    double_reward_paid = true;
    // The prize is paid once more; the label then shows everything the race paid, a level-up's cash
    // included, and says it was doubled, so the number never drops while the bank rises.
    const int prize = store().GetInt("Prize");
    add_int("Cash", prize);
    race_paid += prize;
    set_dialog_text("Dialog/prize", run_time_text("+# DOUBLED", {cash_text(race_paid)}));
    set_shown(double_reward_button, false);
}

void race_hud::BackToGarage() {
    // The choice outlives the scene, so it is cleared here or the next race could still start as a
    // time trial.
    race_mode::set_time_trial(false);
    engine::Engine::get().scenes().load_scene("garage");
}

}  // namespace game
