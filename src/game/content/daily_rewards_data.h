#pragma once
// The daily reward calendar's days, as stored in data/daily_rewards.json.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/content/content_types.h"

namespace game {

/// The most cash one calendar day may give: 250 times the largest shipped day, far below where sums
/// of rewards could reach the int range.
inline constexpr int kMaxRewardAmount = 1'000'000;

/// One calendar day: "coins" with a cash `amount`, or "car" with the `car` name of a roster car (amount 0).
struct RewardDay {
    std::string type;
    int amount = 0;
    std::string car;
};

struct DailyRewardsData {
    std::vector<RewardDay> days;

    /// The calendar's parallel arrays: `rewards` (amounts), `type` and `cars` (empty for "coins" days).
    std::vector<int> rewards() const;
    std::vector<std::string> types() const;
    std::vector<std::string> cars() const;
};

/// Reads data/daily_rewards.json. Never throws; errors name the file, the day and the field and are logged.
LoadResult<DailyRewardsData> load_daily_rewards(const std::filesystem::path& path);
LoadResult<DailyRewardsData> parse_daily_rewards(std::string_view json_text, std::string_view source);

}  // namespace game
