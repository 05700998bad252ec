#pragma once
// The global manager's template, built with the scene builders and handed to the boot by the loading
// scene (loading::global_manager): the one object the boot creates and keeps for the whole run. It
// carries the roster (CarList), the in-memory flags (GameManager), the background music (a looping
// AudioSource with random_song over the synthesized music loops, made when picked), attribution_start,
// the frame time display, the advert dispatcher and its video cover.
#include "engine/core/object_template.h"

namespace game {

/// Volume of the background music.
inline constexpr float kMusicVolume = 0.5f;

engine::ObjectTemplate global_manager_template();

}  // namespace game
