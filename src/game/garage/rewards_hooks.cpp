// The garage's ties to the advert dispatcher and the daily reward calendar, both found by their type.
#include "engine/core/engine.h"
#include "game/ads/ad_manager.h"
#include "game/garage/main_menu.h"
#include "game/rewards/daily_reward.h"

namespace game {

void main_menu::find_ads_manager() {
    if (auto* ads = engine::find_object_of_type<ad_manager>()) ads_manager = ads;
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
