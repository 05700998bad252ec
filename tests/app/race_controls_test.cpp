// The race's keys and controller buttons as a player meets them in the real program: a binding changed
// on the Controls page drives the next start's race (the new key acts, the old one no longer does), and
// the results are left with B or Esc exactly as with their BACK button.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "support/run_redline.h"
#include "support/temp_dir.h"

namespace {

using testing_support::run_redline;
using testing_support::TempDir;

std::string play(const TempDir& dir, const std::string& args, const std::string& script) {
    const std::string path = dir.file("s.script");
    std::ofstream(path) << script;
    const auto r = run_redline(
        "--headless --language English --clock \"01/06/2026 12:00:00\" "
        "--data-dir " +
        dir.file("data") + " " + args + " --script " + path);
    EXPECT_EQ(r.status, 0) << r.out;
    return r.out;
}

// The gear and the engine pitch of every `car Player` line, in order.
struct CarLine {
    int gear;
    float pitch;
};
std::vector<CarLine> car_lines(const std::string& out) {
    std::vector<CarLine> lines;
    const std::regex car(R"(g=(\d+) Speed=\S+ pitch=([0-9.]+))");
    for (auto it = std::sregex_iterator(out.begin(), out.end(), car); it != std::sregex_iterator(); ++it)
        lines.push_back({std::stoi((*it)[1]), std::stof((*it)[2])});
    return lines;
}

// The output without its `time T` lines.
std::string without_times(const std::string& out) {
    return std::regex_replace(out, std::regex("time [0-9.]+\n"), "");
}

const std::string kOpenControls = "run 0.5\ntap Back\ntap GoSettings\nrun 0.5\ntap GoControls\n";
const std::string kToRace = "until-scene 1_NightCity\nrun 1\n";

struct Rebinding {
    const char* what;
    std::string bind;     // on the Controls page: the box, then the new key or button
    std::string old_way;  // the default input, held or pressed in the race (then let go)
    std::string new_way;  // the new one
    bool shifts;          // the action is a shift up (else the gas on the line)
};

TEST(RaceControls, AReboundKeyOrButtonDrivesTheNextRaceAndTheOldOneNoLonger) {
    const std::vector<Rebinding> cases = {
        {"gas on a key", "tap BindKey gas\nkey G\n", "key hold Space\nrun 1\ncar Player\nkey release Space\n",
         "key hold G\nrun 1\ncar Player\n", false},
        {"gas on a button", "tap BindPad gas\npad y\n", "pad hold a\nrun 1\ncar Player\npad release a\n",
         "pad hold y\nrun 1\ncar Player\n", false},
        {"shift up on a key", "tap BindKey shift_up\nkey U\n", "key Left Shift\ncar Player\n",
         "key U\ncar Player\n", true},
        {"shift up on a button", "tap BindPad shift_up\npad y\n", "pad rightshoulder\ncar Player\n",
         "pad y\ncar Player\n", true},
    };
    for (const Rebinding& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        play(dir, "--scene garage --seed 3", kOpenControls + c.bind);
        // The next start: a race, driven with the old input and then the new one. Shifting needs a car
        // moving, so the (default) gas is held through the countdown first.
        const std::string moving = c.shifts ? "pad hold righttrigger\nrun 4\ncar Player\n" : "car Player\n";
        const std::string out = play(dir, "--scene 1_NightCity --seed 3",
                                     kToRace + moving + c.old_way + "shown StartLights/Amber1\n" + c.new_way +
                                         "shown StartLights/Amber1\n");
        const std::vector<CarLine> cars = car_lines(out);
        ASSERT_EQ(cars.size(), 3u) << out;
        if (c.shifts) {
            EXPECT_EQ(cars[1].gear, cars[0].gear) << "the old shift key still shifts\n" << out;
            EXPECT_EQ(cars[2].gear, cars[1].gear + 1) << "the new shift key does not shift\n" << out;
        } else {
            // On the line: the old gas neither revs nor starts the countdown; the new one does both.
            EXPECT_NEAR(cars[1].pitch, cars[0].pitch, 0.01f) << out;
            EXPECT_GT(cars[2].pitch, cars[1].pitch + 0.1f) << out;
            const size_t dark = out.find("StartLights/Amber1 hidden");
            ASSERT_NE(dark, std::string::npos) << out;
            EXPECT_NE(out.find("StartLights/Amber1 shown", dark), std::string::npos) << out;
        }
    }
}

TEST(RaceControls, TheResultsAreLeftWithBOrEscAsWithTheirBackButton) {
    // A race driven by the autopilot, its results, then away from them; then what the garage shows.
    const std::string race = kToRace + "autopilot on\nrun 21\nautopilot off\ntext Dialog/state\n";
    const std::string after =
        "until-scene garage 10\nrun 0.5\nget Cash\nget RaceCount\nget Exp\ntext Bank\nshown Menu\n";
    struct Leave {
        const char* what;
        std::string how;
    };
    struct Outcome {
        const char* what;
        std::string args;
        std::string state;
        std::vector<Leave> ways;  // the first by the on-screen buttons
    };
    const std::vector<Outcome> outcomes = {
        {"a win",
         "--seed 2",
         "YOU WIN!",
         {{"the BACK button", "tap BackButton\n"}, {"B", "pad b\n"}, {"Esc", "key Esc\n"}}},
        // A loss asks about an upgrade first: B and Esc answer it no, as NOT NOW does, then leave.
        {"a loss",
         "--seed 3",
         "YOU LOSE.",
         {{"NOT NOW, then BACK", "shown upgradePopup\ntap OnNoButtonClicked\ntap BackButton\n"},
          {"B twice", "shown upgradePopup\npad b\npad b\n"},
          {"Esc twice", "shown upgradePopup\nkey Esc\nkey Esc\n"}}},
    };
    for (const Outcome& o : outcomes) {
        std::string by_button;
        for (const Leave& w : o.ways) {
            SCOPED_TRACE(std::string(o.what) + ", " + w.what);
            TempDir dir;
            // B and Esc press at once, a tap on its release: the garage may come a frame sooner.
            const std::string out =
                without_times(play(dir, "--scene 1_NightCity " + o.args, race + w.how + after));
            EXPECT_NE(out.find("Dialog/state: " + o.state), std::string::npos) << out;
            EXPECT_NE(out.find("scene garage"), std::string::npos) << out;
            EXPECT_NE(out.find("RaceCount=1"), std::string::npos) << out;
            if (by_button.empty())
                by_button = out;
            else
                EXPECT_EQ(out, by_button) << "the garage differs from the one the buttons lead to";
        }
    }
}

}  // namespace
