// After a win: the map ladder, the power gate of the next race, the next prize and the scene it loads;
// and what edited saves do to them.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/race/race_hud_test_support.h"

namespace {

using race_hud_testing::RaceWorld;
using race_hud_testing::store;

// One row of saves before a win and the saves expected after it. An empty level or progress leaves
// its key unset, which exercises the defaults: progress falls back to 1, and level to the
// progress.
struct LadderCase {
    const char* what;
    const char* map;
    std::optional<int> level, progress;
    int map_index;
    // After the win:
    const char* map_after;
    int map_index_after;
    int level_after, progress_after;  // of `map_after`
    int next_build_index;             // what Next Race loads from "1_NightCity" (build index 2)
};

// A win adds one to the level, and progress follows when the newest level was the one raced: 5 and
// 5 become 6 and 6, but level 2 with progress 5 becomes 3 and 5. A level already past the progress
// stays put. Winning level 8 opens level 1 of the next map, if there is one.
TEST(RaceHudLadder, AWinMovesTheLadderAndNextRaceLoadsTheRightScene) {
    const std::vector<LadderCase> cases = {
        {"a fresh install's first race", "Night City", {}, {}, 0, "Night City", 0, 2, 2, 2},
        {"an older level replayed", "Night City", 2, 5, 0, "Night City", 0, 3, 5, 2},
        {"the newest level", "Night City", 5, 5, 0, "Night City", 0, 6, 6, 2},
        {"the level defaults to the progress", "Vice City", {}, 3, 2, "Vice City", 2, 4, 4, 2},
        {"a level past the progress", "Night City", 6, 4, 0, "Night City", 0, 6, 4, 2},
        {"the last level opens the next map", "Night City", 8, 8, 0, "Miami", 1, 1, 1, 3},
        {"the last map has no successor", "Quary", 8, 8, 14, "Quary", 14, 8, 8, 3},
    };
    for (const LadderCase& k : cases) {
        SCOPED_TRACE(k.what);
        RaceWorld w([&] {
            store().SetString("MapName", k.map);
            if (k.level) store().SetInt(std::string(k.map) + "level", *k.level);
            if (k.progress) store().SetInt(std::string(k.map) + "progress", *k.progress);
            store().SetInt("MapIndex", k.map_index);
            store().SetInt("Prize", 100);
            store().SetInt("Level", 1);
        });
        // Remembers the log position so that lines from earlier rows cannot satisfy the checks
        // below.
        const uint64_t log_start = engine::Log::sequence();
        w.freeze_cars_racing();
        w.cross_finish(-2);
        EXPECT_EQ(store().GetString("MapName"), k.map_after);
        EXPECT_EQ(store().GetInt("MapIndex"), k.map_index_after);
        EXPECT_EQ(store().GetInt(std::string(k.map_after) + "level"), k.level_after);
        EXPECT_EQ(store().GetInt(std::string(k.map_after) + "progress"), k.progress_after);

        uint64_t next = 0;
        const std::vector<std::string> lines = engine::Log::since(log_start, &next);
        // The line reports the values from before the win, defaults included: Vice City with no
        // level and progress 3 has to log progress 3 level 3.
        const std::string before = "WON scene : " + std::string(k.map) + "  progress " +
                                   std::to_string(k.progress.value_or(1)) + " level " +
                                   std::to_string(k.level.value_or(k.progress.value_or(1)));
        auto logged = [&lines](const std::string& line) {
            return std::find(lines.begin(), lines.end(), line) != lines.end();
        };
        EXPECT_TRUE(logged(before)) << before;
        EXPECT_EQ(logged("Add maps to progress"), std::string(k.map) == "Quary");
        EXPECT_EQ(logged("Unlock " + std::string(k.map_after)), std::string(k.map_after) != k.map);

        // The build index changes when level 8 is won, even on the last map: the Quary row loads 3
        // although its map name stays the same.
        w.hud().NextRace();
        w.steps(3);
        EXPECT_EQ(w.active_build_index(), k.next_build_index);
    }
}

// Opening a map sets its level to 1 but must not lower progress saved there earlier: Miami keeps
// its 4.
TEST(RaceHudLadder, AnOpenedMapKeepsTheProgressItHadAlready) {
    RaceWorld w([] {
        store().SetString("MapName", "Night City");
        store().SetInt("Night Citylevel", 8);
        store().SetInt("Night Cityprogress", 8);
        store().SetInt("Miamiprogress", 4);
    });
    w.freeze_cars_racing();
    w.cross_finish(-2);
    EXPECT_EQ(store().GetInt("Miamilevel"), 1);
    EXPECT_EQ(store().GetInt("Miamiprogress"), 4);
}

// The next scene follows from the scene being raced, not from the map's name: the saves are the
// same in each row, yet the build index goes from 2 to 3, 3 to 4, and 4 back to 2.
TEST(RaceHudLadder, ANewMapMovesToTheNextRaceSceneInTurn) {
    struct Case {
        const char* scene;
        int next;
    };
    for (const Case& k : std::vector<Case>{{"1_NightCity", 3}, {"2_Miami", 4}, {"3_ViceCity", 2}}) {
        SCOPED_TRACE(k.scene);
        RaceWorld w(
            [] {
                store().SetString("MapName", "Miami");
                store().SetInt("Miamilevel", 8);
                store().SetInt("Miamiprogress", 8);
                store().SetInt("MapIndex", 1);
            },
            k.scene);
        w.freeze_cars_racing();
        w.cross_finish(-2);
        EXPECT_EQ(store().GetString("MapName"), "Vice City");
        w.hud().NextRace();
        w.steps(3);
        EXPECT_EQ(w.active_build_index(), k.next);
    }
}

// Level 8 is the telling case, because a win here would open the next map and load another scene.
TEST(RaceHudLadder, ALostRaceReplaysTheSameLevel) {
    RaceWorld w([] {
        store().SetString("MapName", "Night City");
        store().SetInt("Night Citylevel", 8);
        store().SetInt("Night Cityprogress", 8);
    });
    w.freeze_cars_racing();
    w.cross_finish(1);
    EXPECT_EQ(store().GetString("MapName"), "Night City");
    EXPECT_EQ(store().GetInt("Night Citylevel"), 8);
    // The popup shown after a loss blocks the results window, so it has to be closed before Next
    // Race can be tapped.
    w.tap("OnNoButtonClicked");
    w.tap("NextRaceButton");
    w.steps(3);
    EXPECT_EQ(w.active_build_index(), 2);
}

// A save, the car's power and the expected lock. The gate value is compared with the popup's text
// in the blocked rows alone.
struct GateCase {
    const char* what;
    const char* map;
    int level, progress, map_index;
    float hp;
    bool blocked;
    int gate;
};

// The gate belongs to the level reached by the win, not the one just raced: level 4 becomes 5 and
// needs 150, and level 8 becomes level 1 of the next map and needs 160. Power equal to the gate is
// enough. A MapIndex outside the chain falls back to the first map's gates.
TEST(RaceHudLadder, TheNextRaceNeedsTheNextLevelsPowerThreeSecondsAfterAWin) {
    const std::vector<GateCase> cases = {
        {"level 5 of the first map below 150", "Night City", 4, 4, 0, 149, true, 150},
        {"level 5 of the first map at 150", "Night City", 4, 4, 0, 150, false, 150},
        {"level 1 of the second map below 160", "Night City", 8, 8, 0, 159, true, 160},
        {"level 1 of the second map at 160", "Night City", 8, 8, 0, 160, false, 160},
        {"level 5 of the fourth map", "Himan", 4, 4, 3, 209, true, 210},
        {"no lock on level 3", "Night City", 2, 2, 0, 1, false, 0},
        {"a MapIndex below the chain reads as the first map", "Night City", 4, 4, -3, 149, true, 150},
        {"a MapIndex past the chain reads as the first map", "Night City", 4, 4, 2000000000, 151, false, 150},
    };
    for (const GateCase& k : cases) {
        SCOPED_TRACE(k.what);
        RaceWorld w([&] {
            store().SetString("MapName", k.map);
            store().SetInt(std::string(k.map) + "level", k.level);
            store().SetInt(std::string(k.map) + "progress", k.progress);
            store().SetInt("MapIndex", k.map_index);
        });
        // Set on the live car after the world is built and before the win, so the check reads this
        // power and not one derived from the save.
        w.player().HP = k.hp;
        w.freeze_cars_racing();
        w.cross_finish(-2);
        // The two runs straddle the three-second delay: at 2.9 s neither the buttons nor the popup
        // may show, and 0.2 s later the outcome has to be there.
        w.run(2.9f);
        EXPECT_FALSE(w.shown("NextRaceButton"));
        EXPECT_FALSE(w.shown("BackButton"));
        EXPECT_FALSE(w.shown("notEnoughtHPPopup"));
        w.run(0.2f);
        EXPECT_TRUE(w.shown("BackButton"));
        EXPECT_EQ(w.shown("notEnoughtHPPopup"), k.blocked);
        EXPECT_EQ(w.shown("NextRaceButton"), !k.blocked);
        if (k.blocked) {
            EXPECT_EQ(w.text("notEnoughtHPPopup/Panel/Message"),
                      "The next race needs " + std::to_string(k.gate) + " HP");
            w.tap("OK");
            EXPECT_FALSE(w.shown("notEnoughtHPPopup"));
        }
    }
}

struct PrizeCase {
    const char* what;
    int level, car;
    int low, high;  // the prize lies in [low, high]
};

// The rows fit a roll of 50 to 100 plus 50 * level * (1 + car / 3), fractions dropped. Level 3
// with car 3 adds 300, giving 350 to 400; level 1 with car 7 adds 166, giving 216 to 266. A car
// index outside the roster is taken as 0.
TEST(RaceHudLadder, NextRaceRollsThePrizeFromTheLevelAndTheCar) {
    const std::vector<PrizeCase> cases = {
        {"level 0, first car: the roll alone", 0, 0, 50, 100},
        {"level 3, first car", 3, 0, 200, 250},
        {"level 3, fourth car", 3, 3, 350, 400},
        {"level 1, eighth car: a third of a car counts", 1, 7, 216, 266},
        {"a car past the roster counts as the first", 3, 99, 200, 250},
        {"a negative car counts as the first", 3, -2, 200, 250},
    };
    for (const PrizeCase& k : cases) {
        SCOPED_TRACE(k.what);
        RaceWorld w([&] {
            store().SetInt("Level", k.level);
            store().SetInt("Car", k.car);
        });
        std::set<int> seen;
        // No step runs between the calls, so one world serves all 40 rolls. More than 10 different
        // values out of the 51 possible shows a spread without fixing the random sequence.
        for (int roll = 0; roll < 40; ++roll) {
            w.hud().NextRace();
            const int prize = store().GetInt("Prize");
            EXPECT_GE(prize, k.low);
            EXPECT_LE(prize, k.high);
            seen.insert(prize);
        }
        EXPECT_GT(seen.size(), 10u) << "a roll, not a constant";
    }
}

// The saves would open a new map if the name were known. With an unknown name the win leaves
// MapName alone, logs the problem and still lets the player go on.
TEST(RaceHudLadder, AMapNameOutsideTheChainOpensNothingAndIsLogged) {
    RaceWorld w([] {
        store().SetString("MapName", "Atlantis");
        store().SetInt("Atlantislevel", 8);
        store().SetInt("Atlantisprogress", 8);
    });
    w.freeze_cars_racing();
    w.cross_finish(-2);
    EXPECT_EQ(store().GetString("MapName"), "Atlantis");
    EXPECT_TRUE(engine::Log::contains("MapName \"Atlantis\" is not a map of the chain"));
    EXPECT_TRUE(engine::Log::contains("Add maps to progress"));
    // Past the three-second delay, so the button's presence shows that no power gate was applied.
    w.run(3.2f);
    EXPECT_TRUE(w.shown("NextRaceButton"));
}

}  // namespace
