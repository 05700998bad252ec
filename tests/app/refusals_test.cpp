// Wrong command lines and script lines are refused with a message that names the fault: a command line
// with exit status 2 before the game starts (no data folder made, no store opened), a script line with
// exit status 3 before it changes anything.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/run_redline.h"
#include "support/temp_dir.h"

namespace {
namespace fs = std::filesystem;

// Runs the program headless inside `dir` (so a store written to the current folder would show there).
testing_support::RedlineRun run_in(const testing_support::TempDir& dir, const std::string& args) {
    return testing_support::run_redline(args, "cd '" + dir.str() + "' && env", true);
}

TEST(Refusals, AWrongCommandLineExitsWithTwoBeforeAnythingStarts) {
    struct Case {
        const char* what;
        std::string args;  // "DIR" stands for the test's folder
        const char* message;
    };
    const std::vector<Case> cases = {
        {"an empty data folder", "--headless --script good.script --data-dir ''",
         "--data-dir needs a folder name"},
        {"a script that is a folder", "--headless --script DIR --data-dir data", "is a folder, not a script"},
        {"a missing script", "--headless --script missing.script --data-dir data",
         "--script: no such file: \"missing.script\""},
        {"an empty script name", "--headless --script '' --data-dir data", "--script: no such file: \"\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TempDir dir("redline-refusal");
        std::ofstream(dir.file("good.script")) << "get Cash\n";
        std::string args = c.args;
        if (const auto at = args.find("DIR"); at != std::string::npos) args.replace(at, 3, dir.str());
        const auto run = run_in(dir, args);
        EXPECT_EQ(run.status, 2) << run.out;
        EXPECT_NE(run.out.find(c.message), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("usage: redline"), std::string::npos) << run.out;
        EXPECT_FALSE(fs::exists(dir.path() / "data")) << "nothing starts";
        EXPECT_FALSE(fs::exists(dir.path() / "progress.db")) << "no store in the current folder";
    }
}

TEST(Refusals, AnAbsurdScriptValueStopsTheScriptBeforeItActs) {
    struct Case {
        const char* line;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"set Speed float nan", "not a finite float: nan"},
        {"set Speed float inf", "not a finite float: inf"},
        {"set Speed float -inf", "not a finite float: -inf"},
        {"drag 960 520 10 0 1000000000", "drag needs N of 1 to 3600 frames, not 1000000000"},
        {"drag 960 520 10 0 3601", "drag needs N of 1 to 3600 frames, not 3601"},
        {"drag 960 520 10 0 1e9", "drag needs N of 1 to 3600 frames, not 1e9"},
        {"drag 960 520 10 0 0", "drag needs N of 1 to 3600 frames, not 0"},
        {"drag nan 520 10 0 5", "not a number: nan"},
        {"touch 960 inf", "not a number: inf"},
        {"clock +nan", "not a number of minutes: +nan"},
        {"clock +1e300", "not a number of minutes: +1e300"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        testing_support::TempDir dir("redline-refusal");
        std::ofstream(dir.file("bad.script")) << "set Speed float 1.5\n" << c.line << "\nget Speed\n";
        const auto run = run_in(dir, "--headless --data-dir data --script bad.script");
        EXPECT_EQ(run.status, 3) << run.out;
        EXPECT_NE(run.out.find(std::string("error: line 2: ") + c.message), std::string::npos) << run.out;
        // The refused line changed nothing: the next start still reads the value set before it.
        std::ofstream(dir.file("read.script")) << "get Speed\n";
        const auto read = run_in(dir, "--headless --data-dir data --script read.script");
        EXPECT_NE(read.out.find("Speed=1.5"), std::string::npos) << read.out;
    }
}

}  // namespace
