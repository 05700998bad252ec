// The OpenAL path, heard through OpenAL Soft's loopback device: what the mixer renders when the game
// sets pitch, volume, master volume and distances.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/openal_backend.h"
#include "support/test_engine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

// Clips are made at the rate of the loopback mix, so at pitch 1 one clip sample matches one mixed
// sample.
constexpr int kRate = OpenALBackend::kLoopbackRate;

// The tests use whole frequencies over 1 s, such as 440 full cycles, so the end of the clip joins
// its start and looping adds no click.
std::shared_ptr<AudioClip> sine_clip(double hz, double seconds) {
    std::vector<float> samples(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * hz * i / kRate));
    return AudioClip::from_samples("sine", samples, kRate);
}

// A sine with peak 0.5 has a level of about 0.354 before any gain. An empty mix counts as 0
// instead of dividing by zero.
double rms(const std::vector<float>& x) {
    double sum = 0;
    for (float s : x) sum += double(s) * s;
    return x.empty() ? 0 : std::sqrt(sum / x.size());
}

// Upward zero crossings per second.
double crossing_frequency(const std::vector<float>& x) {
    int crossings = 0;
    for (size_t i = 1; i < x.size(); ++i) crossings += x[i - 1] < 0 && x[i] >= 0;
    return crossings * double(kRate) / x.size();
}

class AudioLoopbackTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(AudioSystem::use_backend(AudioBackendKind::Loopback));
        // The request can succeed and still leave another backend in use, so the name decides
        // whether there is a mix to measure.
        if (std::string(AudioSystem::backend_name()) != "openal-loopback")
            GTEST_SKIP() << "this OpenAL has no loopback device";
    }
    // The order matters: the backend cannot be swapped under live voices, and `t` with its sources
    // is destroyed after TearDown. The scene change and one frame therefore have to come first.
    void TearDown() override {
        AudioListener::set_volume(1);
        t.engine.scenes().load_scene("test");  // drop every source before the backend goes
        t.frames(1);
        AudioSystem::use_backend(AudioBackendKind::Silent);
    }

    // The source is returned silent, so a test can set its group or position before play().
    AudioSource* looping_source(std::shared_ptr<AudioClip> clip) {
        auto* source = t.scene().create_object("speaker")->add_component<AudioSource>();
        source->set_clip(std::move(clip));
        source->set_loop(true);
        return source;
    }
    // What the mixer renders over `seconds` of game time, skipping the first 50 ms of fade-in.
    std::vector<float> listen(double seconds) {
        // Throws away what was rendered earlier, so the second take holds this stretch of time
        // alone.
        AudioSystem::take_rendered_mix();
        t.engine.run_for(seconds);
        auto mix = AudioSystem::take_rendered_mix();
        // The minimum keeps the start of the range inside a mix shorter than 50 ms. From 0.3 s of
        // sound, 0.25 s are measured.
        const size_t skip = std::min(mix.size(), size_t(kRate / 20));
        return {mix.begin() + static_cast<long>(skip), mix.end()};
    }

    TestEngine t;
};

TEST_F(AudioLoopbackTest, PitchScalesTheHeardFrequency) {
    AudioSource* source = looping_source(sine_clip(440, 1));
    source->play();
    for (float pitch : {1.f, 0.5f, 2.f, 3.f}) {
        // The pitch changes while the source plays, so the new value has to reach a voice already
        // running.
        source->set_pitch(pitch);
        // One crossing more or less in 0.45 s shifts the result by about 2.2 Hz, so the tolerance
        // allows for a few of them.
        EXPECT_NEAR(crossing_frequency(listen(0.5)), 440 * pitch, 6 * pitch) << "pitch " << pitch;
    }
}

TEST_F(AudioLoopbackTest, VolumeAndMasterVolumeScaleTheLevel) {
    AudioSource* source = looping_source(sine_clip(300, 1));
    source->play();
    // Later levels are divided by this one, so a fixed gain in the mixer cancels out. The check
    // below keeps the divisor away from 0.
    const double full = rms(listen(0.3));
    ASSERT_GT(full, 0.05);
    struct Case {
        float volume, master, level;  // level relative to full
    };
    // The two volumes multiply. A volume of 3 is clamped to 1 and gives the full level, not three
    // times as much.
    for (const Case& c : std::vector<Case>{{0.5f, 1, 0.5f}, {3, 1, 1}, {1, 0.25f, 0.25f}, {1, 0, 0}}) {
        source->set_volume(c.volume);
        AudioListener::set_volume(c.master);
        EXPECT_NEAR(rms(listen(0.3)) / full, c.level, 0.03)
            << "volume " << c.volume << " master " << c.master;
    }
}

TEST_F(AudioLoopbackTest, GroupVolumesScaleTheirOwnSourcesOnlyPlayingOnesIncluded) {
    AudioSource* effects = looping_source(sine_clip(300, 1));
    AudioSource* music = looping_source(sine_clip(300, 1));
    // The other source keeps its default group, which the cases below treat as Effects.
    music->set_group(AudioGroup::Music);
    effects->play();
    const double one = rms(listen(0.3));
    ASSERT_GT(one, 0.05);
    music->play();
    const double both = rms(listen(0.3));  // the same sine twice, in phase or not: more than one
    ASSERT_GT(both, one * 1.2);
    struct Case {
        float effects, music;
        double level;  // relative to one source at full
    };
    // At least one group is at 0 in every case, because the level of two equal sines together
    // depends on their phase and could not be predicted.
    for (const Case& c :
         std::vector<Case>{{0, 1, 1}, {1, 0, 1}, {0, 0, 0}, {0.5f, 0, 0.5}, {0, 0.25f, 0.25}}) {
        AudioSystem::set_group_volume(AudioGroup::Effects, c.effects);
        AudioSystem::set_group_volume(AudioGroup::Music, c.music);
        EXPECT_NEAR(rms(listen(0.3)) / one, c.level, 0.03) << "effects " << c.effects << " music " << c.music;
    }
    // Group volumes are static and TearDown resets the master volume alone, so they are put back
    // here.
    AudioSystem::set_group_volume(AudioGroup::Effects, 1);
    AudioSystem::set_group_volume(AudioGroup::Music, 1);
}

TEST_F(AudioLoopbackTest, MinDistanceIsWhereAttenuationBegins) {
    AudioSource* source = looping_source(sine_clip(300, 1));
    // Blend 1 makes the source fully positional, so its distance from the listener sets the level.
    source->set_spatial_blend(1);
    source->game_object().transform().set_position({4, 0, 0});  // the listener stays at the origin
    source->set_min_distance(4);
    source->play();
    // Distance and min distance are both 4, so this is the unattenuated level that the next two
    // are compared with.
    const double near = rms(listen(0.3));
    source->set_min_distance(1);  // 4 units away: 1 / 4 of the level
    EXPECT_NEAR(rms(listen(0.3)) / near, 0.25, 0.02);
    source->set_min_distance(8);  // inside the min distance: no attenuation
    EXPECT_NEAR(rms(listen(0.3)) / near, 1, 0.02);
}

TEST_F(AudioLoopbackTest, DeviceStateMatchesTheSilentBackend) {
    auto* source = t.scene().create_object("speaker")->add_component<AudioSource>();
    source->set_clip(sine_clip(440, 1));
    source->set_pitch(2);
    source->play();
    // At pitch 2 the 1 s clip ends after 0.5 s, so the two checks at 0.45 s and 0.55 s lie on
    // either side of it.
    t.engine.run_for(0.45);
    EXPECT_TRUE(source->is_playing());
    t.engine.run_for(0.1);
    EXPECT_FALSE(source->is_playing());
    // Pitch 0 holds: nothing is heard, the source still counts as playing.
    source->set_loop(true);
    source->play();
    source->set_pitch(0);
    // listen() drops the sound rendered before the pitch fell to 0 and the first 50 ms after it,
    // so what remains should be silence.
    EXPECT_LT(rms(listen(0.3)), 1e-4);
    EXPECT_TRUE(source->is_playing());
}

}  // namespace
