/*
 * Builds the race's short cues from pitched notes and filtered noise, and hands them out as shared
 * clips. race_sound_recipe turns an id into a key, a name and a deferred synthesis call;
 * race_sound_clip passes that recipe to the sound bank, which supplies the clip. The melodic cues
 * go through add_note, which mixes notes into one growing buffer. Each synth function scales its
 * finished mix to a fixed peak as the last step, so the levels inside a mix matter only relative
 * to each other.
 */
#include "game/content/race_sounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "engine/audio/synth_dsp.h"
#include "game/content/sound_bank.h"
#include "game/content/sound_synthesis.h"

namespace game {
namespace {

using engine::SampleBuffer;
using engine::dsp::kTwoPi;

constexpr int kRate = kSynthSampleRate;

size_t samples_for(double seconds) {
    return static_cast<size_t>(std::lround(seconds * kRate));
}
double seconds_at(size_t i) {
    return static_cast<double>(i) / kRate;
}
double midi_hz(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}
// Rise and fall are multiplied, so both apply where they overlap in a very short note. A zero
// attack or release turns that side off instead of dividing by zero.
float gate(double t, double length, double attack, double release) {
    const double up = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    const double down = release > 0 ? std::clamp((length - t) / release, 0.0, 1.0) : 1.0;
    return static_cast<float>(up * down);
}
// The same soft square as the shift badges, so the race's beeps sound like one set.
float soft_square(double phase) {
    return static_cast<float>(std::sin(phase) + 0.3 * std::sin(3 * phase) + 0.12 * std::sin(5 * phase));
}

void normalize(std::vector<float>& out, float peak) {
    float high = 0;
    // The peak is taken from absolute values, and a silent or empty buffer is left as it is, which
    // avoids dividing by zero.
    for (float s : out) high = std::max(high, std::fabs(s));
    if (high > 0)
        for (float& s : out) s *= peak / high;
}

// Adds to what is already in the buffer and lengthens it with silence when needed, so notes may
// overlap and come in any order.
void add_note(std::vector<float>& out, double at, double hz, double length) {
    const size_t from = samples_for(at);
    const size_t n = samples_for(length);
    if (out.size() < from + n) out.resize(from + n, 0.f);
    for (size_t i = 0; i < n; ++i) {
        const double t = seconds_at(i);
        // The release is at most a third of the note: a 0.12 s beep releases over 0.04 s, a 0.36 s
        // one over the full 0.06 s.
        out[from + i] += soft_square(kTwoPi * hz * t) * gate(t, length, 0.004, std::min(0.06, length / 3));
    }
}

SampleBuffer notes(const std::vector<std::pair<int, double>>& midi_and_length, double step, float peak) {
    std::vector<float> out;
    for (size_t k = 0; k < midi_and_length.size(); ++k)
        add_note(out, static_cast<double>(k) * step, midi_hz(midi_and_length[k].first),
                 midi_and_length[k].second);
    normalize(out, peak);
    return SampleBuffer{std::move(out), kRate};
}

}  // namespace

SampleBuffer synth_race_beep(double hz, double seconds) {
    std::vector<float> out;
    add_note(out, 0, hz, seconds);
    normalize(out, 0.55f);
    return SampleBuffer{std::move(out), kRate};
}

SampleBuffer synth_race_cue(bool rising) {
    return rising ? notes({{84, 0.09}, {91, 0.16}}, 0.1, 0.5f) : notes({{67, 0.12}, {60, 0.22}}, 0.13, 0.5f);
}

SampleBuffer synth_finish_sound() {
    constexpr double kLength = 0.7;
    std::vector<float> out(samples_for(kLength));
    engine::dsp::Noise rng(7);
    float low = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = seconds_at(i);
        // Noise swept from dark to bright and back: a car passing the line.
        const float cut = static_cast<float>(0.05 + 0.4 * std::sin(3.14159 * t / kLength));
        // A one-pole low-pass whose coefficient goes from 0.05 up to 0.45 at mid-length and back;
        // `low` has to carry over from sample to sample.
        low += (rng.next() - low) * cut;
        const double ping = std::sin(kTwoPi * midi_hz(96) * t) * std::exp(-t / 0.18);
        out[i] = static_cast<float>(0.6 * low * gate(t, kLength, 0.03, 0.25) + 0.5 * ping);
    }
    normalize(out, 0.6f);
    return SampleBuffer{std::move(out), kRate};
}

SampleBuffer synth_race_sting(bool won) {
    return won ? notes({{72, 0.5}, {76, 0.45}, {79, 0.4}, {84, 0.6}}, 0.09, 0.6f)
               : notes({{67, 0.3}, {63, 0.3}, {60, 0.7}}, 0.22, 0.5f);
}

engine::ClipRecipe race_sound_recipe(RaceSoundId id) {
    auto recipe = [](const char* name, std::function<SampleBuffer()> make) {
        return engine::ClipRecipe{versioned_sound_key(name), name, std::move(make)};
    };
    switch (id) {
        case RaceSoundId::AmberBeep:
            return recipe("amber", [] { return synth_race_beep(midi_hz(81), 0.12); });
        case RaceSoundId::GreenTone:
            return recipe("green", [] { return synth_race_beep(midi_hz(93), 0.36); });
        case RaceSoundId::LaunchGreat:
            return recipe("launch_great", [] { return synth_race_cue(true); });
        case RaceSoundId::LaunchGood:
            return recipe("launch_good", [] { return synth_race_beep(midi_hz(86), 0.1); });
        case RaceSoundId::LaunchBogged:
            return recipe("launch_bogged", [] { return synth_race_cue(false); });
        case RaceSoundId::Finish:
            return recipe("finish", synth_finish_sound);
        case RaceSoundId::WinSting:
            return recipe("win", [] { return synth_race_sting(true); });
        case RaceSoundId::LoseSting:
            return recipe("lose", [] { return synth_race_sting(false); });
    }
    // Reached only by a value outside the enumerators; it yields an empty buffer.
    return recipe("silence", [] { return SampleBuffer{}; });
}

std::shared_ptr<const engine::AudioClip> race_sound_clip(RaceSoundId id) {
    return sound_bank().get(race_sound_recipe(id));
}

}  // namespace game
