#include "game/race/launch_grade.h"

#include <array>
#include <string_view>

namespace game {
namespace {

struct CarBands {
    std::string_view car;
    LaunchBands bands;
};

// From a sweep of launch revs (0.400 to 1.000 of the ceiling in steps of 0.025) on the 1_NightCity
// strip with the autopilot shifting: the lowest revs whose 60 ft lies within 0.04 s (great) and 0.12 s
// (good) of the car's best. The powerful rear-drive cars reach their best early: above it the rear
// wheel spins and the 60 ft stays the same.
constexpr std::array<CarBands, 8> kMeasured{{
    {"Kestrel Wagon", {0.950f, 0.850f}},
    {"Silvia S15 Vertex", {0.925f, 0.825f}},
    {"Tempest RS", {0.900f, 0.800f}},
    {"Brawler V8", {0.800f, 0.700f}},
    {"Ronin GT4", {0.925f, 0.825f}},
    {"Arcadia ZR", {0.575f, 0.525f}},
    {"Halcyon X", {0.925f, 0.800f}},
    {"Solaris V12", {0.525f, 0.450f}},
}};

}  // namespace

LaunchBands launch_bands_for(const std::string& car_name) {
    for (const CarBands& entry : kMeasured)
        if (entry.car == car_name) return entry.bands;
    return {};
}

const char* launch_grade_text(float pitch, float ceiling, const LaunchBands& bands) {
    // A hair of slack so revs sitting exactly on a measured edge grade into the band.
    const float share = ceiling > 0 ? pitch / ceiling + 1e-4f : 0.f;
    if (share >= bands.great_from) return "GREAT LAUNCH";
    if (share >= bands.good_from) return "GOOD LAUNCH";
    return "BOGGED";
}

}  // namespace game
