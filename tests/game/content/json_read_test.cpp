// A number too large for a double in any data file is a load error naming the file, never an escaping
// exception.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "game/content/car_templates.h"
#include "game/content/daily_rewards_data.h"
#include "game/content/maps_data.h"
#include "game/content/settings.h"

namespace {

// Feeds the same two overflowing texts to the cars, maps, daily rewards and settings parsers. Each
// parser returns its own result type, so a Loader wraps it in a function that yields just the
// error string, and one loop can then treat them alike.
struct Loader {
    const char* file;
    std::function<std::string(std::string_view)> error_of;  // the load error, "" when it loaded
};

TEST(ContentNumberOverflow, AHugeNumberIsALoadErrorInEveryDataFile) {
    engine::Log::set_echo(false);
    const auto no_env = [](const std::string&) { return std::optional<std::string>{}; };
    const Loader loaders[] = {
        {"cars.json", [](std::string_view t) { return game::parse_car_templates(t, "cars.json").error; }},
        {"maps.json", [](std::string_view t) { return game::parse_maps(t, "maps.json").error; }},
        {"daily_rewards.json",
         [](std::string_view t) { return game::parse_daily_rewards(t, "daily_rewards.json").error; }},
        {"settings.json",
         [&](std::string_view t) { return game::Settings::parse(t, "settings.json", no_env).error; }},
    };
    for (const Loader& loader : loaders) {
        // 1e999 lies beyond the largest double, about 1.8e308, inside otherwise well-formed JSON.
        // The second text overflows too and also leaves its array open.
        for (const char* text : {"{\"maps\": [1e999]}", "[6666666666666666e666666666666"}) {
            SCOPED_TRACE(std::string(loader.file) + ": " + text);
            std::string error;
            ASSERT_NO_THROW(error = loader.error_of(text));
            // An accepted text would give an empty error, in which the file name cannot be found,
            // so this line also fails when a loader lets the number through.
            EXPECT_NE(error.find(loader.file), std::string::npos) << error;
        }
    }
    engine::Log::set_echo(true);
}

}  // namespace
