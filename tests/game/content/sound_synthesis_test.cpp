// The synthesized sounds, measured as a listener would: lengths, levels, clean loop seams, and the
// engine loop's pitch, which must read as 7,000 rpm at pitch 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "game/content/sound_synthesis.h"

using namespace game;
using engine::SampleBuffer;

namespace {

// Frequency (Hz) with the strongest component between lo and hi, from a DFT of a 0.25 s window
// in 2 Hz steps.
double dominant_frequency(const SampleBuffer& b, double lo, double hi) {
    const size_t n = std::min(b.samples.size(), size_t(b.sample_rate / 4));
    double best = 0, best_hz = 0;
    for (double hz = lo; hz <= hi; hz += 2) {
        const double w = 2 * std::numbers::pi * hz / b.sample_rate, c = std::cos(w), s = std::sin(w);
        double re = 0, im = 0, rotor_re = 1, rotor_im = 0;  // e^(i w n), advanced by one step per sample
        for (size_t i = 0; i < n; ++i) {
            re += b.samples[i] * rotor_re;
            im += b.samples[i] * rotor_im;
            const double next_re = rotor_re * c - rotor_im * s;
            rotor_im = rotor_re * s + rotor_im * c;
            rotor_re = next_re;
        }
        if (re * re + im * im > best) best = re * re + im * im, best_hz = hz;
    }
    return best_hz;
}

float peak(const SampleBuffer& b) {
    float p = 0;
    for (float s : b.samples) p = std::max(p, std::fabs(s));
    return p;
}

// The step across the loop point, against the steps inside the clip: a click would stand out.
void expect_seamless(const std::string& name, const SampleBuffer& b) {
    std::vector<float> steps;
    for (size_t i = 1; i < b.samples.size(); ++i) steps.push_back(std::fabs(b.samples[i] - b.samples[i - 1]));
    std::sort(steps.begin(), steps.end());
    const float typical = steps[steps.size() * 99 / 100];
    const float seam = std::fabs(b.samples.front() - b.samples.back());
    EXPECT_LE(seam, std::max(typical, 0.02f)) << name << " clicks at its loop point";
}

struct Sound {
    std::string name;
    std::function<SampleBuffer()> make;
    double min_seconds, max_seconds;
    bool loops;
};

std::vector<Sound> all_sounds() {
    return {
        {"engine", [] { return synth_engine_loop(); }, 1.5, 3, true},
        {"engine v8 rough",
         [] {
             return synth_engine_loop({8, 0.9f, 0.2f, 4});
         },
         1.5, 3, true},
        {"engine 5 cylinders bright",
         [] {
             return synth_engine_loop({5, 0, 1, 9});
         },
         1.5, 3, true},
        {"turbo", synth_turbo_whistle, 0.5, 2, true},
        {"skid", synth_skid, 0.5, 3, true},
        {"nitrous", synth_nitrous_hiss, 0.5, 3, true},
        {"music 1", [] { return synth_music_loop(0); }, 8, 16, true},
        {"music 2", [] { return synth_music_loop(1); }, 8, 16, true},
        {"blow-off", synth_blow_off, 0.3, 1, false},
        {"backfire", [] { return synth_backfire(); }, 0.15, 0.6, false},
        {"click1", synth_click1, 0.02, 0.1, false},
        {"tone1", synth_tone1, 0.08, 0.3, false},
        {"shift now", synth_shift_now_badge, 0.1, 0.4, false},
        {"perfect", synth_perfect_badge, 0.3, 1.2, false},
        {"late", synth_late_badge, 0.2, 0.6, false},
    };
}

TEST(SoundSynthesis, EverySoundHasASaneLengthLevelAndEdges) {
    for (const Sound& s : all_sounds()) {
        const SampleBuffer b = s.make();
        EXPECT_EQ(b.sample_rate, kSynthSampleRate) << s.name;
        EXPECT_GE(b.duration(), s.min_seconds) << s.name;
        EXPECT_LE(b.duration(), s.max_seconds) << s.name;
        EXPECT_TRUE(std::all_of(b.samples.begin(), b.samples.end(), [](float v) { return std::isfinite(v); }))
            << s.name;
        // Loud enough to hear, never clipped.
        EXPECT_GE(peak(b), 0.4f) << s.name;
        EXPECT_LE(peak(b), 1.0f) << s.name;
        if (s.loops) {
            expect_seamless(s.name, b);
        } else {  // one-shots start and end in silence, so they do not click
            EXPECT_LT(std::fabs(b.samples.front()), 0.01f) << s.name;
            EXPECT_LT(std::fabs(b.samples.back()), 0.01f) << s.name;
        }
    }
}

TEST(SoundSynthesis, SoundsAreTheSameOnEveryRun) {
    // One of each kind of generator: harmonics with seeded unevenness, looped noise, a seeded one-shot,
    // and a sequenced song.
    const std::vector<std::function<SampleBuffer()>> makers{[] {
                                                                return synth_engine_loop({6, 0.7f, 0.6f, 11});
                                                            },
                                                            synth_skid, [] { return synth_backfire(3); },
                                                            [] { return synth_music_loop(1); }};
    for (size_t i = 0; i < makers.size(); ++i)
        EXPECT_EQ(makers[i]().samples, makers[i]().samples) << "sound " << i;
    EXPECT_NE(synth_engine_loop({4, 0.3f, 0.5f, 1}).samples, synth_engine_loop({4, 0.3f, 0.5f, 2}).samples);
    EXPECT_NE(synth_backfire(1).samples, synth_backfire(2).samples);
}

TEST(SoundSynthesis, EngineLoopFiresAtSevenThousandRpm) {
    struct Case {
        int cylinders;
        double firing_hz;
    };
    for (const Case& c : std::vector<Case>{{4, 233.33}, {6, 350}, {8, 466.67}, {3, 175}}) {
        const SampleBuffer b = synth_engine_loop({c.cylinders, 0.3f, 0.5f, 1});
        EXPECT_NEAR(engine_firing_frequency(c.cylinders), c.firing_hz, 0.01);
        // The loop holds a whole number of firings, so the firing pulse meets itself at the seam.
        const double firings = b.samples.size() * c.firing_hz / b.sample_rate;
        EXPECT_NEAR(firings, std::round(firings), 0.01) << c.cylinders << " cylinders";
        EXPECT_NEAR(dominant_frequency(b, 40, 2000), c.firing_hz, 5) << c.cylinders << " cylinders";
    }
    // Brightness moves energy into the upper harmonics; the firing frequency still leads.
    const SampleBuffer bright = synth_engine_loop({4, 0.3f, 1, 1});
    EXPECT_NEAR(dominant_frequency(bright, 40, 2000), 233.33, 5);
}

TEST(SoundSynthesis, InterfaceAndBadgeSoundsHaveTheirPitch) {
    struct Case {
        std::string name;
        SampleBuffer buffer;
        double lo, hi;  // where the strongest component must lie
    };
    const std::vector<Case> cases{
        {"tone1", synth_tone1(), 600, 720},
        {"shift now", synth_shift_now_badge(), 1000, 1360},
        {"perfect", synth_perfect_badge(), 1250, 2700},
        {"late", synth_late_badge(), 60, 400},
        {"turbo", synth_turbo_whistle(), 1350, 1450},
    };
    for (const Case& c : cases) {
        const double hz = dominant_frequency(c.buffer, 40, 6000);
        EXPECT_GE(hz, c.lo) << c.name;
        EXPECT_LE(hz, c.hi) << c.name;
    }
}

TEST(SoundSynthesis, SharedClipsAreMadeOnceAndNamed) {
    auto click = synthesized_clip(SoundId::Click1);
    ASSERT_TRUE(click);
    EXPECT_EQ(click, synthesized_clip(SoundId::Click1));
    EXPECT_EQ(click->name(), "click1");
    EXPECT_EQ(click->sample_count(), synth_click1().samples.size());
    EXPECT_GE(synthesized_clip(SoundId::Music2)->length(), 8);

    const EngineCharacter v8{8, 0.6f, 0.4f, 3};
    auto engine = engine_loop_clip(v8);
    EXPECT_EQ(engine, engine_loop_clip(v8));
    EXPECT_NE(engine, engine_loop_clip({}));
}

}  // namespace
