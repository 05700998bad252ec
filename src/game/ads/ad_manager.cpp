// The dispatcher's start-up, requests, the service's events and the completion.
#include "game/ads/ad_manager.h"

#include <array>
#include <string_view>

#include "engine/audio/audio_listener.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "game/services/platform_traits.h"
#include "game/services/services.h"
#include "game/shell/boot/build_settings.h"
#include "game/shell/store/plain_prefs.h"

namespace game {
namespace {

const char* bool_text(bool b) {
    return b ? "True" : "False";
}

// The pointer is dereferenced unchecked, so the service has to be in place before any caller runs.
AdvertService& adverts() {
    return *services().adverts;
}

}  // namespace

// The key is read on every call, so a changed setting takes effect with the next line. Only the
// value 0 prints.
template <typename... Args>
void ad_manager::diagnostic(const Args&... args) const {
    if (PlainPrefs::instance().GetInt("prints") == 0) engine::log_line(args...);
}

void ad_manager::awake() {
    if (!platform_traits().starts_advert_service) return;  // requests still reach it
    adverts().init(build_settings().ads_app_key(engine::Application::platform()));
    adverts().validate_integration();
    adverts().set_consent(true);
}

void ad_manager::on_enable() {
    // Enabling can happen repeatedly; the flag keeps a subscribed dispatcher from starting another
    // wait.
    if (!subscribed_) start_routine(subscribe_later());
}

engine::Routine ad_manager::subscribe_later() {
    co_await engine::wait_seconds(1);
    // Checked again because a second enabling during the one-second wait can start a second
    // routine; the later one ends here.
    if (subscribed_) co_return;
    subscribed_ = true;
    adverts().set_listener(this, liveness());
}

// ---- requests ----

bool ad_manager::video_available() const {
    return adverts().is_rewarded_video_available();
}

void ad_manager::rewardGarage() {
    // Cash and experience exclude each other, so the latest of the two requests wins. Other
    // pending flags are left alone, and Response pays each flag that is set.
    cash_rewarding = true;
    xp_rewarding = false;
    RewardAd(false, "MAIN_MENU_COIN");
}

void ad_manager::rewardGarageXP() {
    xp_rewarding = true;
    cash_rewarding = false;
    RewardAd(false, "MAIN_MENU_XP");
}

void ad_manager::rewardDouble() {
    daily_rewarding = true;
    RewardAd(false, "DAILY_REWARD_DOUBLE");
}

void ad_manager::pendingPartAd() {
    pending_part = true;
    RewardAd(false, "PENDING_PART");
}

void ad_manager::rewardPayCar() {
    pay_for_car = true;
    RewardAd(false, "PAY_FOR_CAR");
}

void ad_manager::rewardDoubleRace() {
    // Sets no flag: Response calls the race's grant on every completion it handles.
    RewardAd(false, "DOUBLEX_X2");
}

void ad_manager::rewardMissedDays() {
    RewardAd(false, "MISSED_DAY");
}

void ad_manager::rewardStoryDouble() {
    if (platform_traits().rewarded_video != RewardedVideo::GrantedAtOnce)
        RewardAd(false, "END_STORY_LEVEL_DOUBLE");
}

void ad_manager::hand_garage_grants(engine::Component& garage, GarageAdvertGrants grants) {
    garage_cash_.hand(garage, std::move(grants.cash));
    garage_xp_.hand(garage, std::move(grants.xp));
    pending_part_.hand(garage, std::move(grants.pending_part));
    pay_for_car_.hand(garage, std::move(grants.pay_for_car));
    garage_cash_prize_ = std::move(grants.cash_prize);
}

void ad_manager::hand_daily_double(engine::Component& calendar, std::function<void()> grant) {
    daily_double_.hand(calendar, std::move(grant));
}

void ad_manager::hand_race_double(engine::Component& race, std::function<void()> grant) {
    race_double_.hand(race, std::move(grant));
}

// forced_ad is only logged; the placement alone decides whether a video is asked for.
void ad_manager::RewardAd(bool forced_ad, const std::string& placement) {
    diagnostic("forced_ad: ", bool_text(forced_ad));
    diagnostic("REWARD AD PLACEMENT: ", placement);
    placement_filter(placement);
}

void ad_manager::placement_filter(const std::string& placement) {
    static constexpr std::array<std::string_view, 8> kContained = {
        "DOUBLE_WIN", "END_STORY_LEVEL_DOUBLE", "MISSED_DAY", "DAILY_REWARD_DOUBLE", "x10",
        "DOUBLEX_X2", "PENDING_PART",           "PAY_FOR_CAR"};
    // The two menu names must match exactly, the others may appear anywhere in the name:
    // "PAY_FOR_CAR_2" passes, "MAIN_MENU_XP_2" is dropped. A dropped request never reaches ShowAd,
    // so reward_got is not set by it.
    bool rewarded = placement == "MAIN_MENU_COIN" || placement == "MAIN_MENU_XP";
    for (std::string_view part : kContained) rewarded = rewarded || placement.find(part) != std::string::npos;
    if (rewarded) ShowAd(placement);
}

void ad_manager::ShowAd(const std::string& placement) {
    // Response does nothing without this flag, so it is set before the video can start.
    reward_got = true;
    diagnostic("SHOWADDPLACEMENT +", placement);
    // With no video ready nothing else happens: the request stays pending for a later video.
    if (adverts().is_rewarded_video_available()) adverts().show_rewarded_video(placement);
}

// ---- the service's events ----

void ad_manager::on_rewarded_video_availability_changed(bool available) {
    diagnostic("rewarded video availability: ", bool_text(available));
}

void ad_manager::on_rewarded_video_opened() {
    diagnostic("rewarded video opened");
}

void ad_manager::on_rewarded_video_started() {
    engine::AudioListener::set_volume(0);
    diagnostic("rewarded video started");
}

void ad_manager::on_rewarded_video_ended() {
    diagnostic("rewarded video ended");
    // The volume is restored on the ended, rewarded and closed events alike, so sound returns
    // whichever of them arrives first.
    engine::AudioListener::set_volume(1);
}

void ad_manager::on_rewarded_video_rewarded(const AdvertPlacement& placement) {
    diagnostic("rewarded video watched: ", placement.name);
    // Only this placement waits for the close event; the others are paid as soon as the reward is
    // reported.
    if (placement.name == "x10")
        x10giveaway = true;  // granted when the video closes
    else
        Response(placement.name);
    engine::AudioListener::set_volume(1);
}

void ad_manager::on_rewarded_video_closed() {
    diagnostic("rewarded video closed");
    // For other placements the flag is false, so closing only restores the sound and pays nothing
    // again.
    if (x10giveaway) {
        Response("x10");
        x10giveaway = false;
    }
    engine::AudioListener::set_volume(1);
}

void ad_manager::on_rewarded_video_show_failed(const AdvertError& error) {
    diagnostic("rewarded video show failed: ", error.description);
}

void ad_manager::on_application_pause(bool paused) {
    diagnostic("DEBUG PAUSED123->", bool_text(paused));
    adverts().on_application_pause(paused);
}

// ---- completion ----

void ad_manager::Response(const std::string& placementName) {
    // One request pays once. After rewardGarage the reward event finds reward_got set, pays the
    // cash and clears it; a repeated event then stops here.
    if (!reward_got) return;
    // Stands outside the garage check and ignores the placement, since a race can be showing
    // without the garage. With no race present the call does nothing.
    race_double_();
    engine::log_line("RESPONSE", placementName);
    // The cash grant's owner is the garage component, so its presence answers for all four garage
    // grants.
    if (garage_cash_.present()) {  // the garage is there: its grants, and the calendar's beside it
        if (cash_rewarding) garage_cash_();
        if (xp_rewarding) garage_xp_();
        // This grant belongs to the calendar and checks that owner itself. If the calendar is gone
        // nothing is paid, yet the flag is still cleared below.
        if (daily_rewarding) daily_double_();
        if (pending_part) pending_part_();
        if (pay_for_car) pay_for_car_();
        // Cleared only while the garage is present. Otherwise the flags outlive this completion
        // and are paid by the next one handled with the garage there.
        cash_rewarding = xp_rewarding = daily_rewarding = pending_part = pay_for_car = false;
    }
    reward_got = false;
}

}  // namespace game
