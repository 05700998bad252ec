#pragma once
// The game's sounds, made in code: pure, deterministic functions from a few parameters to mono
// samples at 44.1 kHz, and the shared clips built from them.
//
// The engine loop is the one that matters most: the car plays it at a pitch equal to its revs, so at
// pitch 1 it must sound like an engine at 7,000 rpm. It is built on the firing frequency (a 4-cylinder
// fires twice per revolution: 7000 / 60 × 2 = 233 Hz) and loops over a whole number of engine cycles,
// so every harmonic and every cylinder's beat meets itself at the seam.
#include <cstdint>
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/sample_buffer.h"

namespace game {

constexpr int kSynthSampleRate = 44100;
/// Revolutions per minute that the engine loop stands for at pitch 1.
constexpr float kEngineLoopRpm = 7000;

/// A car's engine voice.
struct EngineCharacter {
    int cylinders = 4;        ///< 1..16; sets the firing frequency
    float roughness = 0.3f;   ///< 0 smooth .. 1 lumpy: uneven cylinders and cycle-to-cycle jitter
    float brightness = 0.5f;  ///< 0 dark and muffled .. 1 raspy, strong upper harmonics
    uint32_t seed = 1;        ///< picks this engine's unevenness and noise
    bool operator==(const EngineCharacter&) const = default;
};

/// Firings per second of an engine with `cylinders` at `rpm` (four-stroke: each cylinder fires once
/// every two revolutions).
double engine_firing_frequency(int cylinders, double rpm = kEngineLoopRpm);
/// Samples in one engine cycle (two revolutions) at kEngineLoopRpm: 756 at 44.1 kHz.
int engine_cycle_samples();

/// Seamless engine loop of about 2 s: kEngineLoopRpm at pitch 1.
engine::SampleBuffer synth_engine_loop(const EngineCharacter& character = {});
/// Seamless 1 s turbo whistle: a 1.4 kHz tone with a slight vibrato and a breath of air.
engine::SampleBuffer synth_turbo_whistle();
/// Blow-off valve: a 0.7 s "pssh" of noise that darkens as it fades.
engine::SampleBuffer synth_blow_off();
/// Seamless 2 s tyre skid: band-passed noise with a slow wobble.
engine::SampleBuffer synth_skid();
/// Seamless 2 s nitrous hiss: bright noise with a fast flutter.
engine::SampleBuffer synth_nitrous_hiss();
/// Exhaust backfire: a 0.4 s pop, a falling thump under a noisy crack.
engine::SampleBuffer synth_backfire(uint32_t seed = 1);
/// Interface sounds: `Click1` (a short tick when a screen opens), `Tone1` (a soft tone for back and
/// browsing).
engine::SampleBuffer synth_click1();
engine::SampleBuffer synth_tone1();
/// Race badges: shift now (amber two-tone beep), perfect (bright rising chime), late (low buzz).
engine::SampleBuffer synth_shift_now_badge();
engine::SampleBuffer synth_perfect_badge();
engine::SampleBuffer synth_late_badge();

/// Number of background music loops.
constexpr int kMusicLoopCount = 2;
/// Seamless synth-wave loop `index` (0 or 1; others wrap): bass line, pad and drums, 8-16 s.
engine::SampleBuffer synth_music_loop(int index);

/// The shared clips (see sound_bank.h for where and when they are made).
enum class SoundId {
    TurboWhistle,
    BlowOff,
    Skid,
    NitrousHiss,
    Backfire,
    Click1,
    Tone1,
    ShiftNowBadge,
    PerfectBadge,
    LateBadge,
    Music1,
    Music2,  // keep last: the clip list is sized by it
};
/// The clip of `id`: prepared ahead by the sound bank, or made now if nobody prepared it.
std::shared_ptr<const engine::AudioClip> synthesized_clip(SoundId id);
/// The engine loop for a character, made once per distinct character.
std::shared_ptr<const engine::AudioClip> engine_loop_clip(const EngineCharacter& character);

}  // namespace game
