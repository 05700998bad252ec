// The come-back series, armed again at every garage start so that it counts from the latest visit.
#include <array>
#include <chrono>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/rewards/daily_reward.h"
#include "game/rewards/notification_manager.h"

namespace game {
namespace {

// Identifier and hours ahead, matched by position with the titles and the texts.
constexpr std::array<std::pair<const char*, int>, 9> kSeries = {{{"day_1", 24},
                                                                 {"day_2", 48},
                                                                 {"day_3", 72},
                                                                 {"day_4", 96},
                                                                 {"day_5", 120},
                                                                 {"day_6", 144},
                                                                 {"day_7", 168},
                                                                 {"day_15", 360},
                                                                 {"day_30", 720}}};

}  // namespace

// One title for each entry of kSeries, in the same order: index 6, "There are 7 days without
// fun!", goes with "day_7" at 168 hours. The scheduling loop runs to the size of kSeries and
// indexes this list unchecked, so a shorter list would be read past its end.
std::vector<std::string> daily_reward::GetNotificationTitles() const {
    return {"New competitors are waiting for you!",
            "Join our new race!",
            "Tap to see our updates!",
            "Who's the boss here?",
            "Any update there?",
            "Are you a risky person?",
            "There are 7 days without fun!",
            "Let's start all over again!",
            "30 days off passed"};
}

// Nine texts again, matched by position with kSeries and the titles. Two of them are split over
// two source lines and joined by the compiler; a comma between the halves would make two entries
// and move each later text one reminder on.
std::vector<std::string> daily_reward::GetNotificationSubtitles() const {
    return {"Time's running out! You have new competitors in town!",
            "We have new challenges, so show up your skills.",
            "You lose a lot of challenges. You don't want to have fun?",
            // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one subtitle over two lines
            "It's so sad for other users to play, because you were their best competitor. Tap and show "
            "yourself again.",
            "Increase your winnings and continue your evolution. Ready?",
            "Then accept our challenge and tap to join now new emotions.",
            "Ready to return for an adventure?",
            "It's been a while since you've had a real drifting. Join us now to remember what it's like to "
            "be in control of the route.",
            "Much has changed since then and it may shock you. Do you want to try? Then tap to see it!"};
}

// Walks kSeries and arms one reminder per entry, each delay counted from this call. A visit today
// puts "day_1" 24 hours from now and "day_30" 720 hours from now. Without a notification_manager
// in the scene nothing is armed.
void daily_reward::ScheduleDailyNotifications() {
    auto* reminders = engine::find_object_of_type<notification_manager>();
    if (!reminders) return;
    const std::vector<std::string> titles = GetNotificationTitles();
    const std::vector<std::string> texts = GetNotificationSubtitles();
    for (size_t i = 0; i < kSeries.size(); ++i) {
        const auto [identifier, hours] = kSeries[i];
        // The cancel has to come before the new reminder, since both use the same identifier; in
        // the other order it would be aimed at the reminder just armed.
        reminders->CancelBackgroundNotification(identifier);
        reminders->CustomNotification(std::chrono::hours(hours), titles[i], texts[i],
                                      std::string(identifier));
        engine::log_line(hours, " ", titles[i], " ", texts[i], " ", identifier);
    }
}

}  // namespace game
