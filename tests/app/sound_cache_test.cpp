// The sound cache across runs of the real program: the first run fills it, a damaged cache is logged
// once and its engine loops are made again, and a cache folder that cannot be written changes nothing
// but one log line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

#include "support/run_redline.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::string bytes_of(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int count_of(const std::string& text, const std::string& fragment) {
    int n = 0;
    for (size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++n;
    return n;
}

struct Folder {
    testing_support::TempDir dir{"sound-cache"};
    const fs::path& path = dir.path();
    Folder() { std::ofstream(path / "race.script") << "until-scene 3_ViceCity\nrun 0.5\n"; }
    /// The game's log file in the data folder, which every run appends to.
    std::string log() const { return bytes_of(path / "data" / "redline.log"); }
    testing_support::RedlineRun race() const {
        return testing_support::run_redline("--headless --scene 3_ViceCity --seed 4 --data-dir " +
                                            (path / "data").string() + " --script " +
                                            (path / "race.script").string());
    }
};

TEST(SoundCache, ADamagedCacheIsLoggedOnceAndItsEngineLoopsAreMadeAgain) {
    Folder dir;
    const fs::path cache = dir.path / "data" / "sound_cache";
    const auto first = dir.race();
    ASSERT_EQ(first.status, 0) << first.out;
    EXPECT_EQ(count_of(dir.log(), "sound cache:"), 0) << dir.log();

    // The race waited for every engine loop, so all eight are on disk; damage every file there.
    std::map<fs::path, std::string> loops;
    for (const auto& entry : fs::directory_iterator(cache)) {
        const std::string bytes = bytes_of(entry.path());
        if (bytes.find("engine cylinders=") != std::string::npos) loops[entry.path()] = bytes;
        std::string damaged = bytes;
        damaged[damaged.size() / 2] = static_cast<char>(damaged[damaged.size() / 2] ^ 0x5a);
        std::ofstream(entry.path(), std::ios::binary | std::ios::trunc) << damaged;
    }
    EXPECT_EQ(loops.size(), 8u) << "one engine loop per roster car";

    const auto second = dir.race();
    ASSERT_EQ(second.status, 0) << second.out;
    EXPECT_EQ(count_of(dir.log(), "was damaged; the sound is made again"), 1) << dir.log();
    for (const auto& [file, bytes] : loops) EXPECT_EQ(bytes_of(file), bytes) << file << " is whole again";

    dir.race();
    EXPECT_EQ(count_of(dir.log(), "sound cache:"), 1) << "the third run found nothing wrong";
}

TEST(SoundCache, AFolderThatCannotBeWrittenIsLoggedOnceAndTheRaceRuns) {
    Folder dir;
    fs::create_directories(dir.path / "data");
    std::ofstream(dir.path / "data" / "sound_cache") << "a file where the folder should be";
    const auto run = dir.race();
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(count_of(dir.log(), "sound cache: cannot create"), 1) << dir.log();
    EXPECT_NE(run.out.find("time "), std::string::npos);
}

}  // namespace
