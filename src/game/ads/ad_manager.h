#pragma once
// ad_manager: the rewarded-advert dispatcher. It starts the advert service with the platform's app key,
// takes requests named by a placement, asks the service for a video when the placement is a rewarded
// one, mutes the game while the video plays and, once it has been watched, grants what the asking
// screen wanted: by the pending-grant flags through the grants the garage and the calendar handed it,
// and the race double through the race's whenever a race is showing (advert_grants.h). It also
// animates the two advert buttons and the spinners of the scene that sets them.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ads/advert_grants.h"
#include "game/services/advert_service.h"

namespace game {

class ad_manager : public engine::Component, private AdvertListener {
  public:
    bool reward_got = false;       ///< a video was requested and its completion is not handled yet
    bool cash_rewarding = false;   ///< "MAIN_MENU_COIN"
    bool xp_rewarding = false;     ///< "MAIN_MENU_XP"
    bool daily_rewarding = false;  ///< "DAILY_REWARD_DOUBLE"
    bool pending_part = false;     ///< "PENDING_PART"
    bool pay_for_car = false;      ///< "PAY_FOR_CAR"
    bool x10giveaway = false;      ///< the "x10" video was watched; granted when it closes
    engine::Ref<engine::GameObject> reward_button, reward_button2;
    engine::Ref<engine::Text> reward_text, reward_text2;
    engine::Ref<engine::RectTransform> rewardButtonRect;
    float timer_1 = 0;
    engine::Ref<engine::GameObject> loading, loading2;  ///< spinners, turned while `loading` shows

    // ---- requests ----
    void rewardGarage();
    void rewardGarageXP();
    void rewardDouble();
    void pendingPartAd();
    void rewardPayCar();
    void rewardDoubleRace();
    void rewardMissedDays();
    void rewardStoryDouble();
    /// Whether a rewarded video can play now (the asking screens say so when none can).
    bool video_available() const;

    // ---- the grants the asking screens hand over ----
    /// The garage's controller hands its four grants when it finds the dispatcher.
    void hand_garage_grants(engine::Component& garage, GarageAdvertGrants grants);
    /// The calendar hands its double ("DAILY_REWARD_DOUBLE"); it is paid while the garage is there too.
    void hand_daily_double(engine::Component& calendar, std::function<void()> grant);
    /// The race hands its double; any watched video pays it while the race is showing.
    void hand_race_double(engine::Component& race, std::function<void()> grant);

    void RewardAd(bool forced_ad, const std::string& placement);
    /// Passes the rewarded placements on to ShowAd; drops any other.
    void placement_filter(const std::string& placement);
    void ShowAd(const std::string& placement);
    /// The completion: grants by the pending flags and the loaded scene.
    void Response(const std::string& placementName);

    void awake() override;
    void on_enable() override;
    void fixed_update() override;
    void on_application_pause(bool paused) override;

  private:
    engine::Routine subscribe_later();
    void animate_buttons();
    void swap_labels();
    /// The cash a coin video pays now, as the garage's grant will pay it; none without the garage.
    std::optional<int> offered_cash() const;
    /// Diagnostic lines, silenced by the PlainPrefs key "prints".
    template <typename... Args>
    void diagnostic(const Args&... args) const;

    void on_rewarded_video_availability_changed(bool available) override;
    void on_rewarded_video_opened() override;
    void on_rewarded_video_started() override;
    void on_rewarded_video_ended() override;
    void on_rewarded_video_rewarded(const AdvertPlacement& placement) override;
    void on_rewarded_video_closed() override;
    void on_rewarded_video_show_failed(const AdvertError& error) override;

    bool subscribed_ = false;
    HandedGrant garage_cash_, garage_xp_, pending_part_, pay_for_car_;  // all four from the garage
    std::function<int()> garage_cash_prize_;  // what `garage_cash_` pays, read while the garage is there
    HandedGrant daily_double_, race_double_;
};

}  // namespace game
