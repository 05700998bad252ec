// Clips made ahead of need: the disk cache (found, damaged and remade, unwritable), the worker (waited
// for, never waited on at destruction) and the one-a-step preparation of the single-threaded build.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/clip_preparation.h"
#include "engine/audio/sound_cache.h"
#include "engine/core/log.h"
#include "support/temp_dir.h"

namespace {

using engine::ClipPreparation;
using engine::ClipRecipe;
using Mode = ClipPreparation::Mode;
namespace fs = std::filesystem;

struct TempFolder {
    testing_support::TempDir dir{"clips"};
    const fs::path& path = dir.path();
};

// A ramp of `n` samples: easy to tell apart and to check after a round trip through a file.
ClipRecipe ramp(const std::string& key, size_t n) {
    // `n` is captured by value because the recipe may run later on the worker, when this function
    // has long returned. The samples are i / n, so 100 samples run from 0 to 0.99 and stay below
    // 1.
    return {key, key, [n] {
                engine::SampleBuffer b;
                for (size_t i = 0; i < n; ++i)
                    b.samples.push_back(static_cast<float>(i) / static_cast<float>(n));
                return b;
            }};
}

// A file that cannot be opened gives an empty string, not an error, so a test has to check for
// emptiness before relying on the result.
std::string bytes_of(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_bytes(const fs::path& file, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are written out before
    // the next line opens the file.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Counts matching lines logged from sequence number `since` on, so lines from earlier tests do not
// matter. A line counts once however often it holds the fragment.
int log_lines_with(uint64_t since, const std::string& fragment) {
    uint64_t next = 0;
    int n = 0;
    for (const std::string& line : engine::Log::since(since, &next))
        if (line.find(fragment) != std::string::npos) ++n;
    return n;
}

TEST(ClipPreparation, ACachedSoundIsReadBackAndADamagedFileIsRemadeAndLoggedOnce) {
    engine::Log::set_echo(false);
    struct Damage {
        const char* what;
        std::function<std::string(std::string)> apply;
    };
    // Byte offsets: 8 of magic, then the format version, the sample rate, the key length, the key.
    auto flip = [](size_t at) {
        // XOR with a nonzero value is sure to change the byte. The size check leaves a string that
        // is too short as it is.
        return [at](std::string b) {
            if (at < b.size()) b[at] = static_cast<char>(b[at] ^ 0x41);
            return b;
        };
    };
    // Each case turns the good bytes of a file into bad ones. Offset 8 is the first byte after the
    // magic, so it hits the format version; the changed sample lies 20 bytes before the end.
    const std::vector<Damage> damages = {
        {"cut short", [](const std::string& b) { return b.substr(0, b.size() / 2); }},
        {"a sample changed", [flip](const std::string& b) { return flip(b.size() - 20)(b); }},
        {"the key changed", flip(24)},
        {"another format version", flip(8)},
        {"empty", [](const std::string&) { return std::string(); }},
        {"not a sound file", [](const std::string&) { return std::string(5000, 'x'); }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        TempFolder dir;
        const std::string cache = (dir.path / "sounds").string();
        // The two sounds differ in length and key, so a mix-up of their files would show.
        const ClipRecipe a = ramp("ramp a v1", 3000), b = ramp("ramp b v1", 2000);
        std::string original_a, original_b;
        std::vector<int16_t> samples_a;
        {
            ClipPreparation fresh(cache, Mode::Incremental);
            // The counter is static and keeps rising across instances, so the tests compare
            // differences.
            const uint64_t before = ClipPreparation::game_thread_syntheses();
            // get(a) is called twice here, yet the count below is 2 for both sounds together: the
            // second call returns the clip already made.
            samples_a.assign(fresh.get(a)->samples().begin(), fresh.get(a)->samples().end());
            fresh.get(b);
            EXPECT_EQ(ClipPreparation::game_thread_syntheses() - before, 2u);
            // Used for path_of(), which tells the test where a key's file lies.
            const engine::SoundCache files(cache);
            original_a = bytes_of(files.path_of(a.key));
            original_b = bytes_of(files.path_of(b.key));
            ASSERT_FALSE(original_a.empty());
        }
        {  // A clean cache: read back, nothing synthesized, the same samples.
            ClipPreparation warm(cache, Mode::Incremental);
            const uint64_t before = ClipPreparation::game_thread_syntheses();
            auto clip = warm.get(a);
            // `warm` is a new instance with no clips in memory, so an unchanged counter means that
            // the samples came from the file.
            EXPECT_EQ(ClipPreparation::game_thread_syntheses(), before);
            EXPECT_EQ(std::vector<int16_t>(clip->samples().begin(), clip->samples().end()), samples_a);
        }
        const engine::SoundCache files(cache);
        // Both files are damaged so that the single log line below proves once per instance, not
        // once per file.
        write_bytes(files.path_of(a.key), damage.apply(original_a));
        write_bytes(files.path_of(b.key), damage.apply(original_b));
        const uint64_t log_start = engine::Log::sequence();
        {
            ClipPreparation damaged(cache, Mode::Incremental);
            const uint64_t before = ClipPreparation::game_thread_syntheses();
            auto clip = damaged.get(a);
            damaged.get(b);
            EXPECT_EQ(ClipPreparation::game_thread_syntheses() - before, 2u) << "both made again";
            EXPECT_EQ(std::vector<int16_t>(clip->samples().begin(), clip->samples().end()), samples_a);
        }
        EXPECT_EQ(log_lines_with(log_start, "was damaged"), 1) << "two damaged files, one line";
        // Comparing whole files asks for more than equal samples: writing the same sound again
        // must give exactly the same bytes.
        EXPECT_EQ(bytes_of(files.path_of(a.key)), original_a) << "the file is whole again";
        EXPECT_EQ(bytes_of(files.path_of(b.key)), original_b);
    }
}

TEST(ClipPreparation, AnUnwritableCacheStillGivesEverySoundAndLogsOnce) {
    engine::Log::set_echo(false);
    TempFolder dir;
    const fs::path blocked = dir.path / "sounds";
    // A plain file in the folder's place blocks its creation even for root, whom missing write
    // permission would not stop.
    write_bytes(blocked, "a file where the folder should be");
    for (Mode mode : {Mode::Incremental, Mode::Worker}) {
        // Taken anew for each mode, because each ClipPreparation logs the failure once for itself.
        const uint64_t log_start = engine::Log::sequence();
        ClipPreparation prep(blocked.string(), mode);
        prep.add(ramp("one", 100));
        prep.add(ramp("two", 200));
        prep.finish();
        // ready() returns null for a clip that is not made yet, so these assertions also protect
        // the dereference below.
        ASSERT_NE(prep.ready("one"), nullptr);
        ASSERT_NE(prep.ready("two"), nullptr);
        EXPECT_EQ(prep.ready("two")->sample_count(), 200u);
        EXPECT_EQ(log_lines_with(log_start, "sound cache: cannot create"), 1);
    }
}

#ifndef REDLINE_NO_THREADS  // the single-threaded build has no worker
TEST(ClipPreparation, TheWorkerMakesTheClipsAndAWaitedForOneComesFirst) {
    TempFolder dir;
    ClipPreparation prep((dir.path / "sounds").string(), Mode::Worker);
    const uint64_t before = ClipPreparation::game_thread_syntheses();
    std::vector<ClipRecipe> recipes;
    // The lengths run from 20000 to 25000 samples, so the sample count alone tells which clip came
    // back.
    for (int i = 0; i < 6; ++i) recipes.push_back(ramp("clip " + std::to_string(i), 20000 + 1000 * i));
    for (const ClipRecipe& r : recipes) prep.add(r);
    auto last = prep.get(recipes.back());  // waits for the worker, which takes it next
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->sample_count(), 25000u);
    prep.finish();
    EXPECT_TRUE(prep.done());
    for (const ClipRecipe& r : recipes) EXPECT_NE(prep.ready(r.key), nullptr) << r.key;
    // Waiting in get() must leave the work to the worker; had the caller made the clip itself, the
    // counter would have risen.
    EXPECT_EQ(ClipPreparation::game_thread_syntheses(), before) << "nothing made on the game thread";
    EXPECT_EQ(prep.get(recipes[2]), prep.ready(recipes[2].key)) << "one clip per key";
}

TEST(ClipPreparation, DestroyingItDoesNotWaitForTheWorker) {
    // The recipe holds the worker until the test lets it go, after the destructor returned: a
    // destructor that waited would never return.
    std::promise<void> release;
    // A shared future can be copied, which keeps the recipe's lambda copyable; a plain future
    // could only be moved.
    std::shared_future<void> released = release.get_future().share();
    {
        ClipPreparation prep({}, Mode::Worker);
        // `released` is captured by value because the worker may still be using it after this
        // block, and even after the test function, has ended.
        prep.add({"slow", "slow", [released] {
                      released.wait();
                      return engine::SampleBuffer{};
                  }});
    }
    // This comes after the block on purpose: set earlier, it would let a waiting destructor return
    // and the test would prove nothing.
    release.set_value();
}
#endif

TEST(ClipPreparation, WithoutThreadsEachStepMakesOneClipInOrder) {
    ClipPreparation prep({}, Mode::Incremental);
    prep.add(ramp("first", 10));
    prep.add(ramp("second", 10));
    EXPECT_EQ(prep.ready("first"), nullptr) << "nothing before a step";
    // One step makes one clip, the oldest in the queue, so "second" is still missing and done()
    // stays false until the next step.
    prep.step();
    EXPECT_NE(prep.ready("first"), nullptr);
    EXPECT_EQ(prep.ready("second"), nullptr);
    EXPECT_FALSE(prep.done());
    prep.step();
    EXPECT_NE(prep.ready("second"), nullptr);
    EXPECT_TRUE(prep.done());
    // A key nobody queued is made when asked, once.
    auto late = prep.get(ramp("late", 5));
    // The second recipe is a new object with the same key, so getting the same pointer shows that
    // clips are found by key.
    EXPECT_EQ(prep.get(ramp("late", 5)), late);
}

}  // namespace
