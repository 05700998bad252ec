#pragma once
// The global manager: the one object the boot creates and keeps for the whole run. It carries the roster
// (CarList), the in-memory flags (GameManager), the background music (a looping AudioSource with
// random_song over the synthesized music loops, made when picked) and attribution_start.
#include "engine/core/object_template.h"

namespace game {

/// The name the boot gives the global manager.
inline constexpr const char* kGlobalManagerName = "Global_Manager";
/// Volume of the background music.
inline constexpr float kMusicVolume = 0.5f;

engine::ObjectTemplate global_manager_template();

}  // namespace game
