// The garage's ties to the advert dispatcher and the daily reward calendar: the dispatcher is found by
// its type and handed the garage's grants; the calendar is handed what the garage does for it.
#include "engine/core/engine.h"
#include "game/ads/ad_manager.h"
#include "game/garage/main_menu.h"
#include "game/garage/refusal_note.h"
#include "game/rewards/daily_reward.h"

namespace game {

void main_menu::find_ads_manager() {
    auto* ads = engine::find_object_of_type<ad_manager>();
    if (!ads) return;
    ads_manager = ads;
    ads->hand_garage_grants(*this, {.cash = [this] { Watch_Video_Ad_Reward(); },
                                    .xp = [this] { Watch_Video_Ad_Reward_XP(); },
                                    .pending_part = [this] { Pending_Part_Installed(); },
                                    .pay_for_car = [this] { Pay_Ad_Watched(); },
                                    .cash_prize = [this] { return video_ad_prize; }});
}

void main_menu::host_calendar(daily_reward& calendar) {
    const engine::Ref<main_menu> menu = this;
    calendar.open_screen = [menu] {
        if (menu) menu->Show_Daily_Rewards();
    };
    calendar.give_car = [menu](const std::string& car_name) {
        if (!menu) return;
        menu->RewardCar(car_name);
        menu->Back();
    };
    calendar.show_bank = [menu] {
        if (menu) menu->ResetBank();
    };
    calendar.refuse = [menu](const std::string& control, const std::string& reason) {
        if (menu) menu->refuse(control, refusal_text(reason));
    };
}

void main_menu::request_advert(AdvertRequest which) {
    if (!ads_manager) return;  // no dispatcher, nothing asked
    switch (which) {
        case AdvertRequest::GarageCash:
            ads_manager->rewardGarage();
            break;
        case AdvertRequest::GarageXP:
            ads_manager->rewardGarageXP();
            break;
        case AdvertRequest::PayCar:
            ads_manager->rewardPayCar();
            break;
    }
}

daily_reward* main_menu::calendar() const {
    return engine::find_object_of_type<daily_reward>();
}

void main_menu::show_calendar(daily_reward& calendar) {
    calendar.Show();
    if (daily_rewards_menu) daily_rewards_menu->set_active(true);  // at once, as Back hides it
}

void main_menu::stop_calendar_claims(daily_reward& calendar) {
    calendar.canClaim = false;
    // Gone at once rather than at the next panel sync, so the menu under it takes the very next tap.
    if (daily_rewards_menu) daily_rewards_menu->set_active(false);
}

}  // namespace game
