#pragma once
// The one palette of every screen (docs/look.md): the interface colours, the colours of the race
// scenes' grounds and skies, and the dyno chart's gear colours. No other game file writes a colour.
#include <string>

#include "engine/ui/ui_behaviour.h"

namespace game::palette {

// The interface.
inline constexpr engine::Color kNight = engine::rgb(0x0E1220);         ///< the background
inline constexpr engine::Color kPanel = engine::rgb(0x161B2E, 0.92f);  ///< cards and dialogs
inline constexpr engine::Color kEdge = engine::rgb(0x2A3150);          ///< panel edges, tracks, grid lines
inline constexpr engine::Color kAccent = engine::rgb(0xFF3BAB);        ///< the pink of the main action
inline constexpr engine::Color kCyan = engine::rgb(0x27E0FF);          ///< the second accent, the focus ring
inline constexpr engine::Color kSuccess = engine::rgb(0x3DDC84);
inline constexpr engine::Color kWarning = engine::rgb(0xFFB020);
inline constexpr engine::Color kDanger = engine::rgb(0xFF4D4D);
inline constexpr engine::Color kText = engine::rgb(0xFFFFFF);
inline constexpr engine::Color kMuted = engine::rgb(0xA8B0C8);      ///< secondary text
inline constexpr engine::Color kDeepNight = engine::rgb(0x0B0E18);  ///< darker than the night: unlit lamps
inline constexpr engine::Color kDim{0, 0, 0, 0.6f};  ///< the shade under a dialog, over the screen behind

// The race scenes: the ground below the road, and the sky behind the art.
inline constexpr engine::Color kNightCityVerge = kDeepNight, kNightCitySky = kNight;
inline constexpr engine::Color kMiamiVerge = engine::rgb(0x2A1830), kMiamiSky = engine::rgb(0x3A1F4A);
inline constexpr engine::Color kViceCityVerge = engine::rgb(0x120A1E), kViceCitySky = engine::rgb(0x14091F);
// The road and its kerb under a map page's picture.
inline constexpr engine::Color kRoad = engine::rgb(0x1B1F2E), kKerb = engine::rgb(0x3A4160);

// The dyno chart's curves, one per gear: first gear pink through to violet.
inline constexpr engine::Color kGearColors[] = {
    kAccent, engine::rgb(0xFF7A59), engine::rgb(0xFFD23F), kSuccess, kCyan, engine::rgb(0x8F7CFF),
};

/// The colour with another opacity.
constexpr engine::Color with_alpha(engine::Color color, float alpha) {
    return {color.r, color.g, color.b, alpha};
}
/// "#RRGGBB", the colour as a text colour tag takes it ("<color=#FF3BAB>").
std::string hex(engine::Color color);

}  // namespace game::palette
