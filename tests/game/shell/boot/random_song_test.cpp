// The music on the global manager: it picks each song equally often, and plays nothing without songs.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/random.h"
#include "game/shell/boot/random_song.h"
#include "support/test_engine.h"

namespace {

// Repeats the pick with 1200 different seeds for lists of one, two and three songs and counts
// which clip ends up on the audio source. Each draw uses a new object that gets its source and
// songs, runs one frame and is destroyed again. The second test leaves the song list empty and
// expects the source to stay without a clip.
TEST(BootMusic, EverySongIsPickedEquallyOftenTheLastIncluded) {
    ASSERT_TRUE(engine::AudioSystem::use_backend(engine::AudioBackendKind::Silent));
    constexpr int kDraws = 1200;
    testing_support::TestEngine t;
    std::vector<game::Song> clips;
    const std::vector<float> silence(100, 0.f);
    for (int i = 0; i < 3; ++i)
        clips.push_back(
            {engine::AudioClip::from_samples("song " + std::to_string(i), silence, 1000), "", {}});

    for (size_t songs : {1u, 2u, 3u}) {
        SCOPED_TRACE(std::to_string(songs) + " songs");
        std::vector<int> picks(songs, 0);
        for (int seed = 0; seed < kDraws; ++seed) {
            // A fixed seed per draw makes the counts the same on every run, so the tolerance below
            // cannot fail by chance now and then.
            engine::Random::seed(static_cast<uint32_t>(seed));
            engine::GameObject* obj = t.scene().create_object("music");
            auto* source = obj->add_component<engine::AudioSource>();
            // The songs are assigned before the first frame, which is when the pick is made.
            obj->add_component<game::random_song>()->Songs.assign(clips.begin(), clips.begin() + songs);
            t.frames(1);
            ASSERT_TRUE(source->is_playing());
            auto it = std::find_if(clips.begin(), clips.end(),
                                   [&](const game::Song& s) { return s.clip == source->clip(); });
            ASSERT_LT(it - clips.begin(), static_cast<long>(songs));
            ++picks[static_cast<size_t>(it - clips.begin())];
            engine::destroy(obj);
        }
        const double expected = static_cast<double>(kDraws) / songs;
        // With three songs each one is expected 400 times, and 340 to 460 passes. A last song that
        // was never picked would count 0 and fail.
        for (size_t i = 0; i < songs; ++i) EXPECT_NEAR(picks[i], expected, 0.15 * expected) << "song " << i;
    }
}

TEST(BootMusic, NoSongsPlaysNothing) {
    testing_support::TestEngine t;
    engine::GameObject* obj = t.scene().create_object("music");
    auto* source = obj->add_component<engine::AudioSource>();
    obj->add_component<game::random_song>();
    t.frames(1);
    EXPECT_EQ(source->clip(), nullptr);
    EXPECT_FALSE(source->is_playing());
}

}  // namespace
