/*
 * Defines the interface colours as compile-time constants, which code such as the widget theme and
 * the level buttons reads directly. Changing a value here therefore recolours everything built
 * from that name, so check its other uses first.
 */
#pragma once
// The one palette of every screen (look.md).
#include "engine/ui/ui_behaviour.h"

namespace game::palette {

inline constexpr engine::Color kNight = engine::rgb(0x0E1220);
inline constexpr engine::Color kPanel = engine::rgb(0x161B2E, 0.92f);
inline constexpr engine::Color kEdge = engine::rgb(0x2A3150);
inline constexpr engine::Color kAccent = engine::rgb(0xFF3BAB);
inline constexpr engine::Color kCyan = engine::rgb(0x27E0FF);
inline constexpr engine::Color kSuccess = engine::rgb(0x3DDC84);
inline constexpr engine::Color kWarning = engine::rgb(0xFFB020);
inline constexpr engine::Color kDanger = engine::rgb(0xFF4D4D);
inline constexpr engine::Color kText = engine::rgb(0xFFFFFF);
inline constexpr engine::Color kMuted = engine::rgb(0xA8B0C8);

}  // namespace game::palette
