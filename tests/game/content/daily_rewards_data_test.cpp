// The shipped daily reward calendar and its loader.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "game/content/car_templates.h"
#include "game/content/daily_rewards_data.h"
#include "game/content/data_paths.h"

namespace game {
namespace {

// Loads the calendar and the roster together because a car day refers to its car by name alone; a
// car renamed in cars.json without the same change in daily_rewards.json fails here.
TEST(ShippedDailyRewards, TwoWeeksOfCashWithCarsFromTheRoster) {
    engine::Log::set_echo(false);
    const auto rewards = load_daily_rewards(data_path("daily_rewards.json"));
    ASSERT_TRUE(rewards.ok()) << rewards.error;
    const auto cars = load_car_templates(data_path("cars.json"));
    ASSERT_TRUE(cars.ok()) << cars.error;

    ASSERT_GE(rewards->days.size(), 14u);
    int car_days = 0;
    for (size_t i = 0; i < rewards->days.size(); ++i) {
        const RewardDay& d = rewards->days[i];
        // Days are shown counting from 1, while the loader's own errors count from 0.
        SCOPED_TRACE("day " + std::to_string(i + 1));
        if (d.type == "coins") {
            EXPECT_GT(d.amount, 0);
            // Coin days end here, so whatever remains must be a car day.
            continue;
        }
        ASSERT_EQ(d.type, "car");
        ++car_days;
        bool in_roster = false;
        // The name must match exactly, capitals and spaces included.
        for (const CarTemplateData& c : *cars) in_roster |= c.name == d.car;
        EXPECT_TRUE(in_roster) << d.car << " is not a roster car";
    }
    EXPECT_GE(car_days, 1);
}

// Index i means the same day in all three arrays, so each needs a filler where a day has no such
// value: the car day gives amount 0, and the coin day an empty car name.
TEST(ShippedDailyRewards, ParallelArraysMatchTheDays) {
    const auto rewards = parse_daily_rewards(
        R"({"days": [{"type": "coins", "amount": 1500}, {"type": "car", "car": "Tempest RS"}]})", "test");
    ASSERT_TRUE(rewards.ok()) << rewards.error;
    EXPECT_EQ(rewards->rewards(), (std::vector<int>{1500, 0}));
    EXPECT_EQ(rewards->types(), (std::vector<std::string>{"coins", "car"}));
    EXPECT_EQ(rewards->cars(), (std::vector<std::string>{"", "Tempest RS"}));
}

TEST(DailyRewardsLoader, MalformedDaysGiveAnError) {
    engine::Log::set_echo(false);
    struct Case {
        const char* text;
        const char* message;
    };
    // The first two cases check only the source name in front of the error. The amounts probe both
    // ends of the range 1 to 1000000: 0 and 1000001 lie just outside. 2147483647 is the largest
    // 32-bit int, so it still fits the type and has to be refused by the range check itself.
    const std::vector<Case> cases = {
        {"", "daily_rewards.json: "},
        {"{\"days\": [", "daily_rewards.json: "},
        {"{}", "\"days\" is missing"},
        {R"({"days": []})", "\"days\" must not be empty"},
        {R"({"days": {"type": "coins"}})", "\"days\" must be an array"},
        {R"({"days": [{"type": "gems", "amount": 5}]})", "day 0: \"type\" must be \"coins\" or \"car\""},
        {R"({"days": [{"type": "coins", "amount": 100}, {"type": "coins"}]})",
         "day 1: \"amount\" is missing"},
        {R"({"days": [{"type": "coins", "amount": "100"}]})", "\"amount\" must be a whole number"},
        {R"({"days": [{"type": "coins", "amount": 0}]})", "\"amount\" must be at least 1"},
        {R"({"days": [{"type": "coins", "amount": -250}]})",
         "day 0: \"amount\" must be at least 1, not -250"},
        {R"({"days": [{"type": "coins", "amount": 1000001}]})",
         "day 0: \"amount\" must be at most 1000000, not 1000001"},
        {R"({"days": [{"type": "coins", "amount": 2147483647}]})", "\"amount\" must be at most 1000000"},
        {R"({"days": [{"type": "car"}]})", "\"car\" is missing"},
        {R"({"days": [{"type": "car", "car": ""}]})", "\"car\" must not be empty"},
        {R"({"days": [7]})", "day 0: must be an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto result = parse_daily_rewards(c.text, "daily_rewards.json");
        ASSERT_FALSE(result.ok());
        EXPECT_NE(result.error.find(c.message), std::string::npos) << result.error;
        // Asks only that the line is in the log, not how many lines the parse wrote.
        EXPECT_TRUE(engine::Log::contains("content: " + result.error));
    }
}

}  // namespace
}  // namespace game
