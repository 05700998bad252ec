#pragma once
// The outside services of one run, made once at boot for the platform code and reached process-wide
// through game::services(). Tests replace single entries ("services().analytics = ...").
#include <memory>
#include <string>

#include "engine/platform/application.h"
#include "game/services/advert_service.h"
#include "game/services/analytics_service.h"
#include "game/services/haptics.h"
#include "game/services/install_attribution.h"
#include "game/services/local_notifications.h"
#include "game/services/push_service.h"
#include "game/services/social_sdk.h"

namespace game {

struct Services {
    std::unique_ptr<AnalyticsService> analytics;
    std::unique_ptr<PushService> push;
    std::unique_ptr<InstallAttribution> attribution;
    std::unique_ptr<SocialSdk> social;
    std::unique_ptr<Haptics> haptics;
    std::unique_ptr<LocalNotifications> notifications;
    std::unique_ptr<AdvertService> adverts;
};

/// The stand-ins for a platform, as its row of platform_traits.h says: adverts are simulated where its
/// rewarded videos are, in `ads_mode` ("ok", "unavailable", "fail"; empty or unknown means "ok"), and
/// absent elsewhere; reminders are recorded in the data folder where it sends them; haptics reach the
/// browser's vibration where it vibrates through the browser. Every entry is set.
Services make_services(engine::PlatformCode platform, const std::string& ads_mode);

/// The running services. Made for engine::Application::platform() with adverts "ok" on first use when
/// boot has not installed any.
Services& services();
/// Replaces every service (boot, tests).
void install_services(Services replacement);
/// Advances the services that keep time (the simulated video); the game calls it once per frame with
/// the frame's unscaled seconds.
void update_services(float unscaled_dt);

}  // namespace game
