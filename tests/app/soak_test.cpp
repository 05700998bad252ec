#include "app/soak_runner.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <regex>
#include <sstream>
#include <string>

#include "game/shell/store/progress_store.h"
#include "support/run_redline.h"
#include "support/temp_dir.h"

namespace {

TEST(Soak, PlaysShortSoakThroughGarageAndRacesWithASoundStore) {
    const testing_support::TempDir dir("redline-soak");
    // On the development host, where the garage video of each visit pays at once.
    const auto run =
        testing_support::run_redline("--headless --soak 5 --seed 3 --platform 0 --data-dir " + dir.str());
    const std::string& out = run.out;
    EXPECT_EQ(run.status, 0) << out;

    const std::regex race(R"(race (\d): .+ (WIN|LOSE) prize \d+\$ time [\d.]+ s cash (\d+)\$ car (\d))");
    const std::regex summary(
        R"(soak: 5 races \(\d won, \d lost\), (\d+) next races, (\d+) garage visits, .*)");
    const std::regex memory(
        R"(memory after race 5: peak RSS (\d+) KiB, RSS (\d+) KiB, heap in use (\d+) KiB)");
    std::istringstream lines(out);
    int races = 0;
    bool summarised = false, measured = false;
    for (std::string l; std::getline(lines, l);) {
        std::smatch m;
        if (std::regex_match(l, m, race)) {
            EXPECT_EQ(std::stoi(m[1]), ++races);
        } else if (std::regex_match(l, m, summary)) {
            summarised = true;
            EXPECT_GE(std::stoi(m[1]), 1) << "every third race goes straight on";
            EXPECT_GE(std::stoi(m[2]), 2);
        } else if (std::regex_match(l, m, memory)) {
            measured = std::stol(m[1]) > 0 && std::stol(m[2]) > 0 && std::stol(m[3]) > 0;
        } else {
            ADD_FAILURE() << "unexpected line: " << l;
        }
    }
    EXPECT_EQ(races, 5);
    EXPECT_TRUE(summarised);
    EXPECT_TRUE(measured);
}

// The store check names the first broken rule; a sound store passes.
TEST(Soak, StoreCheckNamesTheBrokenRule) {
    // Two cars make the valid indices 0 and 1, so a Car of 2 is the first one outside the roster.
    const app::SoakContent content{{"Wagon", "Coupe"}, {"Night City", "Miami"}};
    struct Case {
        const char* what;
        std::function<void(game::ProgressStore&)> spoil;
        const char* error;  ///< a part of the message, or nullptr for a sound store
    };
    const std::vector<Case> cases = {
        {"sound", [](game::ProgressStore&) {}, nullptr},
        {"negative cash", [](game::ProgressStore& s) { s.SetInt("Cash", -1); }, "\"Cash\" is negative"},
        {"cash as text", [](game::ProgressStore& s) { s.SetString("Cash", "lots"); },
         "\"Cash\" does not read"},
        {"car not owned", [](game::ProgressStore& s) { s.SetInt("Car", 1); }, "Coupe, which is not owned"},
        {"car past the roster", [](game::ProgressStore& s) { s.SetInt("Car", 2); }, "outside the roster"},
        {"map progress 9", [](game::ProgressStore& s) { s.SetInt("Miamiprogress", 9); }, "outside 0 to 8"},
        {"negative progress", [](game::ProgressStore& s) { s.SetInt("Night Cityprogress", -1); },
         "outside 0 to 8"},
        {"stage 6", [](game::ProgressStore& s) { s.SetInt("CoupeTurboStage", 6); }, "outside 0 to 5"},
        {"unreadable install moment",
         [](game::ProgressStore& s) {
             s.SetString("StagePending", "WagonTurboStage");
             s.SetString("StagePendingTime", "yesterday");
         },
         "\"StagePendingTime\""},
        {"unreadable claim moment",
         [](game::ProgressStore& s) { s.SetString("Last_Daily_Reward_Time", "x"); },
         "\"Last_Daily_Reward_Time\""},
    };
    game::ProgressStore& s = game::ProgressStore::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case from the same sound store. Progress 8 and stage 5 are the highest
        // values allowed, so the "sound" case covers the upper limits too. Coupe is left unowned,
        // which is what makes Car 1 an error.
        s.DeleteAll();
        s.SetInt("Cash", 1000);
        s.SetInt("Car", 0);
        s.SetInt("Wagon", 1);
        s.SetInt("Night Cityprogress", 8);
        s.SetInt("WagonTurboStage", 5);
        c.spoil(s);
        const auto error = app::check_store(s, content);
        if (!c.error) {
            EXPECT_FALSE(error) << *error;
        } else {
            // Stops before the empty result would be dereferenced on the next line.
            ASSERT_TRUE(error);
            EXPECT_NE(error->find(c.error), std::string::npos) << *error;
        }
    }
    // Leaves nothing behind in the shared store for tests that run later in this process.
    s.DeleteAll();
}

}  // namespace
