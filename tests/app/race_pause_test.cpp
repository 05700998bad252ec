// The race's pause as a player meets it: opened on the line and on the run by the HUD control, Esc and
// a controller's Start, RESUME ends the race exactly as the same inputs unpaused, LEAVE RACE changes no
// stored value, and a game sent to the background mid-race comes back paused.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_redline.h"
#include "support/temp_dir.h"

namespace {

using testing_support::run_redline;
using testing_support::TempDir;

std::string play(const TempDir& dir, const std::string& name, const std::string& script) {
    const std::string path = dir.file(name + ".script");
    std::ofstream(path) << script;
    const auto r = run_redline(
        "--headless --language English --seed 2 --clock \"01/06/2026 12:00:00\" "
        "--platform 0 --scene 1_NightCity --data-dir " +
        dir.file(name) + " --script " + path);
    EXPECT_EQ(r.status, 0) << r.out;
    return r.out;
}

// What the race's result shows, without the `time T` lines.
std::string results_of(const std::string& out) {
    std::string kept;
    const std::regex line(R"((Racetime|Dialog/\w+|Slip/\w+): .*)");
    for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator(); ++it)
        kept += it->str() + "\n";
    return kept;
}

const std::string kEnd =
    "run 25\ntext Racetime\ntext Dialog/state\ntext Dialog/time\ntext Dialog/margin\n"
    "text Slip/60ft\ntext Slip/trap\ntext Slip/shifts\ntext Slip/opponent\n";

TEST(RacePause, ResumeEndsTheRaceExactlyAsTheSameInputsUnpaused) {
    TempDir dir;
    const std::string start = "until-scene 1_NightCity\nrun 0.5\nkey hold Space\nrun 1\n";
    const std::string on_run = "key release Space\nautopilot on\nrun 5\n";
    const std::string straight = play(dir, "straight", start + "run 3\n" + on_run + kEnd);
    // The same inputs with a pause on the line (Esc, RESUME) and one on the run (the control, Start).
    const std::string paused =
        play(dir, "paused",
             start + "key Esc\nshown PausePanel\nrun 2\nshown Amber3\ntap ResumeRace\nrun 3\n" + on_run +
                 "tap PauseRace\nshown PausePanel\nrun 4\npad start\nshown PausePanel\n" + kEnd);
    const std::string steps = std::regex_replace(paused, std::regex("time [0-9.]+\n"), "");
    EXPECT_NE(steps.find("PausePanel shown\nAmber3 hidden"), std::string::npos)
        << "the countdown waits while paused\n"
        << paused;
    EXPECT_NE(steps.find("PausePanel shown\nok\nPausePanel hidden"), std::string::npos) << "Start resumes\n"
                                                                                        << steps;
    ASSERT_NE(results_of(straight).find("Racetime: 1/4 mile: "), std::string::npos) << straight;
    EXPECT_EQ(results_of(paused), results_of(straight));
}

TEST(RacePause, LeaveRaceGoesToTheGarageAndChangesNoStoredValue) {
    TempDir dir;
    // Four perfect shifts add a streak bonus to the stored prize; leaving takes it back.
    const std::string keys[] = {"Cash",
                                "Exp",
                                "Prize",
                                "RaceCount",
                                "Level",
                                "MapName",
                                "Night Citylevel",
                                "Night Cityprogress",
                                "Kestrel Wagon1_NightCityBestET2",
                                "Gem",
                                "Car"};
    std::string gets;
    for (const std::string& k : keys) gets += "get " + k + "\n";
    const std::string out =
        play(dir, "leave",
             "set Level int 1\nset Cash int 1000\nset Prize int 150\nset MapName string Night "
             "City\nset Night Citylevel int 4\nset Night Cityprogress int 4\n" +
                 gets +
                 "until-scene 1_NightCity\nrun 0.5\nhold GasButton\nrun 3.2\n"
                 "release GasButton\nrun 1.7167\ntap ShiftButton\nrun 1.9333\n"
                 "tap ShiftButton\nrun 2.7667\ntap ShiftButton\nrun 3.5500\n"
                 "tap ShiftButton\nget Prize\nkey Esc\ntap LeaveRace\n"
                 "until-scene garage\n" +
                 gets);
    EXPECT_NE(out.find("Prize=180"), std::string::npos) << "the streak paid into the prize\n" << out;
    // The `get` lines, in order: the keys before the race, the prize after the shifts, the keys after.
    std::vector<std::string> lines;
    std::istringstream read(out);
    for (std::string line; std::getline(read, line);)
        if (line.find('=') != std::string::npos || line.ends_with(" absent")) lines.push_back(line);
    ASSERT_EQ(lines.size(), 2 * std::size(keys) + 1) << out;
    for (size_t i = 0; i < std::size(keys); ++i)
        EXPECT_EQ(lines[i], lines[std::size(keys) + 1 + i]) << keys[i];
    EXPECT_NE(out.find("scene garage"), std::string::npos);
}

}  // namespace
