// Personal bests: kept per car and scene, written only when beaten, shown in the results, beside each
// map's ladder and in the time-trial list; a damaged stored value reads as no best.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/race/personal_bests.h"
#include "game/race/race_read_support.h"

namespace {

using game::ProgressStore;
using race_read_testing::number_in;
using race_read_testing::race_to_results;
using race_read_testing::text_of;
using testing_support::RaceEngine;

// The store is one shared instance, so values written by one test remain for the next unless they
// are deleted.
ProgressStore& store() {
    return ProgressStore::instance();
}

TEST(RaceReadBests, ABestIsWrittenOnlyWhenBeatenAndOnlyForItsCarAndScene) {
    testing_support::TempDataFolder folder;
    store().DeleteAll();
    struct Run {
        const char* car;
        const char* scene;
        float et, trap;
        bool new_et, new_trap;
        float stored_et, stored_trap;  // after the run, for that car and scene
    };
    const std::vector<Run> runs = {
        {"Kestrel Wagon", "1_NightCity", 15.0f, 190.f, true, true, 15.0f, 190.f},  // the first run sets both
        {"Kestrel Wagon", "1_NightCity", 15.2f, 189.f, false, false, 15.0f, 190.f},
        {"Kestrel Wagon", "1_NightCity", 14.9f, 189.f, true, false, 14.9f, 190.f},   // time only
        {"Kestrel Wagon", "1_NightCity", 15.1f, 191.f, false, true, 14.9f, 191.f},   // trap only
        {"Kestrel Wagon", "1_NightCity", 14.9f, 191.f, false, false, 14.9f, 191.f},  // a tie is no best
        {"Kestrel Wagon", "2_Miami", 16.0f, 180.f, true, true, 16.0f, 180.f},        // another scene
        {"Tempest RS", "1_NightCity", 13.7f, 205.f, true, true, 13.7f, 205.f},       // another car
    };
    for (const Run& r : runs) {
        SCOPED_TRACE(std::string(r.car) + " " + r.scene + " " + std::to_string(r.et));
        const game::BestUpdate u = game::record_run(r.car, r.scene, r.et, r.trap);
        EXPECT_EQ(u.new_et, r.new_et);
        EXPECT_EQ(u.new_trap, r.new_trap);
        EXPECT_FLOAT_EQ(store().GetFloat(std::string(r.car) + r.scene + "BestET2"), r.stored_et);
        EXPECT_FLOAT_EQ(store().GetFloat(std::string(r.car) + r.scene + "BestTrap2"), r.stored_trap);
    }
    EXPECT_FLOAT_EQ(store().GetFloat("Kestrel Wagon1_NightCityBestET2"), 14.9f) << "the others left it alone";
    EXPECT_EQ(game::best_et_key("Kestrel Wagon", "1_NightCity"), "Kestrel Wagon1_NightCityBestET2");
}

TEST(RaceReadBests, AStoredBestThatNoRunCouldSetReadsAsNoBest) {
    testing_support::TempDataFolder folder;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (float bad : {-3.f, 0.f, nan, inf, -inf, 1e9f, 0.5f}) {
        SCOPED_TRACE(bad);
        store().DeleteAll();
        store().SetFloat("Halcyon X2_MiamiBestET2", bad);
        store().SetFloat("Halcyon X2_MiamiBestTrap2", bad);
        const game::PersonalBest best = game::read_best("Halcyon X", "2_Miami");
        EXPECT_FALSE(best.et.has_value());
        EXPECT_FALSE(best.trap.has_value());
        EXPECT_EQ(game::best_line(best), "NO BEST YET");
        const game::BestUpdate u = game::record_run("Halcyon X", "2_Miami", 11.5f, 245.f);
        EXPECT_TRUE(u.new_et && u.new_trap) << "the next finished run replaces it";
        EXPECT_FLOAT_EQ(store().GetFloat("Halcyon X2_MiamiBestET2"), 11.5f);
    }
}

TEST(RaceReadBests, TheResultsSayNewBestOnlyWhenTheRunBeatsTheStoredOne) {
    struct Case {
        float stored_et;  // 0: none yet
        bool new_best;
        bool old_strip = false;  // stored under the older, longer strip's keys
    };
    for (const Case& k : std::vector<Case>{{0, true}, {99.f, true}, {5.f, false}, {5.f, true, true}}) {
        SCOPED_TRACE(std::to_string(k.stored_et) + (k.old_strip ? " on the old strip" : ""));
        const std::string strip = k.old_strip ? "" : "2";
        RaceEngine race("1_NightCity", 1, [&] {
            if (k.stored_et > 0) {
                store().SetFloat("Kestrel Wagon1_NightCityBestET" + strip, k.stored_et);
                store().SetFloat("Kestrel Wagon1_NightCityBestTrap" + strip, 900.f);
            }
        });
        race_to_results(race);
        const float timer = race.hud()->timer;
        const std::string line = text_of("Dialog/best");
        if (k.new_best) {
            EXPECT_EQ(line, "NEW BEST!");
            EXPECT_FLOAT_EQ(store().GetFloat("Kestrel Wagon1_NightCityBestET2"), timer);
        } else {
            EXPECT_EQ(line, "BEST 5.000 s \u00B7 900.0 km/h");
            EXPECT_FLOAT_EQ(store().GetFloat("Kestrel Wagon1_NightCityBestET2"), 5.f);
        }
        EXPECT_FLOAT_EQ(store().GetFloat("Kestrel Wagon2_MiamiBestET2"), 0) << "no other scene";
        if (k.old_strip) {
            EXPECT_FLOAT_EQ(store().GetFloat("Kestrel Wagon1_NightCityBestET"), 5.f)
                << "set aside, not touched";
        }
    }
}

}  // namespace
