// The tests' temporary folders: gone after a failed assertion too, and the folders of a killed run are
// removed by the next run while those of running processes stay.
#include "support/temp_dir.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

fs::path made_before_failing;

void fail_with_a_folder() {
    TempDir dir("failing");
    made_before_failing = dir.path();
    fs::create_directories(dir.path() / "locked" / "deeper");
    std::ofstream(dir.path() / "locked" / "deeper" / "file") << "x";
    fs::permissions(dir.path() / "locked", fs::perms::owner_read);  // no entry, no writing
    ASSERT_TRUE(false) << "the test fails here";
}

TEST(TempDir, IsRemovedAfterAFailedAssertionWithReadOnlyFoldersInside) {
    EXPECT_FATAL_FAILURE(fail_with_a_folder(), "the test fails here");
    ASSERT_FALSE(made_before_failing.empty());
    EXPECT_FALSE(fs::exists(made_before_failing)) << made_before_failing;
    EXPECT_NE(made_before_failing.filename().string().find("redline-test-" + std::to_string(getpid()) + "-"),
              std::string::npos)
        << "the name carries the pid the sweep reads";
}

#ifndef __EMSCRIPTEN__
TEST(TempDir, TheSweepRemovesOnlyTheFoldersOfEndedProcesses) {
    // The id of a process that has ended: a child that exited and was waited for.
    const pid_t child = fork();
    if (child == 0) _exit(0);
    ASSERT_GT(child, 0);
    waitpid(child, nullptr, 0);
    const std::string dead = std::to_string(child), alive = std::to_string(getppid()),
                      self = std::to_string(getpid());

    TempDir where;
    struct Case {
        std::string name;
        bool removed;
    };
    const Case cases[] = {
        {"redline-test-" + dead + "-a1B2c3", true},
        {"redline-test-" + dead + "-label-a1B2c3", true},
        {"redline-test-" + alive + "-a1B2c3", false},  // a running process (the one that started us)
        {"redline-test-" + self + "-a1B2c3", false},   // this process
        {"redline-test-" + dead + "-abc", false},      // not a name TempDir makes
        {"redline-test-a1B2c3", false},                // an older name without a pid
        {"redline-test--a1B2c3", false},
        {"other-" + dead + "-a1B2c3", false},
    };
    for (const Case& c : cases) {
        fs::create_directories(where.path() / c.name / "inside");
        std::ofstream(where.path() / c.name / "inside" / "file") << "x";
    }
    fs::permissions(where.path() / cases[0].name / "inside", fs::perms::owner_read);
    testing_support::remove_stale_test_folders(where.path());
    for (const Case& c : cases) EXPECT_EQ(!fs::exists(where.path() / c.name), c.removed) << c.name;
}
#endif

}  // namespace
