#pragma once
// Small building blocks for synthesized sounds: a seeded noise source, filters, envelopes, and the
// loop helpers that keep a clip seamless where it wraps.
#include <cmath>
#include <cstdint>
#include <numbers>
#include <span>
#include <vector>

namespace engine::dsp {

constexpr double kTwoPi = 2 * std::numbers::pi;

/// Seeded white noise in -1..1; the same seed gives the same stream on every platform.
class Noise {
  public:
    explicit Noise(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    /// Uniform in -1..1.
    float next() { return static_cast<float>(next_u64() >> 11) * 0x1.0p-52f - 1.f; }
    /// Uniform in 0..1.
    float next01() { return static_cast<float>(next_u64() >> 40) * 0x1.0p-24f; }

  private:
    uint64_t next_u64() {  // splitmix64
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    uint64_t state_;
};

/// Two-pole filter (the usual audio biquad recipes); frequencies in Hz.
class Biquad {
  public:
    static Biquad lowpass(double hz, double q, int rate) { return make(hz, q, rate, Kind::Low); }
    static Biquad highpass(double hz, double q, int rate) { return make(hz, q, rate, Kind::High); }
    /// Band-pass with 0 dB at the centre.
    static Biquad bandpass(double hz, double q, int rate) { return make(hz, q, rate, Kind::Band); }

    float process(float x) {
        const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
        return static_cast<float>(y);
    }

  private:
    enum class Kind { Low, High, Band };
    static Biquad make(double hz, double q, int rate, Kind kind) {
        const double w = kTwoPi * std::fmin(hz, rate * 0.49) / rate;
        const double alpha = std::sin(w) / (2 * q), c = std::cos(w), a0 = 1 + alpha;
        Biquad f;
        if (kind == Kind::Low) f.b0_ = f.b2_ = (1 - c) / 2 / a0, f.b1_ = (1 - c) / a0;
        if (kind == Kind::High) f.b0_ = f.b2_ = (1 + c) / 2 / a0, f.b1_ = -(1 + c) / a0;
        if (kind == Kind::Band) f.b0_ = alpha / a0, f.b1_ = 0, f.b2_ = -alpha / a0;
        f.a1_ = -2 * c / a0;
        f.a2_ = (1 - alpha) / a0;
        return f;
    }
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

/// Filters a loop as if it had always been looping: a first pass over the loop settles the filter's
/// state, the second writes the output, so the wrap point carries no filter start-up.
template <typename Filter>
void filter_loop(std::vector<float>& loop, Filter filter) {
    for (float s : loop) filter.process(s);
    for (float& s : loop) s = filter.process(s);
}

/// Adds `sound` into a loop starting at `start`, wrapping past the end (tails of late notes sound at
/// the loop's start, as they would when it repeats).
inline void add_wrapped(std::vector<float>& loop, size_t start, std::span<const float> sound,
                        float gain = 1) {
    if (loop.empty()) return;
    for (size_t i = 0; i < sound.size(); ++i) loop[(start + i) % loop.size()] += sound[i] * gain;
}

/// Adds `sound` at `start`, dropping what runs past the end.
inline void add_at(std::vector<float>& out, size_t start, std::span<const float> sound, float gain = 1) {
    for (size_t i = 0; i < sound.size() && start + i < out.size(); ++i) out[start + i] += sound[i] * gain;
}

/// Scales so the largest magnitude is `peak` (silence stays silence).
inline void normalize_peak(std::vector<float>& samples, float peak) {
    float largest = 0;
    for (float s : samples) largest = std::fmax(largest, std::fabs(s));
    if (largest <= 0) return;
    const float k = peak / largest;
    for (float& s : samples) s *= k;
}

/// Linear fades over the first and last `seconds` (one-shot sounds start and end at 0, no click).
inline void fade_edges(std::vector<float>& samples, int rate, double in_seconds, double out_seconds) {
    const size_t in = std::min(samples.size(), static_cast<size_t>(in_seconds * rate));
    const size_t out = std::min(samples.size(), static_cast<size_t>(out_seconds * rate));
    for (size_t i = 0; i < in; ++i) samples[i] *= static_cast<float>(i) / in;
    for (size_t i = 0; i < out; ++i) samples[samples.size() - 1 - i] *= static_cast<float>(i) / out;
}

/// exp(-t / tau): the decay of a struck or released sound.
inline float decay(double t, double tau) {
    return static_cast<float>(std::exp(-t / tau));
}

/// Gentle saturation: about linear for small values, never beyond ±1.
inline float soft_clip(float x) {
    return std::tanh(x);
}

}  // namespace engine::dsp
