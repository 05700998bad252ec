/*
 * Turns the daily reward JSON into a DailyRewardsData, or into a logged error. Loading reads the
 * file and hands its text to the parser, which takes the days in order and stops at the first bad
 * one, so a caller gets the whole calendar or none of it. The readers throw on bad input, and the
 * parser turns those exceptions into a failed LoadResult.
 */
#include "game/content/daily_rewards_data.h"

#include "engine/core/log.h"
#include "game/content/json_read.h"

namespace game {
namespace {

using json_read::Error;
using json_read::json;
namespace jr = json_read;

RewardDay read_day(const json& d, const std::string& where) {
    jr::require_object(d, where);
    RewardDay day;
    day.type = jr::text(d, "type", where);
    if (day.type == "coins") {
        day.amount = jr::integer_in(d, "amount", 1, kMaxRewardAmount, where);
    } else if (day.type == "car") {
        // The name is checked for being non-empty, not against the roster. amount keeps its
        // default 0, which rewards() then gives for this day.
        day.car = jr::text(d, "car", where);
    } else {
        throw Error(where + ": \"type\" must be \"coins\" or \"car\", not \"" + day.type + "\"");
    }
    return day;
}

LoadResult<DailyRewardsData> fail(std::string message) {
    // Logging comes before the move below, which may leave message empty.
    engine::Log::write("content: " + message);
    return LoadResult<DailyRewardsData>::failure(std::move(message));
}

}  // namespace

// Each day adds one entry whatever its type, so index i means the same day here, in types() and in
// cars().
std::vector<int> DailyRewardsData::rewards() const {
    std::vector<int> out;
    for (const RewardDay& d : days) out.push_back(d.amount);
    return out;
}

std::vector<std::string> DailyRewardsData::types() const {
    std::vector<std::string> out;
    for (const RewardDay& d : days) out.push_back(d.type);
    return out;
}

std::vector<std::string> DailyRewardsData::cars() const {
    std::vector<std::string> out;
    for (const RewardDay& d : days) out.push_back(d.car);
    return out;
}

LoadResult<DailyRewardsData> parse_daily_rewards(std::string_view json_text, std::string_view source) {
    const std::string src(source);
    std::string error;
    const auto doc = json_read::parse(json_text, error);
    if (!doc) return fail(src + ": " + error);
    try {
        jr::require_object(*doc, src);
        const json& days = jr::array(*doc, "days", src);
        DailyRewardsData out;
        for (size_t i = 0; i < days.size(); ++i)
            out.days.push_back(read_day(days[i], src + ": day " + std::to_string(i)));
        return LoadResult<DailyRewardsData>::success(std::move(out));
    } catch (const Error& e) {
        return fail(e.what());
    } catch (const nlohmann::json::exception& e) {
        return fail(src + ": " + e.what());
    }
}

LoadResult<DailyRewardsData> load_daily_rewards(const std::filesystem::path& path) {
    std::string error;
    const auto text = json_read::read_file(path, error);
    if (!text) return fail(error);
    return parse_daily_rewards(*text, path.string());
}

}  // namespace game
