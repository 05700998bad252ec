#pragma once
// notification_manager: the game's side of the phone's local reminders. Reminders go out on Android
// only (every other platform sends nothing); a reminder with an identifier keeps the service's id in
// PlainPrefs under that identifier so the next arming can cancel it. At its start it sends one
// reminder, a pair picked at random from `titles` and `subtitles`, for 24 hours later.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace game {

class notification_manager : public engine::Component {
  public:
    std::vector<std::string> titles;     ///< start reminder titles (scene content)
    std::vector<std::string> subtitles;  ///< their body texts, paired by index

    /// Asks the service to show `title` and `subtitle` at now + `delay` on channel "1" (Android only);
    /// with an `identifier`, the returned id is stored in PlainPrefs under it.
    void CustomNotification(std::chrono::seconds delay, const std::string& title, const std::string& subtitle,
                            const std::optional<std::string>& identifier = std::nullopt);
    /// Cancels the reminder whose id is stored under `identifier`, if any; the key itself stays.
    void CancelBackgroundNotification(const std::string& identifier);

    void start() override;
};

/// Whether reminders are sent on this platform (Android).
bool reminders_sent_here();

}  // namespace game
