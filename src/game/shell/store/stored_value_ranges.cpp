#include "game/shell/store/stored_value_ranges.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/float_text.h"
#include "game/content/car_templates.h"
#include "game/content/daily_rewards_data.h"
#include "game/content/data_paths.h"
#include "game/content/maps_data.h"
#include "game/shell/store/plain_prefs.h"
#include "game/shell/store/progress_store.h"

namespace game {
namespace {

using Kind = StoredRange::Kind;

// The engine stage kinds, the suffixes of "<car>AirStage" and the others.
constexpr const char* kStageKinds[] = {"AirStage",    "ExhaustStage", "ECUStage",   "IntakeStage",
                                       "HeadStage",   "PistonsStage", "TurboStage", "CamshaftsStage",
                                       "ClutchStage", "NitrousStage", "TiresStage"};
// The garage's decal editor keeps stickers on the car; the car reads them within these.
constexpr double kDecalPlacement = 100, kDecalTurn = 360;
// A quarter-mile time and a trap speed no run goes beyond (the personal bests' own limits).
constexpr double kShortestEt = 1, kLongestEt = 600, kSlowestTrap = 1, kFastestTrap = 1000;

StoredRange choice(std::vector<std::string> choices) {
    StoredRange r;
    r.kind = Kind::Choice;
    r.choices = std::move(choices);
    return r;
}

StoredRange moment() {
    StoredRange r;
    r.kind = Kind::Moment;
    return r;
}

StoredRange unset_or(StoredRange r) {
    r.zero_means_unset = true;
    return r;
}

std::string number_text(Kind kind, double v) {
    if (kind == Kind::Float) return engine::format_shortest(static_cast<float>(v));
    return std::to_string(static_cast<long long>(v));
}

std::string bounds_text(const StoredRange& r) {
    std::string text = number_text(r.kind, r.low) + " to " + number_text(r.kind, r.high);
    return r.zero_means_unset ? "0 (not set) or " + text : text;
}

}  // namespace

KeyUniverse key_universe_from_content() {
    KeyUniverse u;
    if (auto roster = load_car_templates(data_path("cars.json"))) {
        for (const CarTemplateData& c : *roster.value) {
            KeyUniverse::Car car;
            car.name = c.name;
            car.gears = static_cast<int>(c.Gears.size());
            for (int k = 0; k < kPartKindCount; ++k)
                car.alternatives[static_cast<size_t>(k)] =
                    static_cast<int>(c.parts[static_cast<size_t>(k)].alternatives.size());
            u.cars.push_back(std::move(car));
            u.rims = static_cast<int>(c.wheels.rims.size());
            u.decals = static_cast<int>(c.decals.size());
        }
    }
    if (auto maps = load_maps(data_path("maps.json"))) {
        for (const MapData& m : maps.value->maps) u.maps.push_back(m.mapName);
        for (const SceneArt& s : maps.value->scenes) u.scenes.push_back(s.scene);
    }
    if (auto days = load_daily_rewards(data_path("daily_rewards.json")))
        u.days = static_cast<int>(days.value->days.size());
    return u;
}

namespace {

namespace caps = stored_caps;
namespace tb = tuning_bounds;

double count(size_t n) {
    return static_cast<double>(n);
}

// The wallet, the level, the race counters, the pending engine install, the maps and the calendar.
void add_career_keys(std::vector<StoredKey>& keys, const KeyUniverse& u) {
    const auto add = [&keys](std::string name, StoredRange range) {
        keys.push_back({std::move(name), std::move(range)});
    };
    // The wallet, the level and the race counters.
    add("Cash", StoredRange::ints(0, caps::kCash));
    add("Gem", StoredRange::ints(0, caps::kGems));
    add("Level", StoredRange::ints(1, caps::kTopLevel));
    add("Exp", StoredRange::ints(0, caps::kExp));
    add("Prize", StoredRange::ints(0, caps::kCash));
    add("RaceCount", StoredRange::ints(0, caps::kCount));
    add("Bet", StoredRange::ints(0, caps::kCash));
    add("Network", StoredRange::flag());
    add("NewGame", StoredRange::flag());
    add("NewLevel", StoredRange::flag());
    add("isGoingCarShop", {Kind::Bool, 0, 1, false, {}});
    add("isGoingEngine", {Kind::Bool, 0, 1, false, {}});
    add("isGameLaunched", {Kind::Bool, 0, 1, false, {}});
    if (!u.cars.empty()) add("Car", StoredRange::ints(0, count(u.cars.size() - 1)));

    // The pending engine install: a stage key of a roster car, or nothing.
    std::vector<std::string> stage_keys = {""};
    for (const auto& car : u.cars)
        for (const char* kind : kStageKinds) stage_keys.push_back(car.name + kind);
    add("StagePending", choice(std::move(stage_keys)));
    add("StagePendingTime", moment());
    add("StagePendingTotalTime", StoredRange::ints(0, caps::kLongestInstallMinutes));
    add("GemPrice", StoredRange::ints(0, tb::kMaxStage));
    add("StageCount", StoredRange::ints(0, caps::kCount));

    // Maps and levels.
    std::vector<std::string> map_names = {""};
    map_names.insert(map_names.end(), u.maps.begin(), u.maps.end());
    add("MapName", choice(std::move(map_names)));
    if (!u.maps.empty()) add("MapIndex", StoredRange::ints(0, count(u.maps.size() - 1)));
    for (const auto& map : u.maps) {
        add(map + "progress", StoredRange::ints(0, caps::kMapLevels));
        add(map + "level", StoredRange::ints(0, caps::kMapLevels));
    }

    // The calendar.
    add("Last_Daily_Reward_Time", moment());
    add("Daily_Reward_Day", StoredRange::ints(0, u.days));
    for (int d = 0; d < u.days; ++d) {
        add("DayClaimed" + std::to_string(d), StoredRange::flag());
        add("DayClaimedX2" + std::to_string(d), StoredRange::flag());
    }
}

// Everything kept per car.
void add_car_keys(std::vector<StoredKey>& keys, const KeyUniverse& u, const KeyUniverse::Car& car) {
    const auto add = [&keys](std::string name, StoredRange range) {
        keys.push_back({std::move(name), std::move(range)});
    };
    const std::string& c = car.name;
    add(c, StoredRange::flag());
    add(c + "AdsWatched", StoredRange::ints(0, caps::kCount));
    for (const char* kind : kStageKinds) add(c + kind, StoredRange::ints(0, tb::kMaxStage));
    add(c + "MaxRPM", unset_or(StoredRange::ints(tb::kMinRevLimit, tb::kMaxRevLimit)));
    for (int n = 1; n <= car.gears; ++n)
        add(c + "Gear" + std::to_string(n) + "Ratio",
            unset_or(StoredRange::floats(tb::kMinGearRatio, tb::kMaxGearRatio)));
    for (int k = 0; k < kPartKindCount; ++k) {
        const std::string kind(kPartKindNames[static_cast<size_t>(k)]);
        const int alternatives = car.alternatives[static_cast<size_t>(k)];
        if (alternatives > 0) add(c + kind, StoredRange::ints(0, alternatives - 1));
        for (int i = 0; i < alternatives; ++i) add(c + kind + std::to_string(i), StoredRange::flag());
    }
    if (u.rims > 0) add(c + "Rims", StoredRange::ints(0, u.rims - 1));
    for (int i = 0; i < u.rims; ++i) add(c + "Rims" + std::to_string(i), StoredRange::flag());
    add(c + "NewColor", StoredRange::flag());
    for (const char* paint : {"BodyColor", "NeonColor"})
        for (const char* channel : {"R", "G", "B"}) add(c + paint + channel, StoredRange::floats(0, 1));
    for (int i = 0; i < u.decals; ++i) {
        const std::string decal = c + "Decal" + std::to_string(i);
        add(decal, StoredRange::flag());
        add(decal + "PosX", StoredRange::floats(-kDecalPlacement, kDecalPlacement));
        add(decal + "PosY", StoredRange::floats(-kDecalPlacement, kDecalPlacement));
        add(decal + "Scale", StoredRange::floats(-kDecalPlacement, kDecalPlacement));
        add(decal + "Rotate", StoredRange::floats(-kDecalTurn, kDecalTurn));
    }
    for (const auto& scene : u.scenes) {
        // Without the 2: bests over the older, longer strip, never read but kept in older saves.
        for (const char* strip : {"", "2"}) {
            add(c + scene + "BestET" + strip, StoredRange::floats(kShortestEt, kLongestEt));
            add(c + scene + "BestTrap" + strip, StoredRange::floats(kSlowestTrap, kFastestTrap));
        }
        // The best time-trial medal (race/medal_times.h): none, bronze, silver, gold.
        add(c + scene + "MedalV1", StoredRange::ints(0, 3));
    }
    add(c + "GoldFinish", StoredRange::flag());
}

}  // namespace

std::vector<StoredKey> stored_keys(const KeyUniverse& u) {
    std::vector<StoredKey> keys;
    add_career_keys(keys, u);
    for (const auto& car : u.cars) add_car_keys(keys, u, car);
    return keys;
}

std::vector<StoredKey> stored_plain_keys(const KeyUniverse& u) {
    // A window's place: SDL's coordinates, far beyond any row of screens, and never near the int limits
    // the display check adds to.
    constexpr double kFarthestPlace = 1 << 20;
    std::vector<StoredKey> keys = {
        {"window_x", StoredRange::ints(-kFarthestPlace, kFarthestPlace)},
        {"window_y", StoredRange::ints(-kFarthestPlace, kFarthestPlace)},
        {"window_width", StoredRange::ints(320, 8192)},
        {"window_height", StoredRange::ints(240, 8192)},
        {"window_fullscreen", StoredRange::flag()},
    };
    if (!u.maps.empty())
        keys.push_back({"menuLastMapSelected", StoredRange::ints(0, static_cast<double>(u.maps.size() - 1))});
    return keys;
}

void use_stored_ranges_from_content() {
    const KeyUniverse universe = key_universe_from_content();
    ProgressStore::instance().set_ranges(stored_keys(universe));
    PlainPrefs::instance().set_ranges(stored_plain_keys(universe));
}

RangeVerdict check_range(const StoredRange& r, const StoredValue& v) {
    RangeVerdict verdict;
    verdict.nearest = v;
    const auto type_name = [](Kind k) {
        switch (k) {
            case Kind::Int:
                return "an int";
            case Kind::Float:
                return "a float";
            case Kind::Bool:
                return "a bool";
            default:
                return "a text";
        }
    };
    const Kind wanted = r.kind == Kind::Moment ? Kind::Choice : r.kind;
    if (v.type != wanted) {
        verdict.inside = false;
        verdict.absent = true;
        verdict.wrong_type = true;
        verdict.why = std::string("is ") + type_name(v.type) + " where the game reads " + type_name(wanted);
        return verdict;
    }
    switch (r.kind) {
        case Kind::Bool:
            return verdict;
        case Kind::Int:
        case Kind::Float: {
            const double x = r.kind == Kind::Int ? static_cast<double>(v.i) : static_cast<double>(v.f);
            if (std::isfinite(x) && ((r.zero_means_unset && x == 0) || (x >= r.low && x <= r.high)))
                return verdict;
            double nearest = r.low;
            if (std::isnan(x))
                nearest = r.zero_means_unset ? 0 : r.low;
            else if (r.zero_means_unset && x < r.low && std::fabs(x) < r.low - x)
                nearest = 0;
            else
                nearest = std::clamp(x, r.low, r.high);
            verdict.inside = false;
            const std::string shown =
                r.kind == Kind::Int ? std::to_string(v.i) : engine::format_shortest(v.f);
            verdict.why = "is " + shown + ", outside " + bounds_text(r);
            if (r.kind == Kind::Int)
                verdict.nearest.i = static_cast<int32_t>(nearest);
            else
                verdict.nearest.f = static_cast<float>(nearest);
            return verdict;
        }
        case Kind::Choice:
            if (std::find(r.choices.begin(), r.choices.end(), v.text) != r.choices.end()) return verdict;
            verdict.inside = false;
            verdict.absent = true;
            verdict.why = "is \"" + v.text.substr(0, 40) + "\", none of the names the game knows there";
            return verdict;
        case Kind::Moment:
            if (engine::parse_timestamp(v.text)) return verdict;
            verdict.inside = false;
            verdict.absent = true;
            verdict.why = "is \"" + v.text.substr(0, 40) + "\", no dd/MM/yyyy HH:mm:ss time";
            return verdict;
    }
    return verdict;
}

}  // namespace game
