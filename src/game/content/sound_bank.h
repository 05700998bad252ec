#pragma once
// The sound bank: every synthesized clip the game plays, made before a scene needs it.
//
// The loading scene starts it: the roster's engine loops and every effect and interface sound are
// queued on a worker (or made one per loading frame in the single-threaded build), and kept on disk in
// the data folder's "sound_cache" so later starts only read them. A cache key holds the sound's
// parameters and a digest of the synthesis sources, so an edited recipe never plays a stale copy. Music
// is queued when a song is picked and starts when it is ready; nothing waits for it.
#include <string>
#include <vector>

#include "engine/audio/clip_preparation.h"
#include "game/content/sound_synthesis.h"

namespace game {

/// The data folder's sub-folder that holds the cached sounds.
constexpr const char* kSoundCacheFolder = "sound_cache";

/// `what` (a sound's name and parameters) with the digest of the synthesis sources appended: the key a
/// cached copy is found by.
std::string versioned_sound_key(const std::string& what);

engine::ClipRecipe clip_recipe(SoundId id);
engine::ClipRecipe engine_loop_recipe(const EngineCharacter& character);
/// Music loop `index` (0-based).
engine::ClipRecipe music_recipe(int index);

/// The process's bank. Before start_sound_preparation() it has no cache and makes clips when asked.
engine::ClipPreparation& sound_bank();
/// Queues every engine loop of `voices` and every clip that is not music; the cache lives in
/// `data_folder`/sound_cache (no cache when `data_folder` is empty).
void start_sound_preparation(const std::string& data_folder, const std::vector<EngineCharacter>& voices);
/// Waits until every sound queued by start_sound_preparation() is made (music aside): a race, where any
/// roster car may join, calls it before its first frame.
void wait_for_prepared_sounds();

}  // namespace game
