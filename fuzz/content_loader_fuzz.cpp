// Fuzzes the data file loaders (cars.json, maps.json, daily_rewards.json, settings.json) with arbitrary
// bytes. They never throw: every input gives either a value or an error message, never both or neither.
// The first byte picks the loader so one corpus serves all four.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "game/content/car_templates.h"
#include "game/content/daily_rewards_data.h"
#include "game/content/maps_data.h"
#include "game/content/settings.h"

namespace {

void check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "content_loader_fuzz: %s\n", what);
    std::abort();
}

template <typename Result>
void check_result(const Result& result) {
    check(result.ok() != !result.error.empty(), "a load gave both a value and an error, or neither");
}

std::optional<std::string> no_environment(const std::string&) {
    return std::nullopt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::set_echo(false), true);
    (void)quiet;
    if (size == 0) return 0;
    const std::string_view json(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 4) {
        case 0:
            check_result(game::parse_car_templates(json, "cars.json"));
            break;
        case 1:
            check_result(game::parse_maps(json, "maps.json"));
            break;
        case 2:
            check_result(game::parse_daily_rewards(json, "daily_rewards.json"));
            break;
        default: {
            const auto settings = game::Settings::parse(json, "settings.json", no_environment);
            check_result(settings);
            if (settings.ok())
                for (const std::string& key : settings->keys()) (void)settings->describe(key);
            break;
        }
    }
    return 0;
}
