// What the garage's later screens fill in. Each hook is called from its place in the controller
// (start-up, fixed step, Back, the watch-video and pay-by-adverts buttons) and does nothing until its
// screen lands:
//   Check_Pending_Stage, pending_install_step   engine stages (timed installs and their countdown)
//   body_part_touch_step                         body kit (picking a part by touch)
//   ResetDecals, decal_touch_step                decals (previews and touch editing)
//   find_ads_manager, request_advert             the advert dispatcher: found by its type at creation,
//                                                asked for rewardGarage, rewardGarageXP, rewardPayCar
//   calendar, show_calendar, stop_calendar_claims  the daily reward calendar: found by its type, its
//                                                Show and its canClaim flag
#include "game/garage/main_menu.h"

namespace game {

void main_menu::Check_Pending_Stage() {}
void main_menu::pending_install_step() {}
void main_menu::body_part_touch_step() {}
void main_menu::ResetDecals() {}
void main_menu::decal_touch_step() {}

// No scene holds an advert dispatcher yet, so nothing is found and nothing is asked; on the
// development hosts the asking operations grant at once themselves.
void main_menu::find_ads_manager() {}
void main_menu::request_advert(AdvertRequest) {}

daily_reward* main_menu::calendar() const {
    return nullptr;
}
void main_menu::show_calendar(daily_reward&) {}
void main_menu::stop_calendar_claims(daily_reward&) {}

}  // namespace game
