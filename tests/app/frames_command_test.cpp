// The `frames` command: its line, the frames it counts, and the fresh start after each call.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_redline.h"
#include "support/temp_dir.h"

namespace {

TEST(FramesCommand, PrintsTheFiguresSinceTheLastCallAndStartsAfresh) {
    const testing_support::TempDir folder("frames");
    const std::filesystem::path& dir = folder.path();
    std::ofstream(dir / "frames.script") << "frames\nrun 1\nframes\nframes\nrun 0.5\nframes\n";

    const auto run = testing_support::run_redline("--headless --data-dir " + (dir / "data").string() +
                                                  " --script " + (dir / "frames.script").string());
    EXPECT_EQ(run.status, 0) << run.out;
    const std::regex form(R"(frames (\d+) p50_ms (\d+\.\d\d) p99_ms (\d+\.\d\d) max_ms (\d+\.\d\d))");
    std::vector<long> counts;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("time ", 0) == 0) continue;
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, form)) << line;
        const double p50 = std::stod(m[2]), p99 = std::stod(m[3]), max = std::stod(m[4]);
        EXPECT_LE(p50, p99) << line;
        EXPECT_LE(p99, max) << line;
        counts.push_back(std::stol(m[1]));
    }
    ASSERT_EQ(counts.size(), 4u) << run.out;
    EXPECT_EQ(counts[1], 60);  // `run 1`: 60 frames, and nothing from before the first call
    EXPECT_EQ(counts[2], 0);   // nothing ran since the previous call
    EXPECT_EQ(counts[3], 30);
}

}  // namespace
