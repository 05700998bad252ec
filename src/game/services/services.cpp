#include "game/services/services.h"

#include <optional>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "game/services/browser_haptics.h"
#include "game/services/platform_traits.h"
#include "game/services/recorded_notifications.h"
#include "game/services/simulated_adverts.h"

namespace game {
namespace {
// A function-local static is built at the first call, so use does not depend on the order in which
// globals of different files are initialised.
std::optional<Services>& current() {
    static std::optional<Services> s;
    return s;
}

// Empty text means ok without a log line; only unrecognised text is logged.
AdvertMode advert_mode(const std::string& text) {
    if (text.empty()) return AdvertMode::Ok;
    if (auto mode = parse_advert_mode(text)) return *mode;
    engine::log_line("services: unknown advert mode \"", text, "\", using ok");
    return AdvertMode::Ok;
}
}  // namespace

Services make_services(engine::PlatformCode platform, const std::string& ads_mode) {
    const PlatformTraits& traits = platform_traits(platform);
    Services s;
    s.analytics = std::make_unique<LoggedAnalytics>();
    s.push = std::make_unique<LoggedPushService>();
    s.attribution = std::make_unique<LoggedAttribution>();
    s.social = std::make_unique<LoggedSocialSdk>();
    if (traits.browser_haptics)
        s.haptics = std::make_unique<BrowserHaptics>();
    else
        s.haptics = std::make_unique<LoggedHaptics>();
    if (traits.reminders)
        s.notifications = std::make_unique<RecordedNotifications>();
    else
        s.notifications = std::make_unique<NoLocalNotifications>();
    if (traits.rewarded_video == RewardedVideo::Simulated)
        s.adverts = std::make_unique<SimulatedAdvertService>(advert_mode(ads_mode));
    else
        s.adverts = std::make_unique<NullAdvertService>();
    return s;
}

Services& services() {
    auto& s = current();
    if (!s) s = make_services(engine::Application::platform(), "ok");
    return *s;
}

void install_services(Services replacement) {
    current() = std::move(replacement);
}

void update_services(float unscaled_dt) {
    // An entry can be replaced with null from outside, hence the check.
    if (auto& adverts = services().adverts) adverts->update(unscaled_dt);
}

}  // namespace game
