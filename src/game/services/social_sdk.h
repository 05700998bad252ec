#pragma once
// The social-network SDK: initialised at boot, then told that the app was activated.
#include <functional>

namespace game {

class SocialSdk {
  public:
    virtual ~SocialSdk() = default;
    virtual bool is_initialized() const = 0;
    /// `on_init_complete` runs once initialisation has ended (is_initialized() tells how);
    /// `on_hide_game(shown)` runs when the SDK's own screens cover (false) or uncover (true) the game.
    virtual void initialize(std::function<void()> on_init_complete,
                            std::function<void(bool shown)> on_hide_game) = 0;
    virtual void activate_app() = 0;
};

/// Stand-in: one log line per call; initialisation completes at once, successfully unless told otherwise.
class LoggedSocialSdk : public SocialSdk {
  public:
    explicit LoggedSocialSdk(bool init_succeeds = true) : init_succeeds_(init_succeeds) {}
    bool is_initialized() const override { return initialized_; }
    void initialize(std::function<void()> on_init_complete,
                    std::function<void(bool shown)> on_hide_game) override;
    void activate_app() override;
    /// Plays the SDK covering (false) or uncovering (true) the game.
    void hide_game(bool shown);

  private:
    bool init_succeeds_;
    bool initialized_ = false;
    std::function<void(bool)> on_hide_game_;
};

}  // namespace game
