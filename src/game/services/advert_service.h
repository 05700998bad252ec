#pragma once
// The advert mediation service (rewarded video) as the advert dispatcher uses it: started with the
// platform's app key, asked whether a video is available and to show one for a placement; it reports
// back through a listener on the main thread.
#include <memory>
#include <optional>
#include <string>

namespace game {

/// The placement record of a watched video.
struct AdvertPlacement {
    std::string name;
};

/// Why a video could not be shown.
struct AdvertError {
    int code = 0;
    std::string description;
};

/// The rewarded-video events; each has an empty default so a listener takes only what it needs.
class AdvertListener {
  public:
    virtual ~AdvertListener() = default;
    virtual void on_rewarded_video_availability_changed(bool /*available*/) {}
    virtual void on_rewarded_video_opened() {}
    virtual void on_rewarded_video_started() {}
    virtual void on_rewarded_video_ended() {}
    /// The video was watched to the end; carries the placement it was shown for.
    virtual void on_rewarded_video_rewarded(const AdvertPlacement& /*placement*/) {}
    virtual void on_rewarded_video_closed() {}
    virtual void on_rewarded_video_show_failed(const AdvertError& /*error*/) {}
};

class AdvertService {
  public:
    virtual ~AdvertService() = default;

    /// Starts the service with the platform's app key (a build secret, never logged).
    virtual void init(const std::string& app_key,
                      const std::optional<std::string>& user_id = std::nullopt) = 0;
    /// The service's own integration check; nothing is returned.
    virtual void validate_integration() = 0;
    virtual void set_consent(bool consent) = 0;
    /// Sends the events to `listener` from now on (nullptr unsubscribes). When `alive` is given it is the
    /// listener's liveness token (engine::Object::liveness()): once it expires no event is delivered.
    virtual void set_listener(AdvertListener* listener, std::weak_ptr<char> alive = {}) = 0;
    virtual bool is_rewarded_video_available() const = 0;
    /// Plays a rewarded video for the placement; its events follow.
    virtual void show_rewarded_video(const std::string& placement) = 0;
    /// The application went into (true) or came back from (false) the background.
    virtual void on_application_pause(bool paused) = 0;

    /// Advances the service by one frame of unscaled seconds; the game calls it every frame.
    virtual void update(float /*unscaled_dt*/) {}
    /// Whether a video covers the screen (the overlay is drawn while this is true).
    virtual bool is_showing() const { return false; }
    /// Seconds left of the video on screen, 0 when none.
    virtual float remaining_seconds() const { return 0; }
    /// Placement of the video on screen, empty when none.
    virtual std::string showing_placement() const { return {}; }
};

/// Platforms where no advert service runs: never available, shows nothing, sends no events.
class NullAdvertService : public AdvertService {
  public:
    void init(const std::string& app_key, const std::optional<std::string>& user_id = std::nullopt) override;
    void validate_integration() override {}
    void set_consent(bool) override {}
    void set_listener(AdvertListener*, std::weak_ptr<char> = {}) override {}
    bool is_rewarded_video_available() const override { return false; }
    void show_rewarded_video(const std::string&) override {}
    void on_application_pause(bool) override {}
};

}  // namespace game
