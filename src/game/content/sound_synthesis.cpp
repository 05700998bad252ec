/*
 * Computes the game's sounds sample by sample: engine loops, car effects, interface badges and
 * music. Most functions follow one path: fill a float buffer from oscillators and seeded noise,
 * shape it with envelopes and filters, scale it to a chosen peak and wrap it in a SampleBuffer.
 * Sounds meant to repeat use whole numbers of cycles, or wrap their tails round to the start, so
 * that the end meets the beginning. The noise seeds are fixed or come from the arguments, so the
 * order in which a function draws random numbers is part of its sound.
 */
#include "game/content/sound_synthesis.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "engine/audio/synth_dsp.h"
#include "engine/core/math.h"

namespace game {
namespace {

using engine::SampleBuffer;
using engine::dsp::kTwoPi;
namespace dsp = engine::dsp;

constexpr int kRate = kSynthSampleRate;
constexpr int kEngineCycles = 117;  // about 2 s of engine cycles: long enough that the noise does not drone

size_t samples_for(double seconds) {
    // Rounds instead of truncating, so a product that lands just below a whole number does not
    // lose a sample.
    return static_cast<size_t>(std::lround(seconds * kRate));
}
double seconds_at(size_t i) {
    return static_cast<double>(i) / kRate;
}
SampleBuffer make_buffer(std::vector<float> samples) {
    return SampleBuffer{std::move(samples), kRate};
}
double midi_hz(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

float rms(const std::vector<float>& x) {
    double sum = 0;
    for (float s : x) sum += double(s) * s;
    // Used to set noise relative to a tone by loudness rather than peak; an empty buffer gives 0.
    return x.empty() ? 0.f : static_cast<float>(std::sqrt(sum / x.size()));
}

// A sawtooth with only the harmonics below 45 % of the sample rate, so high notes do not alias.
float band_limited_saw(double phase, double hz, int max_harmonics) {
    // At 98 Hz the limit would be 202 harmonics, so max_harmonics decides; at 5000 Hz only 3 fit.
    // The floor of 1 Hz guards the division.
    const int harmonics = std::clamp(static_cast<int>(0.45 * kRate / std::max(hz, 1.0)), 1, max_harmonics);
    const double s = std::sin(phase), c = std::cos(phase);
    double sk = s, ck = c, sum = 0;
    for (int k = 1; k <= harmonics; ++k) {
        sum += sk / k;
        // Steps from sin(kx), cos(kx) to the next harmonic with the angle-sum formulas, so each
        // sample needs only one sin and one cos call. next_s holds the new sine back because the
        // cosine line still needs the old one.
        const double next_s = sk * c + ck * s;
        ck = ck * c - sk * s;
        sk = next_s;
    }
    // The sum of sin(kx)/k swings to about pi/2, so 2/pi brings the wave to roughly -1..1, apart
    // from the overshoot at the jump.
    return static_cast<float>(sum * 2 / std::numbers::pi);
}

// A soft square (odd harmonics, tapered): the timbre of the badge beeps.
float soft_square(double phase) {
    return static_cast<float>(std::sin(phase) + 0.3 * std::sin(3 * phase) + 0.12 * std::sin(5 * phase));
}

// Attack to 1 over `attack` seconds, hold, and release to 0 over the last `release` seconds of `length`.
float gate(double t, double length, double attack, double release) {
    const double up = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    const double down = release > 0 ? std::clamp((length - t) / release, 0.0, 1.0) : 1.0;
    return static_cast<float>(up * down);
}

// ---- engine loop ----

std::vector<float> engine_harmonics(int cylinders, float brightness, dsp::Noise& rng, size_t n) {
    // The harmonics are multiples of the firing frequency, not of the crankshaft's, so this layer
    // repeats identically at each firing; synth_engine_loop adds the differences between
    // cylinders.
    const double fire = engine_firing_frequency(cylinders);
    // Keeps the harmonics below about 9 kHz: a 400 Hz firing rate gets 22, a 200 Hz one would get
    // 45 and is held to 40. Index 0 of the arrays below stays unused.
    const int harmonics = std::clamp(static_cast<int>(9000 / fire), 1, 40);
    const double slope = 1.6 - brightness;  // how fast the upper harmonics fall away
    std::vector<double> amplitude(harmonics + 1), phase(harmonics + 1);
    for (int k = 1; k <= harmonics; ++k) {
        amplitude[k] = std::pow(k, -slope);
        // Near cosine alignment the harmonics add up to a pulse per firing, as exhaust pulses do.
        phase[k] = std::numbers::pi / 2 + 0.8 * rng.next();
    }
    std::vector<float> out(n);
    for (size_t i = 0; i < n; ++i) {
        const double w = kTwoPi * fire * seconds_at(i);
        double sum = 0;
        for (int k = 1; k <= harmonics; ++k) sum += amplitude[k] * std::sin(k * w + phase[k]);
        out[i] = static_cast<float>(sum);
    }
    return out;
}

}  // namespace

double engine_firing_frequency(int cylinders, double rpm) {
    // In a four-stroke engine each cylinder fires once every two turns: 4 cylinders at 6000 rpm
    // give 100 * 4 / 2 = 200 firings per second.
    return rpm / 60.0 * cylinders / 2.0;
}

int engine_cycle_samples() {
    // One full cycle is two turns, or 120 / rpm seconds; at 7000 rpm that would be 756 samples.
    // Rounding here makes the loop a whole number of equal cycles.
    return static_cast<int>(std::lround(kRate * 120.0 / kEngineLoopRpm));
}

// Out-of-range parameters are clamped rather than refused. The generator is shared by all the
// stages, in the order phases, cylinder biases, firing levels, noise; moving one stage changes the
// sound of every seed.
SampleBuffer synth_engine_loop(const EngineCharacter& character) {
    const int cylinders = std::clamp(character.cylinders, 1, 16);
    const float roughness = engine::clamp01(character.roughness);
    const float brightness = engine::clamp01(character.brightness);
    const size_t n = static_cast<size_t>(engine_cycle_samples()) * kEngineCycles;
    const size_t firings = static_cast<size_t>(kEngineCycles) * cylinders;
    // May be fractional, so the position of a firing is worked out from the sample index below
    // instead of by adding up rounded steps.
    const double firing_period = static_cast<double>(n) / firings;  // samples
    dsp::Noise rng(0x5EEDull * 1000003 + character.seed);

    std::vector<float> out = engine_harmonics(cylinders, brightness, rng, n);

    // Each cylinder fires a little differently, and no two cycles are the same: heard as the engine's
    // lumpiness, and it is what makes the revs audible at low pitch.
    std::vector<float> cylinder_bias(cylinders);
    for (float& b : cylinder_bias) b = rng.next();
    std::vector<float> level(firings);
    // The bias repeats each cycle and gives a cylinder its own character, while the second draw
    // differs for every firing. With roughness 0 all levels are 1 and the engine runs even.
    for (size_t f = 0; f < firings; ++f)
        level[f] = 1 + roughness * (0.6f * cylinder_bias[f % cylinders] + 0.35f * rng.next());

    // Combustion and intake noise, louder on each firing.
    std::vector<float> noise(n);
    for (float& s : noise) s = rng.next();
    dsp::filter_loop(noise, dsp::Biquad::bandpass(500 + 2000 * brightness, 0.7, kRate));
    // Sets the noise at 20 to 40 % of the harmonics' loudness, depending on roughness. The floor
    // under the divisor covers silent noise.
    const float noise_gain = rms(out) / std::max(rms(noise), 1e-6f) * (0.2f + 0.2f * roughness);

    for (size_t i = 0; i < n; ++i) {
        const double position = i / firing_period;
        const size_t firing = static_cast<size_t>(position);
        const double within = position - firing;
        // Glides from one firing's level to the next on a half cosine, so the volume never jumps.
        // At position 2.25 the blend is about 0.15, still mostly firing 2.
        const float blend = static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * within));
        // The modulo takes the last firing's glide back to firing 0, which keeps the loop point
        // smooth.
        const float amplitude = level[firing % firings] * (1 - blend) + level[(firing + 1) % firings] * blend;
        // Peaks at 1 on a firing and falls to 0 midway to the next, so the noise moves between its
        // full gain and 35 % of it.
        const float pulse = static_cast<float>(0.5 + 0.5 * std::cos(kTwoPi * within));
        out[i] = out[i] * amplitude + noise[i] * noise_gain * (0.35f + 0.65f * pulse * pulse);
    }
    // A little saturation for grit.
    dsp::normalize_peak(out, 1);
    for (float& s : out) s = dsp::soft_clip(1.6f * s);
    dsp::normalize_peak(out, 0.8f);
    return make_buffer(std::move(out));
}

// ---- turbo, blow-off, skid, backfire ----

SampleBuffer synth_turbo_whistle() {
    // Whole numbers of tone and vibrato cycles in one second, so the loop meets itself.
    constexpr double kTone = 1400, kVibratoHz = 5, kVibratoDepth = 0.006;
    const size_t n = kRate;
    std::vector<float> out(n);
    for (size_t i = 0; i < n; ++i) {
        const double t = seconds_at(i);
        // The sine term is the integral of the vibrato, so the pitch itself swings by 0.6 %, or
        // 8.4 Hz either side of 1400 Hz. Multiplying t by a changing frequency instead would make
        // the swing grow with time.
        const double phase =
            kTwoPi * kTone * t + kTone * kVibratoDepth / kVibratoHz * std::sin(kTwoPi * kVibratoHz * t);
        out[i] = static_cast<float>(std::sin(phase) + 0.12 * std::sin(2 * phase));
    }
    dsp::Noise rng(41);
    std::vector<float> air(n);
    for (float& s : air) s = rng.next();
    dsp::filter_loop(air, dsp::Biquad::bandpass(kTone, 6, kRate));
    // The air sits at a quarter of the whistle's loudness, however much the narrow band-pass takes
    // away.
    const float air_gain = 0.25f * rms(out) / std::max(rms(air), 1e-6f);
    for (size_t i = 0; i < n; ++i) out[i] += air[i] * air_gain;
    dsp::normalize_peak(out, 0.7f);
    return make_buffer(std::move(out));
}

SampleBuffer synth_blow_off() {
    const size_t n = samples_for(0.7);
    dsp::Noise rng(77);
    auto highpass = dsp::Biquad::highpass(900, 0.7, kRate);
    std::vector<float> out(n);
    float smoothed = 0;
    for (size_t i = 0; i < n; ++i) {
        const double t = seconds_at(i);
        // The hiss starts bright and darkens as the pressure falls.
        const double cutoff = 1200 + 6000 * std::exp(-t / 0.25);
        // One-pole low-pass coefficient for the current cutoff: about 0.64 at the initial 7200 Hz,
        // sinking towards 0.16 near 1200 Hz.
        const float k = static_cast<float>(1 - std::exp(-kTwoPi * cutoff / kRate));
        smoothed += k * (highpass.process(rng.next()) - smoothed);
        const float envelope =
            gate(t, 0.7, 0.006, 0) * (0.7f * dsp::decay(t, 0.1) + 0.3f * dsp::decay(t, 0.3));
        out[i] = smoothed * envelope;
    }
    dsp::normalize_peak(out, 0.8f);
    dsp::fade_edges(out, kRate, 0.002, 0.03);
    return make_buffer(std::move(out));
}

SampleBuffer synth_skid() {
    const size_t n = 2 * kRate;
    dsp::Noise rng(23);
    // Each call draws fresh noise from the shared generator, so the three bands are independent of
    // each other, and the order of the calls below matters.
    auto band = [&](double hz, double q) {
        std::vector<float> x(n);
        for (float& s : x) s = rng.next();
        dsp::filter_loop(x, dsp::Biquad::bandpass(hz, q, kRate));
        return x;
    };
    const auto body = band(1100, 2.5), hiss = band(2500, 5), squeal = band(950, 12);
    std::vector<float> out(n);
    for (size_t i = 0; i < n; ++i) {
        const double t = seconds_at(i);
        // 7 and 13 Hz: whole cycles in 2 s.
        const double wobble = 1 + 0.25 * std::sin(kTwoPi * 7 * t) + 0.1 * std::sin(kTwoPi * 13 * t + 1);
        out[i] = static_cast<float>((body[i] + 0.5f * hiss[i] + 1.5f * squeal[i]) * wobble);
    }
    dsp::normalize_peak(out, 0.7f);
    return make_buffer(std::move(out));
}

SampleBuffer synth_nitrous_hiss() {
    const size_t n = 2 * kRate;
    dsp::Noise rng(31);
    std::vector<float> bright(n), body(n);
    // Bright and body get separate draws so that they do not move together; both loops must keep
    // this order to give the same sound.
    for (float& s : bright) s = rng.next();
    for (float& s : body) s = rng.next();
    dsp::filter_loop(bright, dsp::Biquad::highpass(4000, 0.7, kRate));
    dsp::filter_loop(bright, dsp::Biquad::lowpass(9000, 0.7, kRate));  // a hiss, not a fizz
    dsp::filter_loop(body, dsp::Biquad::bandpass(2200, 1.5, kRate));
    std::vector<float> out(n);
    for (size_t i = 0; i < n; ++i) {
        const double t = seconds_at(i);
        const double flutter = 1 + 0.12 * std::sin(kTwoPi * 11 * t);  // 22 whole cycles per loop
        out[i] = static_cast<float>((bright[i] + 0.6f * body[i]) * flutter);
    }
    dsp::normalize_peak(out, 0.7f);
    return make_buffer(std::move(out));
}

SampleBuffer synth_backfire(uint32_t seed) {
    const size_t n = samples_for(0.4);
    dsp::Noise rng(0xBAC0ull + seed);
    auto lowpass = dsp::Biquad::lowpass(5000, 0.7, kRate);
    std::vector<float> out(n);
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        const double t = seconds_at(i);
        // The thump falls in pitch but stays above 70 Hz, where small speakers still carry it.
        phase += kTwoPi * (70 + 180 * std::exp(-t / 0.03)) / kRate;
        const float thump = static_cast<float>(std::sin(phase)) * dsp::decay(t, 0.07);
        const float crack = lowpass.process(rng.next()) * dsp::decay(t, 0.035);
        out[i] = thump + 1.2f * crack;
    }
    // The peak is brought to 1 before the clip, so the 2.2 drive distorts every seed to a similar
    // degree.
    dsp::normalize_peak(out, 1);
    for (float& s : out) s = dsp::soft_clip(2.2f * s);
    dsp::normalize_peak(out, 0.9f);
    dsp::fade_edges(out, kRate, 0.0005, 0.02);
    return make_buffer(std::move(out));
}

// ---- interface and badges ----

SampleBuffer synth_click1() {
    const size_t n = samples_for(0.045);
    dsp::Noise rng(5);
    auto highpass = dsp::Biquad::highpass(4000, 0.7, kRate);
    std::vector<float> out(n);
    for (size_t i = 0; i < n; ++i) {
        const double t = seconds_at(i);
        // Three layers with their own decay constants: a 2200 Hz tick (6 ms), a 700 Hz body (12
        // ms) and a burst of noise (1.5 ms) that marks the attack.
        out[i] = static_cast<float>(0.6 * std::sin(kTwoPi * 2200 * t) * dsp::decay(t, 0.006) +
                                    0.5 * std::sin(kTwoPi * 700 * t) * dsp::decay(t, 0.012) +
                                    0.4 * highpass.process(rng.next()) * dsp::decay(t, 0.0015));
    }
    dsp::normalize_peak(out, 0.6f);
    dsp::fade_edges(out, kRate, 0.0003, 0.005);
    return make_buffer(std::move(out));
}

SampleBuffer synth_tone1() {
    const size_t n = samples_for(0.16);
    std::vector<float> out(n);
    for (size_t i = 0; i < n; ++i) {
        const double t = seconds_at(i);
        const double tone = std::sin(kTwoPi * 660 * t) + 0.25 * std::sin(kTwoPi * 1320 * t);
        // The decay shapes the note; the gate only removes the clicks at its two ends.
        out[i] = static_cast<float>(tone) * gate(t, 0.16, 0.005, 0.01) * dsp::decay(t, 0.05);
    }
    dsp::normalize_peak(out, 0.5f);
    return make_buffer(std::move(out));
}

SampleBuffer synth_shift_now_badge() {
    // C6 then E6, 90 ms each with a 30 ms gap.
    constexpr double kBeep = 0.09, kGap = 0.03;
    const std::array<double, 2> tones{midi_hz(84), midi_hz(88)};
    std::vector<float> out(samples_for(2 * kBeep + kGap));
    for (size_t b = 0; b < tones.size(); ++b) {
        std::vector<float> beep(samples_for(kBeep));
        for (size_t i = 0; i < beep.size(); ++i) {
            const double t = seconds_at(i);
            beep[i] = soft_square(kTwoPi * tones[b] * t) * gate(t, kBeep, 0.004, 0.012);
        }
        // The second beep starts at 0.12 s, sample 5292, and with its 3969 samples ends exactly at
        // the buffer's 9261.
        dsp::add_at(out, samples_for(b * (kBeep + kGap)), beep);
    }
    dsp::normalize_peak(out, 0.55f);
    return make_buffer(std::move(out));
}

SampleBuffer synth_perfect_badge() {
    // E major arpeggio up to E7, each note a small bell.
    struct Partial {
        double ratio, amplitude, decay;
    };
    // The upper partials are quieter and die sooner, and the ratios 3.01 and 5.4 lie off the
    // harmonic series, which gives the metallic ring of a bell.
    constexpr std::array<Partial, 4> kBell{
        {{1, 1, 0.3}, {2.0, 0.35, 0.18}, {3.01, 0.18, 0.1}, {5.4, 0.08, 0.05}}};
    const std::array<int, 4> notes{88, 92, 95, 100};
    constexpr double kLength = 0.9, kStep = 0.065;
    std::vector<float> out(samples_for(kLength));
    for (size_t k = 0; k < notes.size(); ++k) {
        // Later notes are shorter by their own delay, so all four end together at 0.9 s: the last
        // starts at 0.195 s and lasts 0.705 s.
        const double hz = midi_hz(notes[k]), length = kLength - k * kStep;
        std::vector<float> note(samples_for(length));
        for (size_t i = 0; i < note.size(); ++i) {
            const double t = seconds_at(i);
            double sum = 0;
            for (const auto& p : kBell)
                sum += p.amplitude * std::sin(kTwoPi * hz * p.ratio * t) * std::exp(-t / p.decay);
            note[i] = static_cast<float>(sum) * gate(t, length, 0.002, 0.05);
        }
        dsp::add_at(out, samples_for(k * kStep), note);
    }
    dsp::normalize_peak(out, 0.6f);
    return make_buffer(std::move(out));
}

SampleBuffer synth_late_badge() {
    constexpr double kLength = 0.38, kBase = 98;  // G2, drooping 6 % as it sounds
    std::vector<float> out(samples_for(kLength));
    auto lowpass = dsp::Biquad::lowpass(1400, 0.9, kRate);
    double phase_a = 0, phase_b = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = seconds_at(i);
        const double hz = kBase * (1 - 0.06 * t / kLength);
        // Summed phases keep both waves continuous while the pitch falls from 98 Hz to about 92
        // Hz.
        phase_a += kTwoPi * hz / kRate;
        phase_b += kTwoPi * hz * 1.03 / kRate;  // a detuned twin: the beating makes it a buzz
        const float raw = band_limited_saw(phase_a, hz, 40) + band_limited_saw(phase_b, hz * 1.03, 40);
        out[i] = lowpass.process(raw) * gate(t, kLength, 0.008, 0.06);
    }
    dsp::normalize_peak(out, 0.55f);
    return make_buffer(std::move(out));
}

// ---- music ----
namespace {

// Lies far outside the offsets used, since 0 already means the root itself.
constexpr int kRest = -100;

// One song as a pattern. The sixteenth-note arrays repeat every bar, while the chords advance
// every bars_per_chord bars. bass_roots is read with the chord's index, so it needs an entry for
// each chord.
struct Track {
    double bpm;
    int bars;
    int bars_per_chord;
    std::vector<std::array<int, 3>> chords;  // MIDI notes of the pad, one chord per bars_per_chord
    std::vector<int> bass_roots;             // MIDI root of the bass under each chord
    std::array<int, 16> bass;                // per sixteenth: semitones above the root, or kRest
    std::array<float, 16> kick, snare, hat;  // per sixteenth: hit level (0 = none)
    bool arpeggio;
};

std::vector<float> bass_note(double hz, size_t length) {
    std::vector<float> out(length);
    auto lowpass = dsp::Biquad::lowpass(650, 1.2, kRate);
    const double seconds = seconds_at(length);
    for (size_t i = 0; i < length; ++i) {
        const double t = seconds_at(i);
        // A short accent over a steady 70 % level, so the note speaks clearly and still sustains.
        const float envelope = gate(t, seconds, 0.004, 0.02) * (0.7f + 0.3f * dsp::decay(t, 0.08));
        out[i] = lowpass.process(band_limited_saw(kTwoPi * hz * t, hz, 24)) * envelope;
    }
    return out;
}

std::vector<float> pad_chord(const std::array<int, 3>& notes, double held_seconds) {
    constexpr double kAttack = 0.25, kRelease = 0.5;
    // The release comes after the held time, so a chord fades out under the attack of the next
    // one.
    const double seconds = held_seconds + kRelease;
    std::vector<float> out(samples_for(seconds));
    auto lowpass = dsp::Biquad::lowpass(1800, 0.7, kRate);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = seconds_at(i);
        float sum = 0;
        for (int note : notes)
            for (double detune : {0.997, 1.003}) {
                const double hz = midi_hz(note) * detune;
                sum += band_limited_saw(kTwoPi * hz * t, hz, 8);
            }
        out[i] = lowpass.process(sum) * gate(t, seconds, kAttack, kRelease);
    }
    return out;
}

std::vector<float> kick_drum() {
    std::vector<float> out(samples_for(0.3));
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = seconds_at(i);
        // The pitch drops from 148 Hz towards 48 Hz within a few hundredths of a second, which
        // makes the thump; it is summed as phase because it keeps changing.
        phase += kTwoPi * (48 + 100 * std::exp(-t / 0.03)) / kRate;
        out[i] = static_cast<float>(std::sin(phase)) * dsp::decay(t, 0.12) * gate(t, 0.3, 0.001, 0.02);
    }
    return out;
}

// Band-passed noise for the rattle over a 190 Hz tone for the drum's body; the seed selects the
// noise.
std::vector<float> snare_drum(uint64_t seed) {
    std::vector<float> out(samples_for(0.2));
    dsp::Noise rng(seed);
    auto band = dsp::Biquad::bandpass(1800, 0.8, kRate);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = seconds_at(i);
        out[i] = (band.process(rng.next()) * 1.6f * dsp::decay(t, 0.06) +
                  0.6f * static_cast<float>(std::sin(kTwoPi * 190 * t)) * dsp::decay(t, 0.04)) *
                 gate(t, 0.2, 0.001, 0.02);
    }
    return out;
}

std::vector<float> hat(uint64_t seed) {
    std::vector<float> out(samples_for(0.05));
    dsp::Noise rng(seed);
    auto highpass = dsp::Biquad::highpass(7000, 0.7, kRate);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = seconds_at(i);
        out[i] = highpass.process(rng.next()) * dsp::decay(t, 0.012) * gate(t, 0.05, 0.0005, 0.005);
    }
    return out;
}

const Track& track(int index) {
    // Never destroyed: a worker still making a loop when the program exits reads it after the static
    // destructors have run.
    static const auto* const kTracks = new std::array<Track, kMusicLoopCount>{{
        // "Night drive": 120 bpm, 8 bars, Am F C G.
        {120,
         8,
         2,
         {{57, 60, 64}, {57, 60, 65}, {55, 60, 64}, {55, 59, 62}},
         {45, 41, 48, 43},
         {0, kRest, 0, kRest, 0, kRest, 12, kRest, 0, kRest, 0, kRest, 0, kRest, 12, kRest},
         {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0},
         {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0},
         {.15f, 0, .5f, 0, .15f, 0, .5f, 0, .15f, 0, .5f, 0, .15f, 0, .5f, .2f},
         false},
        // "Coastline": 100 bpm, 4 bars, Dm Bb F C, a syncopated bass and a soft arpeggio.
        {100,
         4,
         1,
         {{57, 62, 65}, {58, 62, 65}, {57, 60, 65}, {55, 60, 64}},
         {38, 34, 41, 36},
         {0, kRest, kRest, 0, kRest, kRest, 0, kRest, 0, kRest, kRest, 0, kRest, 12, kRest, 7},
         {1, 0, 0, 0, 0, 0, 0, .8f, 1, 0, 0, 0, 0, 0, 0, 0},
         {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0},
         {.3f, .12f, .2f, .12f, .3f, .12f, .2f, .12f, .3f, .12f, .2f, .12f, .3f, .12f, .2f, .12f},
         true},
    }};
    // The double modulo folds any index into range, negative ones too: with a count of 2, -1
    // becomes -1 + 2 = 1.
    return (*kTracks)[static_cast<size_t>(((index % kMusicLoopCount) + kMusicLoopCount) % kMusicLoopCount)];
}

}  // namespace

SampleBuffer synth_music_loop(int index) {
    const Track& song = track(index);
    // A whole number of samples per sixteenth, so the loop ends exactly on the grid.
    const size_t sixteenth = static_cast<size_t>(kRate * 60.0 / song.bpm / 4);
    const int steps = song.bars * 16;
    std::vector<float> out(sixteenth * steps);
    // The drums are rendered once and mixed in at each hit, as they do not depend on pitch or
    // step.
    const auto kick = kick_drum();
    const auto snares = std::array{snare_drum(101), snare_drum(102)};
    const auto hats = std::array{hat(201), hat(202), hat(203)};
    const int steps_per_chord = song.bars_per_chord * 16;

    for (int step = 0; step < steps; ++step) {
        const size_t at = sixteenth * step;
        const int s = step % 16;
        // With 2 bars per chord a chord lasts 32 steps, so step 70 falls in chord 2; the modulo
        // starts the progression again if the song is longer than it.
        const size_t chord = static_cast<size_t>(step / steps_per_chord) % song.chords.size();
        // The pad starts only on a chord's first step. It rings half a second past its section,
        // and for the last chord that tail wraps onto the start of the loop.
        if (step % steps_per_chord == 0)
            dsp::add_wrapped(out, at, pad_chord(song.chords[chord], seconds_at(sixteenth * steps_per_chord)),
                             0.09f);
        // Bass notes last 1.8 sixteenths, so they run on into the following step instead of
        // stopping at the grid.
        if (song.bass[s] != kRest)
            dsp::add_wrapped(
                out, at, bass_note(midi_hz(song.bass_roots[chord] + song.bass[s]), sixteenth * 9 / 5), 0.45f);
        if (song.arpeggio) {
            // Walks through the three chord notes, one octave up in the first half of the bar and
            // two in the second. Step 10 over the chord 57, 62, 65 gives 62 + 24 = 86.
            const int note = song.chords[chord][s % 3] + 12 * (1 + (s / 8) % 2);
            std::vector<float> pluck(sixteenth);
            for (size_t i = 0; i < pluck.size(); ++i) {
                const double t = seconds_at(i);
                pluck[i] = static_cast<float>(std::sin(kTwoPi * midi_hz(note) * t)) * dsp::decay(t, 0.05) *
                           gate(t, seconds_at(sixteenth), 0.002, 0.01);
            }
            dsp::add_wrapped(out, at, pluck, 0.12f);
        }
        if (song.kick[s] > 0) dsp::add_wrapped(out, at, kick, 0.9f * song.kick[s]);
        if (song.snare[s] > 0) dsp::add_wrapped(out, at, snares[step % 2], 0.5f * song.snare[s]);
        // The take is chosen by the running step, not the step in the bar. As 16 is not a multiple
        // of 3, the same beat gets another take in the next bar, which keeps the hats from
        // sounding mechanical.
        if (song.hat[s] > 0) dsp::add_wrapped(out, at, hats[step % 3], 0.5f * song.hat[s]);
    }
    // Glue: a touch of saturation over the whole mix, then the music's level under the engine.
    dsp::normalize_peak(out, 1);
    for (float& v : out) v = dsp::soft_clip(1.2f * v);
    dsp::normalize_peak(out, 0.7f);
    return make_buffer(std::move(out));
}

}  // namespace game
