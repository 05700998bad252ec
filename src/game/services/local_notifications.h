#pragma once
// The phone's local notification service: reminders scheduled for a wall-clock time, cancelled by the id
// the service returned for them.
#include <cstdint>
#include <string>
#include <vector>

namespace game {

/// Every reminder of the game goes to this channel.
inline constexpr const char* kReminderChannel = "1";

struct ScheduledNotification {
    int id = 0;
    std::string title;
    std::string text;
    int64_t fire_time = 0;  ///< naive local seconds (engine::Clock)
    std::string channel;
};

class LocalNotifications {
  public:
    virtual ~LocalNotifications() = default;
    /// Schedules `title` and `text` to show at `fire_time` (naive local seconds) on `channel`; returns the
    /// service's id for it, 0 when nothing was scheduled.
    virtual int schedule(const std::string& title, const std::string& text, int64_t fire_time,
                         const std::string& channel) = 0;
    /// The reminder no longer fires; unknown or already fired ids are ignored.
    virtual void cancel(int id) = 0;
    /// Reminders still to fire (fire time after engine::Clock::now()), in the order they were scheduled.
    virtual std::vector<ScheduledNotification> pending() = 0;
};

/// Platforms without the service (iOS, desktop): nothing is sent, nothing is pending.
class NoLocalNotifications : public LocalNotifications {
  public:
    int schedule(const std::string& title, const std::string& text, int64_t fire_time,
                 const std::string& channel) override;
    void cancel(int) override {}
    std::vector<ScheduledNotification> pending() override { return {}; }
};

}  // namespace game
