#pragma once
// The Android stand-in for the local notification service: every scheduled reminder is recorded in
// notifications.json in the data folder and removed from it when cancelled or once it has fired.
#include <string>
#include <vector>

#include "game/services/local_notifications.h"

namespace game {

class RecordedNotifications : public LocalNotifications {
  public:
    static constexpr const char* kFileName = "notifications.json";

    /// `folder` holds notifications.json; empty means the data folder (engine::Application), looked up at
    /// first use so boot can set it after the services are made.
    explicit RecordedNotifications(std::string folder = {});

    int schedule(const std::string& title, const std::string& text, int64_t fire_time,
                 const std::string& channel) override;
    void cancel(int id) override;
    std::vector<ScheduledNotification> pending() override;

    /// Path of the record file (resolves the folder).
    std::string file_path();

  private:
    void ensure_loaded();
    void load();
    /// Forgets reminders whose time has come: the phone has shown them.
    bool drop_fired();
    void save();
    /// Logs a failed write once until a write succeeds again.
    void report_write_problem(const std::string& line);

    std::string folder_;
    bool loaded_ = false;
    int next_id_ = 1;
    bool write_problem_reported_ = false;
    std::vector<ScheduledNotification> entries_;
};

}  // namespace game
