#pragma once
// The race's own cues, made in code like the other sounds: the start-light beeps, the launch-grade
// cues, the finish and the win and lose stings. Each is a short mono clip at 44.1 kHz.
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/clip_preparation.h"
#include "engine/audio/sample_buffer.h"

namespace game {

/// A plain beep: `hz` for `seconds`, with a click-free attack and release.
engine::SampleBuffer synth_race_beep(double hz, double seconds);
/// A rising two-note cue (a great launch) or a falling one (a bogged launch).
engine::SampleBuffer synth_race_cue(bool rising);
/// The finish: a bright swoosh of noise under a high ping.
engine::SampleBuffer synth_finish_sound();
/// The win sting (a major triad up) and the lose sting (a minor third down, slower).
engine::SampleBuffer synth_race_sting(bool won);

enum class RaceSoundId {
    AmberBeep,     ///< each amber light: A5, 120 ms
    GreenTone,     ///< green: A6, 360 ms
    LaunchGreat,   ///< rising cue
    LaunchGood,    ///< one short beep
    LaunchBogged,  ///< falling cue
    Finish,
    WinSting,
    LoseSting,  // keep last: the sound bank prepares every id up to it
};
/// How the sound bank makes and keys each cue.
engine::ClipRecipe race_sound_recipe(RaceSoundId id);
/// The shared clip: prepared ahead by the sound bank (see sound_bank.h), or made now if nobody did.
std::shared_ptr<const engine::AudioClip> race_sound_clip(RaceSoundId id);

}  // namespace game
