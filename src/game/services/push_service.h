#pragma once
// The push notification service: started at boot with the build's app id, then asked for the player's
// permission.
#include <functional>
#include <string>

namespace game {

/// How a push that arrives while the game is in front is shown.
enum class PushInFocusDisplay { None, InAppAlert, Notification };

struct PushSettings {
    bool auto_prompt = false;         ///< ask for permission by itself at start
    bool in_app_launch_urls = false;  ///< open a push's launch link inside the game
    PushInFocusDisplay in_focus_display = PushInFocusDisplay::Notification;
};

/// What a player opened: the push's title and body.
struct PushOpened {
    std::string title;
    std::string body;
};

class PushService {
  public:
    virtual ~PushService() = default;
    /// `on_opened` runs on the main thread when the player opens a push.
    virtual void start(const std::string& app_id, std::function<void(const PushOpened&)> on_opened,
                       const PushSettings& settings) = 0;
    /// Asks the player to allow pushes; `on_answer` receives the answer on the main thread.
    virtual void prompt_for_permission(std::function<void(bool accepted)> on_answer) = 0;
};

/// Stand-in: logs each call (never the app id) and answers the permission prompt at once.
class LoggedPushService : public PushService {
  public:
    explicit LoggedPushService(bool permission_answer = true) : permission_answer_(permission_answer) {}
    void start(const std::string& app_id, std::function<void(const PushOpened&)> on_opened,
               const PushSettings& settings) override;
    void prompt_for_permission(std::function<void(bool accepted)> on_answer) override;

  private:
    bool permission_answer_;
    std::function<void(const PushOpened&)> on_opened_;
};

}  // namespace game
