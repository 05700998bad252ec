#pragma once
// The phone stand-in for the advert service: a simulated rewarded video that covers the screen for a few
// seconds of unscaled time, then reports it watched and closed. The mode ("ok", "unavailable", "fail",
// from --ads) chooses the outcome.
#include <optional>
#include <string>

#include "game/services/advert_service.h"

namespace game {

enum class AdvertMode { Ok, Unavailable, Fail };

/// "ok", "unavailable" or "fail"; nullopt for anything else.
std::optional<AdvertMode> parse_advert_mode(const std::string& text);

class SimulatedAdvertService : public AdvertService {
  public:
    static constexpr float kVideoSeconds = 5.0f;

    explicit SimulatedAdvertService(AdvertMode mode = AdvertMode::Ok, float video_seconds = kVideoSeconds);

    void init(const std::string& app_key, const std::optional<std::string>& user_id = std::nullopt) override;
    void validate_integration() override;
    void set_consent(bool consent) override;
    void set_listener(AdvertListener* listener, std::weak_ptr<char> alive = {}) override;
    /// True once started, unless the mode is "unavailable".
    bool is_rewarded_video_available() const override;
    /// "ok": opened and started at once, then ended, rewarded and closed when the countdown runs out.
    /// "fail", not started, none available or a video already on screen: show failed at once.
    void show_rewarded_video(const std::string& placement) override;
    /// The countdown stands still while the application is paused.
    void on_application_pause(bool paused) override;
    void update(float unscaled_dt) override;
    bool is_showing() const override { return showing_; }
    float remaining_seconds() const override { return showing_ ? remaining_ : 0; }
    std::string showing_placement() const override { return showing_ ? placement_ : std::string(); }

    AdvertMode mode() const { return mode_; }

  private:
    AdvertListener* live_listener() const;
    void fail_show(int code, const std::string& description);

    AdvertMode mode_;
    float video_seconds_;
    bool started_ = false;
    bool paused_ = false;
    bool showing_ = false;
    float remaining_ = 0;
    std::string placement_;
    AdvertListener* listener_ = nullptr;
    bool listener_guarded_ = false;  // whether alive_ watches the listener
    std::weak_ptr<char> alive_;
    bool reported_available_ = false;  // availability the current listener last heard
};

}  // namespace game
