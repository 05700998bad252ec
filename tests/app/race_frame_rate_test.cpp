// The same race at any frame rate: the countdown, the shifts' clutch and the timers count fixed steps, so
// a player's gas held on the line gives the same launch and the same run at 20 frames a second as at
// 144 (headless frames of 1/N s with --fps N).
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>

#include "app/command_line.h"
#include "support/run_redline.h"
#include "support/temp_dir.h"

namespace {

using testing_support::run_redline;
using testing_support::TempDir;

// Space pressed on the line at 0.5 s (a frame's start at every rate below) and held through green,
// then the autopilot shifts on the revs.
const char* kRace = R"(until-scene 1_NightCity
run 0.5
key hold Space
run 3.5
text LaunchBadge
key release Space
autopilot on
run 20
text Racetime
text Slip/60ft
text Slip/to100
text Slip/trap
text Slip/shifts
text Dialog/state
)";

std::string race_at(const TempDir& dir, int fps) {
    const std::string path = dir.file("race.script");
    std::ofstream(path) << kRace;
    const auto r = run_redline(
        "--headless --language English --seed 1 --clock \"01/06/2026 12:00:00\" "
        "--scene 1_NightCity --data-dir " +
        dir.file("data" + std::to_string(fps)) + " --fps " + std::to_string(fps) + " --script " + path);
    EXPECT_EQ(r.status, 0) << r.out;
    // The `time T` lines say how long each `run` was, rounded to the frame: not part of the race.
    return std::regex_replace(r.out, std::regex("time [0-9.]+\n"), "");
}

TEST(RaceFrameRate, TheSameInputsGiveTheSameLaunchAndTheSameRunAtEveryFrameRate) {
    TempDir dir;
    const std::string at_60 = race_at(dir, 60);
    EXPECT_NE(at_60.find("LaunchBadge: GREAT LAUNCH\n"), std::string::npos) << at_60;
    EXPECT_NE(at_60.find("Racetime: 1/4 mile: 13.400 sec\n"), std::string::npos) << at_60;
    for (int fps : {20, 30, 50, 144}) EXPECT_EQ(race_at(dir, fps), at_60) << fps << " frames a second";
}

TEST(RaceFrameRate, TheFrameRateOptionTakesTenToTwoHundredAndForty) {
    EXPECT_EQ(app::parse_command_line({"--fps", "144"}).options.fps, 144);
    EXPECT_EQ(app::parse_command_line({"--fps", "10"}).options.fps, 10);
    EXPECT_FALSE(app::parse_command_line({}).options.fps.has_value());
    for (const char* bad : {"9", "241", "sixty", "-30", ""})
        EXPECT_EQ(app::parse_command_line({"--fps", bad}).error, "--fps needs a whole number from 10 to 240")
            << bad;
    EXPECT_EQ(app::parse_command_line({"--fps"}).error, "--fps needs a value");
}

}  // namespace
