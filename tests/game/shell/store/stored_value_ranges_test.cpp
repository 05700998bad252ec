// The range table: the key families built over the shipped roster, maps and calendar, and what a value
// outside its range reads as.
#include "game/shell/store/stored_value_ranges.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <map>
#include <string>

namespace {
using game::StoredRange;
using game::StoredValue;

std::map<std::string, StoredRange> shipped_table() {
    std::map<std::string, StoredRange> table;
    for (auto& k : game::stored_keys(game::key_universe_from_content())) table.emplace(k.name, k.range);
    return table;
}

StoredValue int_value(int v) {
    StoredValue s;
    s.i = v;
    return s;
}
StoredValue float_value(float v) {
    StoredValue s;
    s.type = StoredRange::Kind::Float;
    s.f = v;
    return s;
}
StoredValue text_value(const std::string& v) {
    StoredValue s;
    s.type = StoredRange::Kind::Choice;
    s.text = v;
    return s;
}

TEST(StoredValueRanges, EveryFamilyIsBuiltOverTheShippedContent) {
    const auto table = shipped_table();
    // One key of each family, as its reader builds it.
    for (const char* key : {"Cash",
                            "Gem",
                            "Level",
                            "Exp",
                            "Prize",
                            "RaceCount",
                            "Car",
                            "Bet",
                            "StagePending",
                            "StagePendingTime",
                            "GemPrice",
                            "StageCount",
                            "MapName",
                            "MapIndex",
                            "Last_Daily_Reward_Time",
                            "Daily_Reward_Day",
                            "DayClaimed13",
                            "DayClaimedX213",
                            "Night Cityprogress",
                            "Quarylevel",
                            "Solaris V12",
                            "Silvia S15 VertexAdsWatched",
                            "Kestrel WagonTurboStage",
                            "Kestrel WagonMaxRPM",
                            "Silvia S15 VertexGear6Ratio",
                            "Brawler V8Gear4Ratio",
                            "Kestrel Wagonhood",
                            "Kestrel Wagonhood3",
                            "Kestrel Wagontail light2",
                            "Kestrel WagonRims",
                            "Kestrel WagonRims4",
                            "Kestrel WagonNeonColorB",
                            "Kestrel WagonDecal15Rotate",
                            "Kestrel Wagon1_NightCityBestET",
                            "Kestrel Wagon1_NightCityBestET2",
                            "Halcyon X3_ViceCityBestTrap",
                            "Halcyon X2_MiamiMedalV1",
                            "Kestrel WagonGoldFinish"})
        EXPECT_TRUE(table.count(key)) << key;
    // Nothing past the content: a fifth gear the Brawler lacks, a sixth rim, a fifteenth day.
    for (const char* key :
         {"Brawler V8Gear5Ratio", "Kestrel WagonRims5", "DayClaimed14", "Kestrel Wagonhood4"})
        EXPECT_FALSE(table.count(key)) << key;
    EXPECT_EQ(table.at("Car").high, 7) << "eight roster cars";
    EXPECT_EQ(table.at("Kestrel Wagonhood").high, 3) << "four hoods";
    EXPECT_EQ(table.at("Kestrel Wagonwing").high, 2);
}

TEST(StoredValueRanges, AValueOutsideReadsAsTheNearestInside) {
    const auto table = shipped_table();
    const struct {
        const char* key;
        StoredValue stored;
        bool inside;
        double reads_as;  // the nearest value inside (numbers)
    } cases[] = {
        {"Cash", int_value(0), true, 0},
        {"Cash", int_value(-5), false, 0},
        {"Cash", int_value(INT_MAX), false, game::stored_caps::kCash},
        {"Gem", int_value(INT_MAX), false, game::stored_caps::kGems},
        {"Level", int_value(99), false, 50},
        {"Level", int_value(0), false, 1},
        {"Exp", int_value(25000), true, 25000},
        {"Car", int_value(-100000), false, 0},
        {"Car", int_value(INT_MIN), false, 0},
        {"Car", int_value(INT_MAX), false, 7},
        {"Kestrel WagonTurboStage", int_value(99), false, 5},
        {"Kestrel Wagon1_NightCityMedalV1", int_value(7), false, 3},
        {"Kestrel Wagon1_NightCityMedalV1", int_value(-2), false, 0},
        {"Kestrel WagonGoldFinish", int_value(5), false, 1},
        {"Kestrel WagonTurboStage", int_value(INT_MIN), false, 0},
        {"Night Cityprogress", int_value(99), false, 8},
        {"Kestrel WagonRims", int_value(-100000), false, 0},
        // 0 means "not set" (the car's start-up stores its template's value); beside it the garage's range.
        {"Kestrel WagonMaxRPM", int_value(0), true, 0},
        {"Kestrel WagonMaxRPM", int_value(100), false, 0},
        {"Kestrel WagonMaxRPM", int_value(3000), false, 4000},
        {"Kestrel WagonMaxRPM", int_value(20000), false, 10000},
        {"Kestrel WagonGear1Ratio", float_value(0.f), true, 0},
        {"Kestrel WagonGear1Ratio", float_value(2.5f), true, 2.5},
        {"Kestrel WagonGear1Ratio", float_value(std::nanf("")), false, 0},
        {"Kestrel WagonGear1Ratio", float_value(1e-30f), false, 0},
        {"Kestrel WagonGear1Ratio", float_value(INFINITY), false, 4},
        {"Kestrel WagonGear1Ratio", float_value(-INFINITY), false, 0.4},
        {"Kestrel WagonBodyColorR", float_value(7.f), false, 1},
        {"Kestrel Wagon1_NightCityBestET", float_value(0.f), false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const auto verdict = game::check_range(table.at(c.key), c.stored);
        EXPECT_EQ(verdict.inside, c.inside) << verdict.why;
        if (c.stored.type == StoredRange::Kind::Int) {
            EXPECT_EQ(verdict.nearest.i, static_cast<int>(c.reads_as));
        } else {
            EXPECT_FLOAT_EQ(verdict.nearest.f, static_cast<float>(c.reads_as));
        }
        if (!c.inside) {
            EXPECT_NE(verdict.why.find("outside"), std::string::npos) << verdict.why;
        }
    }
}

TEST(StoredValueRanges, TextsAndTypesOutsideReadAsAbsent) {
    const auto table = shipped_table();
    const struct {
        const char* key;
        StoredValue stored;
        bool inside;
    } cases[] = {
        {"StagePending", text_value(""), true},
        {"StagePending", text_value("Kestrel WagonTurboStage"), true},
        // The install's end adds one to the key it names: it must be a stage key.
        {"StagePending", text_value("Cash"), false},
        {"MapName", text_value("Night City"), true},
        {"MapName", text_value("Atlantis"), false},
        {"Last_Daily_Reward_Time", text_value("29/02/2028 10:00:00"), true},
        {"Last_Daily_Reward_Time", text_value("29/02/2027 10:00:00"), false},
        {"Last_Daily_Reward_Time", text_value("01/01/10000 00:00:00"), false},
        {"Cash", float_value(5.f), false},
        {"Kestrel WagonGear1Ratio", int_value(2), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const auto verdict = game::check_range(table.at(c.key), c.stored);
        EXPECT_EQ(verdict.inside, c.inside) << verdict.why;
        EXPECT_EQ(verdict.absent, !c.inside);
    }
}

}  // namespace
