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

// Check_Pending_Stage, pending_install_step: engine_stages_screen.cpp.
// body_part_touch_step: body_kit.cpp; ResetDecals, decal_touch_step: decals.cpp.

// find_ads_manager, request_advert, calendar, show_calendar, stop_calendar_claims: rewards_hooks.cpp.

}  // namespace game
