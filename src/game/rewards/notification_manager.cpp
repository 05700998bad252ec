// Reminders through the phone's local notification service (Android only).
#include "game/rewards/notification_manager.h"

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "game/services/platform_traits.h"
#include "game/services/services.h"
#include "game/shell/store/plain_prefs.h"

namespace game {

bool reminders_sent_here() {
    return platform_traits().reminders;
}

void notification_manager::CustomNotification(std::chrono::seconds delay, const std::string& title,
                                              const std::string& subtitle,
                                              const std::optional<std::string>& identifier) {
    if (!reminders_sent_here()) return;
    // Clock::now() and delay.count() are both in seconds, so they add without conversion.
    const int id = services().notifications->schedule(title, subtitle, engine::Clock::now() + delay.count(),
                                                      kReminderChannel);
    // Overwrites an id already kept under this identifier without cancelling that reminder, so
    // call CancelBackgroundNotification first when re-arming.
    if (identifier) PlainPrefs::instance().SetInt(*identifier, id);
}

void notification_manager::CancelBackgroundNotification(const std::string& identifier) {
    PlainPrefs& prefs = PlainPrefs::instance();
    // Needs no platform check of its own, since CustomNotification stores an id on Android only.
    if (prefs.HasKey(identifier)) services().notifications->cancel(prefs.GetInt(identifier));
}

void notification_manager::start() {
    if (!reminders_sent_here() || titles.empty()) return;
    const int pick = engine::Random::range(0, static_cast<int>(titles.size()));
    const size_t at = static_cast<size_t>(pick);
    // A title without a partner goes out with an empty body: with three titles and two subtitles,
    // pick 2 has no text.
    const std::string text = at < subtitles.size() ? subtitles[at] : std::string();
    // The returned id is dropped, so CancelBackgroundNotification cannot reach this reminder.
    services().notifications->schedule(titles[at], text, engine::Clock::now() + 24 * 3600, kReminderChannel);
}

}  // namespace game
