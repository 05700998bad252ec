/*
 * Plays a rewarded video as a countdown and reports its progress to one listener. A show request
 * either fails at once with a code or starts the countdown, which update advances each call until
 * it sends ended, rewarded and closed in that order. Availability changes are also sent from
 * update. Handlers may call back into the service, so state is settled before each event and the
 * listener is looked up again for the next one.
 */
#include "game/services/simulated_adverts.h"

#include "engine/core/log.h"
#include "game/services/secret_note.h"

namespace game {
namespace {
// Error codes of a failed show, in the style of a mediation SDK.
constexpr int kNotStarted = 508;
constexpr int kNoFill = 509;
constexpr int kPlaybackFailed = 510;
constexpr int kAlreadyShowing = 520;

const char* mode_name(AdvertMode mode) {
    switch (mode) {
        case AdvertMode::Ok:
            return "ok";
        case AdvertMode::Unavailable:
            return "unavailable";
        case AdvertMode::Fail:
            return "fail";
    }
    return "?";
}

// Tells a weak_ptr that never watched anything from one whose object is gone, since expired() is
// true for both. Two pointers that do not order before each other share an owner, so matching a
// default one means there is none.
bool is_empty(const std::weak_ptr<char>& token) {
    const std::weak_ptr<char> none;
    return !token.owner_before(none) && !none.owner_before(token);
}
}  // namespace

std::optional<AdvertMode> parse_advert_mode(const std::string& text) {
    if (text == "ok") return AdvertMode::Ok;
    if (text == "unavailable") return AdvertMode::Unavailable;
    if (text == "fail") return AdvertMode::Fail;
    return std::nullopt;
}

SimulatedAdvertService::SimulatedAdvertService(AdvertMode mode, float video_seconds)
    : mode_(mode), video_seconds_(video_seconds) {}

void SimulatedAdvertService::init(const std::string& app_key, const std::optional<std::string>&) {
    started_ = true;
    engine::log_line("adverts: simulated service started ", secret_note(app_key), ", mode ",
                     mode_name(mode_));
}

void SimulatedAdvertService::validate_integration() {
    engine::log_line("adverts: integration checked, simulated service");
}

void SimulatedAdvertService::set_consent(bool consent) {
    engine::log_line("adverts: consent ", consent ? "true" : "false");
}

void SimulatedAdvertService::set_listener(AdvertListener* listener, std::weak_ptr<char> alive) {
    listener_ = listener;
    // Tested before the move below, which empties alive.
    listener_guarded_ = !is_empty(alive);
    alive_ = std::move(alive);
    reported_available_ = false;  // a new listener hears the availability at the next update
}

AdvertListener* SimulatedAdvertService::live_listener() const {
    // A listener set without a token cannot be checked, so its owner must clear it before
    // destroying it.
    if (!listener_ || (listener_guarded_ && alive_.expired())) return nullptr;
    return listener_;
}

bool SimulatedAdvertService::is_rewarded_video_available() const {
    return started_ && mode_ != AdvertMode::Unavailable;
}

void SimulatedAdvertService::show_rewarded_video(const std::string& placement) {
    // Asked first because availability is also false before init; the other way round, this case
    // would report kNoFill.
    if (!started_) return fail_show(kNotStarted, "the advert service was not started");
    if (!is_rewarded_video_available()) return fail_show(kNoFill, "no rewarded video is available");
    if (showing_) return fail_show(kAlreadyShowing, "a rewarded video is already showing");
    // Fail mode still counts as available, so the failure shows only when a video is requested.
    if (mode_ == AdvertMode::Fail) return fail_show(kPlaybackFailed, "the simulated video failed to play");

    // Set before the events, so a handler that asks is_showing or showing_placement gets the new
    // video.
    showing_ = true;
    remaining_ = video_seconds_;
    placement_ = placement;
    if (auto* l = live_listener()) l->on_rewarded_video_opened();
    if (auto* l = live_listener()) l->on_rewarded_video_started();
}

void SimulatedAdvertService::fail_show(int code, const std::string& description) {
    if (auto* l = live_listener()) l->on_rewarded_video_show_failed({code, description});
}

void SimulatedAdvertService::on_application_pause(bool paused) {
    paused_ = paused;
}

void SimulatedAdvertService::update(float unscaled_dt) {
    // Only a change is sent: while nothing is available, a new listener hears nothing, because it
    // starts from false. This also runs during a pause, ahead of the countdown check.
    if (auto* l = live_listener(); l && is_rewarded_video_available() != reported_available_) {
        reported_available_ = !reported_available_;
        l->on_rewarded_video_availability_changed(reported_available_);
    }
    if (!showing_ || paused_) return;
    // A 5 second video updated in steps of 0.5 reaches 0 and ends on the tenth update.
    remaining_ -= unscaled_dt;
    if (remaining_ > 0) return;

    // Cleared before the events so a handler may ask for the next video at once.
    showing_ = false;
    remaining_ = 0;
    // Copied because a handler of the ended event may start another video, which overwrites
    // placement_.
    const AdvertPlacement watched{placement_};
    if (auto* l = live_listener()) l->on_rewarded_video_ended();
    if (auto* l = live_listener()) l->on_rewarded_video_rewarded(watched);
    if (auto* l = live_listener()) l->on_rewarded_video_closed();
}

}  // namespace game
