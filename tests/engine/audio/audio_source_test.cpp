// AudioSource and AudioListener on the silent backend: the playback state a player would hear,
// kept on game time without a sound device.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/platform/application.h"
#include "support/test_engine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

// A clip of `seconds` of a quiet tone at 1 kHz samples per second.
std::shared_ptr<AudioClip> tone_clip(double seconds) {
    // The length is cut to whole samples: 0.5 s gives 500. A step of 0.3 radians per sample at
    // 1000 samples per second is a tone of about 48 Hz.
    std::vector<float> samples(static_cast<size_t>(seconds * 1000));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = 0.5f * static_cast<float>(std::sin(i * 0.3));
    return AudioClip::from_samples("tone", samples, 1000);
}

// The engine in `t` is built before SetUp and destroyed after TearDown. Choosing a backend is
// refused while voices are live, so the assertion in SetUp also relies on earlier tests having
// left none behind.
class AudioSourceTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(AudioSystem::use_backend(AudioBackendKind::Silent)); }
    // Master volume is static and outlives the test's engine, so a test that mutes it would affect
    // the next one without this reset.
    void TearDown() override { AudioListener::set_volume(1); }

    // The source belongs to a new object in the scene, so the pointer is good until that object is
    // destroyed. Nothing plays until the test calls play().
    AudioSource* make_source(std::shared_ptr<AudioClip> clip, const char* name = "speaker") {
        GameObject* obj = t.scene().create_object(name);
        auto* source = obj->add_component<AudioSource>();
        source->set_clip(std::move(clip));
        return source;
    }
    // Advances game time in frames, so an end of playback is seen to within a frame. The tests
    // check a little before and a little after the expected moment.
    void run(double seconds) { t.engine.run_for(seconds); }

    TestEngine t;
};

TEST_F(AudioSourceTest, VolumeAndPitchAreClampedToWhatTheDeviceAccepts) {
    // One asked value goes to both setters because their ranges differ: volume keeps 0 to 1, pitch
    // 0 to 3. Asking 2.5 gives volume 1 and pitch 2.5.
    struct Case {
        float asked, volume, pitch;
    };
    // NaN compares false with everything, so a clamp made of comparisons can let it through; here
    // it has to end up as 0.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<Case> cases{
        {0.3f, 0.3f, 0.3f}, {1, 1, 1}, {2.5f, 1, 2.5f}, {3, 1, 3},
        {7, 1, 3},          {0, 0, 0}, {-1, 0, 0},      {nan, 0, 0},
    };
    AudioSource* source = make_source(tone_clip(1));
    for (const Case& c : cases) {
        source->set_volume(c.asked);
        source->set_pitch(c.asked);
        EXPECT_FLOAT_EQ(source->volume(), c.volume) << "asked " << c.asked;
        EXPECT_FLOAT_EQ(source->pitch(), c.pitch) << "asked " << c.asked;
    }
}

TEST_F(AudioSourceTest, OneShotClipStopsAfterItsLengthDividedByPitch) {
    struct Case {
        float pitch;
        double ends_after;  // seconds of game time
    };
    for (const Case& c : std::vector<Case>{{1, 1.0}, {2, 0.5}, {0.5, 2.0}, {3, 1.0 / 3}}) {
        AudioSource* source = make_source(tone_clip(1));
        source->set_pitch(c.pitch);
        source->play();
        EXPECT_TRUE(source->is_playing());
        // Stops 0.05 s short of the end, then the next run passes it by 0.05 s. At pitch 2 the 1 s
        // clip is checked at 0.45 s and at 0.55 s.
        run(c.ends_after - 0.05);
        EXPECT_TRUE(source->is_playing()) << "pitch " << c.pitch;
        // time() is a position in the clip, not elapsed game time: 0.45 s at pitch 2 is 0.9 s. The
        // tolerance grows with pitch because a frame then moves the position further.
        EXPECT_NEAR(source->time(), (c.ends_after - 0.05) * c.pitch, 0.05 * c.pitch);
        run(0.1);
        EXPECT_FALSE(source->is_playing()) << "pitch " << c.pitch;
        destroy(&source->game_object());
    }
}

TEST_F(AudioSourceTest, LoopingClipKeepsPlayingAndWraps) {
    AudioSource* source = make_source(tone_clip(0.5));
    source->set_loop(true);
    source->set_pitch(1.5f);
    source->play();
    // 7.3 s at pitch 1.5 is 10.95 s of clip: 21 full passes of 0.5 s and 0.45 s of the next. The
    // position has to be wrapped, not the total.
    run(7.3);
    EXPECT_TRUE(source->is_playing());
    EXPECT_GE(source->time(), 0);
    EXPECT_LT(source->time(), 0.5);
    // Turning the loop off lets the current pass finish.
    source->set_loop(false);
    // A whole pass takes 0.5 / 1.5 = 0.33 s, so 0.4 s is enough to finish from any position.
    run(0.4);
    EXPECT_FALSE(source->is_playing());
}

TEST_F(AudioSourceTest, PitchZeroHoldsPlaybackWithoutStoppingIt) {
    AudioSource* source = make_source(tone_clip(1));
    source->play();
    run(0.4);
    const double held_at = source->time();
    source->set_pitch(0);
    // Five seconds are far longer than the clip, so playback measured in plain game time would
    // have ended here.
    run(5);
    EXPECT_TRUE(source->is_playing());
    EXPECT_NEAR(source->time(), held_at, 1e-6);
    // Back at pitch 2 the remaining 0.6 s of clip take 0.3 s.
    source->set_pitch(2);
    run(0.25);
    EXPECT_TRUE(source->is_playing());
    run(0.1);
    EXPECT_FALSE(source->is_playing());

    // Started while at pitch 0: it counts as playing and begins once the pitch rises.
    source->set_pitch(0);
    // Playing again after the end goes back to 0, and the three seconds at pitch 0 do not move it.
    source->play();
    run(3);
    EXPECT_TRUE(source->is_playing());
    EXPECT_NEAR(source->time(), 0, 1e-6);
    source->set_pitch(1);
    run(1.1);
    EXPECT_FALSE(source->is_playing());
}

TEST_F(AudioSourceTest, PauseKeepsThePlaceAndStopRewinds) {
    AudioSource* source = make_source(tone_clip(1));
    source->play();
    run(0.5);
    source->pause();
    EXPECT_FALSE(source->is_playing());
    // Paused time must not count. After unpausing at 0.5 the clip reaches 0.95 and still plays,
    // then passes 1 and ends.
    run(3);
    EXPECT_NEAR(source->time(), 0.5, 0.02);
    source->unpause();
    EXPECT_TRUE(source->is_playing());
    run(0.45);
    EXPECT_TRUE(source->is_playing());
    run(0.1);
    EXPECT_FALSE(source->is_playing());

    source->play();
    run(0.3);
    source->stop();
    EXPECT_FALSE(source->is_playing());
    // Unlike pause(), which kept 0.5, stop() gives up the place.
    EXPECT_EQ(source->time(), 0);
    // play() always starts from the beginning.
    source->play();
    run(0.2);
    source->play();
    EXPECT_NEAR(source->time(), 0, 1e-6);
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipWithoutReplacingIt) {
    auto music = tone_clip(10);
    AudioSource* source = make_source(music);
    source->play_one_shot(tone_clip(0.5), 3);
    // play() was never called, so a one-shot alone makes the source count as playing, while clip()
    // still returns the music.
    EXPECT_TRUE(source->is_playing());
    EXPECT_EQ(source->clip(), music);
    source->set_pitch(0.5f);  // the source's pitch applies to its one-shots: 0.5 s lasts 1 s
    run(0.9);
    EXPECT_TRUE(source->is_playing());
    run(0.2);
    EXPECT_FALSE(source->is_playing());

    source->play();
    // This one-shot lasts 5 s, so is_playing() would stay true if stop() ended the clip alone.
    source->play_one_shot(tone_clip(5));
    source->stop();  // ends the clip and every one-shot
    EXPECT_FALSE(source->is_playing());
}

TEST_F(AudioSourceTest, InactiveOrDisabledSourcesDoNotPlay) {
    AudioSource* source = make_source(tone_clip(5));
    source->play();
    source->game_object().set_active(false);
    EXPECT_FALSE(source->is_playing());
    // Both calls are ignored on an inactive object; neither may start a voice.
    source->play();
    source->play_one_shot(tone_clip(1));
    EXPECT_FALSE(source->is_playing());
    source->game_object().set_active(true);
    source->play();
    // Disabling the component silences it just as deactivating its object does.
    source->set_enabled(false);
    EXPECT_FALSE(source->is_playing());
}

TEST_F(AudioSourceTest, PlayOnStartPlaysWhenTheComponentStartsAndOnReEnable) {
    GameObject* obj = t.scene().create_object("engine");
    auto* source = obj->add_component<AudioSource>();
    source->set_clip(tone_clip(1));
    source->set_loop(true);
    source->play_on_start = true;
    // Setting the flag starts nothing by itself: the component starts in the first frame, and
    // playback begins there.
    EXPECT_FALSE(source->is_playing());
    t.frames(1);
    EXPECT_TRUE(source->is_playing());
    obj->set_active(false);
    // No frame runs between the two calls, so playback resumes inside set_active() itself.
    obj->set_active(true);
    EXPECT_TRUE(source->is_playing());
}

TEST_F(AudioSourceTest, DestroyingTheObjectReleasesItsVoicesAndClips) {
    // The voice count is shared by all sources, so the test compares with the value at its start
    // instead of with 0.
    const int before = AudioSystem::live_voice_count();
    auto clip = tone_clip(2);
    // A weak pointer watches the clip without keeping it alive, so it expires once the source and
    // its voices have let go.
    std::weak_ptr<AudioClip> watch = clip;
    AudioSource* source = make_source(clip);
    source->set_loop(true);
    source->play();
    source->play_one_shot(clip);
    clip.reset();  // the source keeps what it plays
    EXPECT_FALSE(watch.expired());
    // The looping clip and the one-shot take a voice each, although both play the same clip.
    EXPECT_EQ(AudioSystem::live_voice_count(), before + 2);
    // The backend cannot be swapped under live voices.
    EXPECT_FALSE(AudioSystem::use_backend(AudioBackendKind::Silent));

    destroy(&source->game_object());
    // The frame gives the destruction time to take effect before voices and clip are checked.
    t.frames(1);
    EXPECT_EQ(AudioSystem::live_voice_count(), before);
    EXPECT_TRUE(watch.expired());
}

TEST_F(AudioSourceTest, ChangingTheClipStopsWhatPlays) {
    AudioSource* source = make_source(tone_clip(3));
    source->play();
    auto other = tone_clip(0.2);
    // The old clip stops at once and the new one waits for play(). It then ends after its own 0.2
    // s, not after the old clip's 3 s.
    source->set_clip(other);
    EXPECT_FALSE(source->is_playing());
    source->play();
    run(0.25);
    EXPECT_FALSE(source->is_playing());
    source->set_clip(nullptr);
    // Without a clip play() has nothing to start, and the source must not report that it plays.
    source->play();
    EXPECT_FALSE(source->is_playing());
}

TEST_F(AudioSourceTest, MasterVolumeIsClampedAndNeedsNoListener) {
    struct Case {
        float asked, kept;
    };
    for (const Case& c : std::vector<Case>{{0, 0}, {0.25f, 0.25f}, {1, 1}, {4, 1}, {-2, 0}}) {
        // No listener exists in this scene: the master volume is static and does not need one.
        AudioListener::set_volume(c.asked);
        EXPECT_FLOAT_EQ(AudioListener::volume(), c.kept);
    }
    // Muting is not stopping: sources carry on under a master volume of 0.
    AudioSource* source = make_source(tone_clip(1));
    AudioListener::set_volume(0);
    source->play();
    run(0.5);
    EXPECT_TRUE(source->is_playing());
}

TEST_F(AudioSourceTest, ListenerFollowsItsObject) {
    GameObject* camera = t.scene().create_object("camera");
    auto* listener = camera->add_component<AudioListener>();
    EXPECT_EQ(AudioListener::current(), listener);
    camera->transform().set_position({12, 3, -10});
    t.frames(1);
    EXPECT_EQ(AudioSystem::listener_position(), (Vec3{12, 3, -10}));
    destroy(camera);
    t.frames(1);
    EXPECT_EQ(AudioListener::current(), nullptr);
    // the ears go back to the origin, not left where the destroyed camera was
    EXPECT_EQ(AudioSystem::listener_position(), (Vec3{}));
}

TEST(AudioSystem, HeadlessRunsUseTheSilentBackend) {
    // The headless flag is shared by the whole process, so its old value is put back for the tests
    // that follow.
    const bool was_headless = Application::is_headless();
    Application::set_headless(true);
    ASSERT_TRUE(AudioSystem::use_backend(AudioBackendKind::Automatic));
    EXPECT_STREQ(AudioSystem::backend_name(), "silent");
    Application::set_headless(was_headless);
}

}  // namespace
