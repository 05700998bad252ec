// The calendar's day rule, its tiles, claims and doubles.
#include "game/rewards/daily_reward.h"

#include <algorithm>
#include <chrono>

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/ui/button.h"
#include "game/ads/ad_manager.h"
#include "game/look/bank_format.h"
#include "game/rewards/notification_manager.h"
#include "game/services/platform_traits.h"
#include "game/shell/boot/car_list.h"
#include "game/shell/localization/run_time_text.h"
#include "game/shell/store/progress_store.h"
#include "game/shell/store/saturating_grant.h"

namespace game {
namespace {

constexpr double kAdvanceHours = 23.99;  // a little under a day, so a visit at the same hour counts
constexpr double kMissedHours = 48;

ProgressStore& store() {
    return ProgressStore::instance();
}

// Keys count days from 0 while the tiles count from 1, so "DayClaimed0" belongs to the tile titled
// "DAY 1".
std::string claimed_key(int d) {
    return "DayClaimed" + std::to_string(d);
}
std::string doubled_key(int d) {
    return "DayClaimedX2" + std::to_string(d);
}

// Gives null when the tile has no such child; set_text and set_shown then do nothing, so a tile
// may lack a part.
engine::GameObject* tile_part(engine::Transform& tile, const char* path) {
    engine::Transform* t = tile.find(path);
    return t ? &t->game_object() : nullptr;
}

void set_text(engine::Transform& tile, const char* path, const std::string& text) {
    if (engine::GameObject* obj = tile_part(tile, path))
        if (auto* t = obj->get_component<engine::Text>()) t->text = text;
}

void set_shown(engine::Transform& tile, const char* path, bool shown) {
    if (engine::GameObject* obj = tile_part(tile, path)) obj->set_active(shown);
}

bool roster_has(const std::string& car_name) {
    CarList* roster = CarList::Instance();
    if (!roster) return false;
    return std::any_of(roster->carList.begin(), roster->carList.end(),
                       [&](const engine::ObjectTemplate& t) { return t.name == car_name; });
}

bool grants_doubles_at_once() {
    return platform_traits().rewarded_video == RewardedVideo::GrantedAtOnce;
}

}  // namespace

// The advert manager is looked up first because hand_double_to_dispatcher() does nothing without
// it.
void daily_reward::start() {
    ads_manager = engine::find_object_of_type<ad_manager>();
    hand_double_to_dispatcher();
    GetTime();
    ScheduleDailyNotifications();
}

// Compares the stored time of the last claim with the clock and decides whether the calendar
// opens. Without a stored time it opens on day 0, the default of the member. With one, it opens
// only from 23.99 hours on, and only if the stored day has a claim key and a tile.
void daily_reward::GetTime() {
    ProgressStore& s = store();
    time_now = engine::Clock::now();
    if (!s.HasKey("Last_Daily_Reward_Time")) {
        // Nothing claimed yet: every start until the first claim is a first start.
        s.SetInt("Daily_Reward_Day", 0);
        for (int d = 0; d < day_count(); ++d) {
            s.SetInt(claimed_key(d), 0);
            s.SetInt(doubled_key(d), 0);
        }
        ShowDailyReward();
        return;
    }
    const std::string stamp = s.GetString("Last_Daily_Reward_Time");
    // A failed parse leaves last_time at kEarliestTime, so the hours below come out far beyond 48.
    if (auto parsed = engine::parse_timestamp(stamp))
        last_time = *parsed;
    else
        engine::log_line("daily reward: Last_Daily_Reward_Time \"", stamp,
                         "\" is not a dd/MM/yyyy HH:mm:ss time; taken as a long absence");

    day = s.GetInt("Daily_Reward_Day");
    // Both times are in seconds: a gap of 86400 gives 24 hours.
    const double hours = static_cast<double>(time_now - last_time) / 3600.0;
    const bool has_key = s.HasKey(claimed_key(day));
    engine::log_line(has_key ? "True" : "False", " - has key ");
    if (!has_key || day >= day_count()) return;

    // The window includes its start and excludes its end: 23 h 59 min 24 s already counts, exactly
    // 48 h is a miss. On a shorter gap neither branch runs and the calendar stays closed.
    if (hours >= kAdvanceHours && hours < kMissedHours) {
        // Only the stored counter moves; this visit still offers the tile read above.
        s.SetInt("Daily_Reward_Day", day + 1);
        ShowDailyReward();
    } else if (hours >= kMissedHours) {
        s.SetInt("Daily_Reward_Day", 0);
        for (int d = 0; d < day_count(); ++d) s.SetInt(claimed_key(d), 0);  // the doubles stay
        ShowDailyReward();
    }
}

void daily_reward::place_row_on_day() {
    if (!list) return;
    // Days 0 to 2 give 0 and day 5 gives -690. While canClaim is set, drag_row() then holds the
    // row at kRowRightEnd or further left, so small offsets end at -500.
    list->anchored_position.x = -kTileStep * static_cast<float>(std::clamp(day - 2, 0, 100));
}

// Does what Show() does and also asks the garage to open the screen. Setting canClaim lets
// fixed_update() drag the row and pulse the offered tile.
void daily_reward::ShowDailyReward() {
    place_row_on_day();
    ResetList();
    if (open_screen) open_screen();
    canClaim = true;
}

void daily_reward::Show() {
    place_row_on_day();
    ResetList();
    canClaim = true;
}

// A day past the end of type counts as cash, one past rewards shows 0, and a car day without a
// name gets an empty caption, so lists of unequal length are never read out of range.
std::string daily_reward::reward_caption(int i) const {
    const size_t at = static_cast<size_t>(i);
    if (at < type.size() && type[at] == "car") return at < cars.size() ? cars[at] : std::string();
    return "GET" + group_thousands(at < rewards.size() ? rewards[at] : 0, ",");
}

void daily_reward::ResetList() {
    if (!list) return;
    ProgressStore& s = store();
    engine::Transform& row = list->transform();
    for (int i = 0; i < row.child_count(); ++i) {
        engine::Transform& tile = *row.child(i);
        const int c = s.GetInt(claimed_key(i));
        const int x = s.GetInt(doubled_key(i));
        set_text(tile, "reward/text", reward_caption(i));
        // A cash day's amount sits left of its coin; a car day's name has the tile's width.
        const bool car_day = static_cast<size_t>(i) < type.size() && type[static_cast<size_t>(i)] == "car";
        if (engine::GameObject* text = tile_part(tile, "reward/text"))
            if (auto* rt = text->get_component<engine::RectTransform>())
                rt->anchored_position = {car_day ? 0.f : -30.f, 0};
        set_text(tile, "title/text", run_time_text("DAY #", {std::to_string(i + 1)}));
        set_shown(tile, "today", i == day);
        if (c == 1) {
            set_shown(tile, "claimed", true);
            if (i == day) {
                set_shown(tile, "claimed", false);
                if (x == 1) {
                    set_shown(tile, "double", false);
                    set_shown(tile, "claimed", true);
                } else {
                    set_shown(tile, "double", true);
                }
            }
        } else {
            set_shown(tile, "claimed", false);
        }
    }
}

void daily_reward::Claim(int index) {
    engine::log_line("Click Claim");
    if (index < 0 || index >= day_count()) return;
    const std::string tile = "Claim " + std::to_string(index);
    if (index != day) {
        if (refuse) refuse(tile, index < day ? "already claimed" : "one day at a time: come back tomorrow");
        return;
    }
    ProgressStore& s = store();
    const size_t at = static_cast<size_t>(index);

    if (s.GetInt(claimed_key(index)) != 0) {
        // Taken already: the tap asks to double it, once.
        if (s.GetInt(doubled_key(day)) != 0) {
            if (refuse) refuse(tile, "already doubled");
            return;
        }
        if (!grants_doubles_at_once() && !(ads_manager && ads_manager->video_available()) && refuse)
            refuse(tile, "no video right now: try again later");
        if (ads_manager) {
            hand_double_to_dispatcher();
            ads_manager->rewardDouble();
        }
        if (grants_doubles_at_once()) X2Claimed();
        return;
    }

    s.SetString("Last_Daily_Reward_Time", engine::format_timestamp(engine::Clock::now()));
    s.SetInt(claimed_key(day), 1);
    const std::string kind = at < type.size() ? type[at] : std::string();
    if (kind == "coins") add_int("Cash", at < rewards.size() ? rewards[at] : 0);
    if (kind == "car") {
        const std::string car_name = at < cars.size() ? cars[at] : std::string();
        if (!roster_has(car_name))
            engine::log_line("daily reward: day ", index + 1, " names the car \"", car_name,
                             "\", which is not in the roster; nothing given");
        if (give_car) give_car(car_name);
    }
    if (auto* reminders = engine::find_object_of_type<notification_manager>())
        reminders->CustomNotification(std::chrono::hours(24), "Take your Reward!", "Tap to see daily bonus!");
    if (show_bank) show_bank();
    ResetList();
}

void daily_reward::hand_double_to_dispatcher() {
    // The callback captures this component by pointer, so it must not be called after the
    // component is gone.
    if (ads_manager) ads_manager->hand_daily_double(*this, [this] { X2Claimed(); });
}

// Marks the offered day as doubled and pays its cash amount a second time, so a day worth 500
// brings 1000 in all. A car day gets the flag but no cash. It works on day rather than on a tapped
// index, because the dispatcher calls it without arguments.
void daily_reward::X2Claimed() {
    if (day < 0 || day >= day_count()) return;
    ProgressStore& s = store();
    const size_t at = static_cast<size_t>(day);
    s.SetInt(doubled_key(day), 1);
    if (at < type.size() && type[at] == "coins" && at < rewards.size()) add_int("Cash", rewards[at]);
    if (show_bank) show_bank();
    ResetList();
}

}  // namespace game
