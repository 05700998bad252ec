#pragma once
// The range of every stored value the game reads, one row per key or key family (the families are built
// from the roster, the maps and the calendar as the readers build them: "<car>Rims", "<car><scene>BestET").
// A value read from the progress file outside its range is logged and read as the nearest value inside
// (a text outside its choices as absent); an import holding one is refused whole, naming the key. The
// caps sit far above anything a career reaches, so no rule of the career ever meets them.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

namespace tuning_bounds {
/// Gear ratios, as the gearbox sliders offer them: 0.4 (a 390 top speed) to 4 (a 39 top speed).
inline constexpr float kMinGearRatio = 0.4f;
inline constexpr float kMaxGearRatio = 4.f;
/// Rev limits in whole revolutions a minute; the roster runs 6500 to 9000.
inline constexpr int kMinRevLimit = 4000;
inline constexpr int kMaxRevLimit = 10000;
/// Engine stages of each kind: 0 (stock) to 5.
inline constexpr int kMaxStage = 5;
}  // namespace tuning_bounds

namespace stored_caps {
/// Cash, stakes and prizes: a thousand times the bank of a 500-race career.
inline constexpr int kCash = 1'000'000'000;
/// Gems: one is earned per engine install at most.
inline constexpr int kGems = 1'000'000;
/// Counters (races, installs, adverts watched).
inline constexpr int kCount = 1'000'000'000;
inline constexpr int kTopLevel = 50;
/// Experience is held at the top level's bar: 50 × 500.
inline constexpr int kExp = kTopLevel * 500;
inline constexpr int kMapLevels = 8;
inline constexpr int kLongestInstallMinutes = 15;
}  // namespace stored_caps

/// What a stored value may be. Numbers lie in [low, high] (0 also allowed where it means "not set");
/// texts are one of `choices`, or a "dd/MM/yyyy HH:mm:ss" moment; bools are any bool.
struct StoredRange {
    enum class Kind : uint8_t { Int, Float, Bool, Choice, Moment };
    Kind kind = Kind::Int;
    double low = 0, high = 0;
    bool zero_means_unset = false;
    std::vector<std::string> choices;

    static StoredRange ints(double low, double high) { return {Kind::Int, low, high, false, {}}; }
    static StoredRange floats(double low, double high) { return {Kind::Float, low, high, false, {}}; }
    static StoredRange flag() { return ints(0, 1); }
};

struct StoredKey {
    std::string name;
    StoredRange range;
};

/// What the key families are built over.
struct KeyUniverse {
    struct Car {
        std::string name;
        int gears = 0;
        std::array<int, 8> alternatives{};  ///< per part kind, in the roster's kind order
    };
    std::vector<Car> cars;            ///< the roster in order
    int rims = 0;                     ///< rim designs every car offers
    int decals = 0;                   ///< decal designs every car offers
    std::vector<std::string> maps;    ///< map display names in chain order
    std::vector<std::string> scenes;  ///< race scene names
    int days = 0;                     ///< calendar days
};

/// The roster, maps and calendar of data/ (whatever of them loads).
KeyUniverse key_universe_from_content();
/// Every progress key the game reads, with its range.
std::vector<StoredKey> stored_keys(const KeyUniverse& universe);
/// The plain settings with a range (window placement, the last map shown).
std::vector<StoredKey> stored_plain_keys(const KeyUniverse& universe);

/// Hands the progress store and the plain settings the ranges over the roster, maps and calendar of
/// data/ (the game does this right after opening the store).
void use_stored_ranges_from_content();

/// The stored value of a key, as the range check sees it.
struct StoredValue {
    StoredRange::Kind type = StoredRange::Kind::Int;  ///< Int, Float, Bool, or Choice for any text
    int32_t i = 0;
    float f = 0;
    bool b = false;
    std::string text;
};
/// Nothing when `value` lies in `range`; else the value to read instead (for a text, nothing to read:
/// `absent` is set), and `why` says what was wrong ("is -5, outside 0 to 1000000000").
struct RangeVerdict {
    bool inside = true;
    bool absent = false;      ///< the key should read as absent
    bool wrong_type = false;  ///< a value of another type (which reads as absent anyway)
    StoredValue nearest;
    std::string why;
};
RangeVerdict check_range(const StoredRange& range, const StoredValue& value);

}  // namespace game
