/*
 * Builds the set of services for a platform and holds the one set the process uses. services()
 * makes a default set on first use unless install_services has already supplied one, and
 * update_services passes frame time on to the adverts. Installing a set destroys the old service
 * objects, so raw pointers taken from its entries must not be kept across it.
 */
#include "game/services/services.h"

#include <optional>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "game/services/advert_rule.h"
#include "game/services/browser_haptics.h"
#include "game/services/recorded_notifications.h"
#include "game/services/simulated_adverts.h"

namespace game {
namespace {
constexpr int kAndroid = static_cast<int>(engine::PlatformCode::Android);
constexpr int kWeb = static_cast<int>(engine::PlatformCode::Web);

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

Services make_services(int platform, const std::string& ads_mode) {
    Services s;
    s.analytics = std::make_unique<LoggedAnalytics>();
    s.push = std::make_unique<LoggedPushService>();
    s.attribution = std::make_unique<LoggedAttribution>();
    s.social = std::make_unique<LoggedSocialSdk>();
    if (platform == kWeb)
        s.haptics = std::make_unique<BrowserHaptics>();
    else
        s.haptics = std::make_unique<LoggedHaptics>();
    // Reminders only on Android: a browser shows a notification only while the page is alive, and
    // reminders are for when the game is closed, so the web build sends none.
    if (platform == kAndroid)
        s.notifications = std::make_unique<RecordedNotifications>();
    else
        s.notifications = std::make_unique<NoLocalNotifications>();
    if (runs_simulated_adverts(platform))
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
