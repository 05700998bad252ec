// The rival you can read, on the real race scenes: its car and power on the line, and after the finish
// the line that says what decided the race, the same on the results and on the slip.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/race/race_read_support.h"
#include "game/race/race_verdict.h"

namespace {

using race_read_testing::race_to_results;
using race_read_testing::text_of;
using testing_support::RaceEngine;

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool shown(const char* name) {
    engine::GameObject* obj = engine::find_object(name, true);
    return obj && obj->active_in_hierarchy();
}

// The roster entry the opponent was drawn from, by its name.
const game::CarTemplateData* drawn_from(const std::string& object_name) {
    for (const auto& data : game::CarList::Instance()->data)
        if (data->name + "_bot" == object_name) return data.get();
    return nullptr;
}

TEST(RaceRival, TheLineNamesTheDrawnCarAndItsPowerUntilGreen) {
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        RaceEngine race("1_NightCity", seed);
        race.steps(30);
        const game::CarTemplateData* rival = drawn_from(race.hud()->opponent->name());
        ASSERT_NE(rival, nullptr) << race.hud()->opponent->name();
        ASSERT_TRUE(shown("RivalLine"));
        const std::string hp = std::to_string(std::lround(rival->HP));
        EXPECT_EQ(text_of("RivalLine"), "RIVAL: " + upper(rival->name) + " \u00B7 " + hp + " HP");
        race.director()->StartRace();
        for (int step = 0; step < 200 && !race.hud()->Started; ++step) {
            race.step();
            if (!race.hud()->Started) {
                ASSERT_TRUE(shown("RivalLine")) << "through the countdown";
            }
        }
        ASSERT_TRUE(race.hud()->Started);
        race.step();
        EXPECT_FALSE(shown("RivalLine")) << "gone at green, where the cues come";
    }
}

TEST(RaceRival, ATimeTrialHasNoRivalLine) {
    race_read_testing::TrialMode trial(true);
    RaceEngine race("1_NightCity", 3);
    race.steps(30);
    EXPECT_FALSE(shown("RivalLine"));
    const std::vector<race_read_testing::LiveStep> live = race_to_results(race);
    ASSERT_TRUE(race.hud()->Rewarded);
    EXPECT_EQ(text_of("Dialog/decided"), "");
    EXPECT_EQ(text_of("Slip/decided"), "");
}

TEST(RaceRival, TheResultsAndTheSlipSayWhatDecidedTheRaceOnTheResultsSide) {
    int wins = 0, losses = 0;
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(seed);
        RaceEngine race("2_Miami", seed, [] { game::ProgressStore::instance().SetInt("Prize", 100); });
        race.steps(30);
        race_to_results(race);
        game::race_hud* hud = race.hud();
        ASSERT_TRUE(hud->Rewarded);
        const std::string line = text_of("Dialog/decided");
        EXPECT_EQ(text_of("Slip/decided"), line);
        EXPECT_EQ(line, game::race_verdict(hud->run, hud->Win).line) << "from this race's own record";
        ASSERT_FALSE(line.empty());
        (hud->Win ? wins : losses)++;
        // A win never reads as a loss, nor a loss as a win.
        const bool says_lost =
            line.rfind("LOST", 0) == 0 || line.rfind("OUTGUNNED", 0) == 0 || line.rfind("OUT-RUN", 0) == 0;
        const bool says_won = line.rfind("WON", 0) == 0 || line.rfind("MORE POWER", 0) == 0 ||
                              line.rfind("PULLED AWAY", 0) == 0;
        if (line.rfind("PHOTO FINISH", 0) != 0) {
            EXPECT_EQ(says_won, hud->Win) << line;
            EXPECT_EQ(says_lost, !hud->Win) << line;
        }
        // The power it names is the gap between the two cars as they raced.
        if (line.rfind("OUTGUNNED", 0) == 0) {
            const float gap = hud->opponent->get_component<game::car>()->HP - race.player()->HP;
            EXPECT_EQ(line, "OUTGUNNED: RIVAL HAD " + std::to_string(std::lround(gap)) + " HP MORE");
        }
    }
    EXPECT_GT(wins + losses, 0);
}

}  // namespace
