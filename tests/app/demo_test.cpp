/*
 * Runs the real program's demo for three races with a fixed seed and checks the report it prints,
 * one line per race, for form, order and plausible times.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>

#include "support/run_redline.h"
#include "support/temp_dir.h"

namespace {

TEST(Demo, PlaysTheAskedRacesFromTheGarageAndReportsEach) {
    const testing_support::TempDir dir("redline-demo");
    const auto run = testing_support::run_redline("--headless --demo 3 --seed 2 --data-dir " + dir.str());
    const std::string& out = run.out;
    EXPECT_EQ(run.status, 0) << out;

    const std::regex line(
        R"(race (\d): Night City level (\d) (WIN|LOSE) prize (\d+)\$ time ([\d.]+) s 0-100 ([\d.]+) s)");
    std::istringstream lines(out);
    int count = 0;
    for (std::string l; std::getline(lines, l);) {
        std::smatch m;
        // The whole line must match, so any other output, even a blank line, fails the test.
        ASSERT_TRUE(std::regex_match(l, m, line)) << l;
        EXPECT_EQ(std::stoi(m[1]), ++count);
        const double time = std::stod(m[5]);
        EXPECT_GT(time, 10);  // a race strip takes the stock car 12-16 s
        EXPECT_LT(time, 20);
        EXPECT_LT(std::stod(m[6]), 8);
    }
    // Without this, a run that printed nothing would get through the loop unchecked.
    EXPECT_EQ(count, 3);
}

}  // namespace
