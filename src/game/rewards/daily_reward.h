#pragma once
// daily_reward: the garage's daily reward calendar. A row of day tiles, one per calendar day, offering
// cash ("coins" days) or a car ("car" days). Coming back to the garage 23.99 to 48 hours after the last
// claim opens it on the day to claim; missing 48 hours sends the stored counter back to day 0. A taken
// cash day can be doubled once by a rewarded video. At every garage start it also arms the series of
// come-back reminders.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"

namespace game {

class ad_manager;

class daily_reward : public engine::Component {
  public:
    static constexpr float kTileStep = 230;      ///< row offset per day, reference units
    static constexpr float kRowRightEnd = -500;  ///< the row never rests further right than this

    /// What the garage does for the calendar, handed by the garage (main_menu::host_calendar); unset,
    /// nothing.
    std::function<void()> open_screen;                          ///< show the calendar's screen
    std::function<void(const std::string& car_name)> give_car;  ///< a won car: into the roster, then back
    std::function<void()> show_bank;                            ///< the bank labels after a claim
    /// Says why a tap on a tile does nothing: the tile's name ("Claim 3") and the reason, in English.
    std::function<void(const std::string& control, const std::string& reason)> refuse;
    engine::Ref<ad_manager> ads_manager;
    bool canClaim = false;
    int day = 0;  ///< the tile offered in this garage visit, read at start
    std::vector<int> rewards;
    std::vector<std::string> type;
    std::vector<std::string> cars;
    engine::Ref<engine::RectTransform> list;  ///< the row; child i is day i's tile
    int64_t time_now = 0;
    int64_t last_time = kEarliestTime;
    float slider_velocity = 0;

    /// The earliest representable time: an unread last claim lies "very long" ago.
    static constexpr int64_t kEarliestTime = -62135596800;  // 01/01/0001 00:00:00

    void Show();
    void ResetList();
    void Claim(int index);
    void X2Claimed();
    /// Hands X2Claimed to the advert dispatcher as the double it pays for "DAILY_REWARD_DOUBLE".
    void hand_double_to_dispatcher();
    void ShowDailyReward();
    /// The day rule, run once at every garage start.
    void GetTime();
    void ScheduleDailyNotifications();
    std::vector<std::string> GetNotificationTitles() const;
    std::vector<std::string> GetNotificationSubtitles() const;

    void start() override;
    void fixed_update() override;

  private:
    int day_count() const { return static_cast<int>(rewards.size()); }
    void place_row_on_day();
    void drag_row();
    void pulse_offered_tile();
    /// Cash or car, by the day's kind.
    std::string reward_caption(int i) const;
};

}  // namespace game
