// Time-trial medals: the times come from the car's own runs in the right order, gold no driver we try
// beats; the best medal per car and strip is kept (never a worse one over it) through the store file;
// golds on every strip unlock the car's gold finish and nothing else.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/race/autopilot.h"
#include "game/race/medal_times.h"
#include "game/race/race_mode.h"
#include "game/race/race_setup_support.h"
#include "game/shell/store/store_test_support.h"

namespace {

using game::Medal;
using game::MedalTimes;
using game::QuarterMileDriver;
using testing_support::RaceEngine;

game::ProgressStore& store() {
    return game::ProgressStore::instance();
}

// Drivers a player might be: the autopilot's neighbours, a drive-check style driver, launch choices.
std::vector<QuarterMileDriver> tried_drivers() {
    std::vector<QuarterMileDriver> drivers;
    for (float point : {0.1f, 0.3f, 0.7f, 0.9f}) {
        QuarterMileDriver d;
        d.shift_share = {game::autopilot::shift_share(point)};
        drivers.push_back(d);
    }
    for (float launch : {0.6f, 0.9f, 0.97f}) {
        QuarterMileDriver d = QuarterMileDriver::autopilot();
        d.launch_share = launch;
        drivers.push_back(d);
    }
    QuarterMileDriver drive_check;
    drive_check.shift_share = {0.94f};
    drive_check.nitro_gear = 2;
    drivers.push_back(drive_check);
    return drivers;
}

TEST(MedalTimes, BronzeIsTheAutopilotGoldIsAtOrUnderEveryDriverTriedSilverBetween) {
    RaceEngine race("1_NightCity");
    struct Case {
        size_t car;
        int nitrous_stage;
    };
    for (const Case& k : {Case{0, 0}, Case{0, 3}, Case{3, 0}, Case{7, 0}}) {
        const std::string name = testing_support::roster_car(k.car).name;
        SCOPED_TRACE(name + " nitrous " + std::to_string(k.nitrous_stage));
        store().SetInt(name + "NitrousStage", k.nitrous_stage);
        const engine::ObjectTemplate& car = game::CarList::Instance()->carList.at(k.car);
        game::MedalSearch search(car);
        int frames = 0;
        while (!search.advance(game::medal_board::kStepsPerFrame) && frames < 20000) ++frames;
        ASSERT_TRUE(search.done());
        EXPECT_LE(search.runs(), 40) << "the search is bounded";
        const std::optional<MedalTimes> times = search.times();
        ASSERT_TRUE(times.has_value());
        std::printf("%s nitrous %d: bronze %.3f silver %.3f gold %.3f, %d runs over %d frames\n",
                    name.c_str(), k.nitrous_stage, static_cast<double>(times->bronze),
                    static_cast<double>(times->silver), static_cast<double>(times->gold), search.runs(),
                    frames);
        const game::QuarterMileResult autopilot = game::run_quarter_mile(car, QuarterMileDriver::autopilot());
        EXPECT_FLOAT_EQ(times->bronze, autopilot.et);
        EXPECT_GE(times->bronze, times->silver);
        EXPECT_GE(times->silver, times->gold);
        EXPECT_LT(times->gold, times->bronze - 0.05f) << "driving well is worth a medal";
        for (const QuarterMileDriver& d : tried_drivers()) {
            const game::QuarterMileResult run = game::run_quarter_mile(car, d);
            ASSERT_TRUE(run.finished);
            EXPECT_LE(times->gold, run.et + 0.0005f) << "launch " << d.launch_share << " shift "
                                                     << d.shift_share_of(0) << " nitro " << d.nitro_gear;
        }
        // The gold driver, run again, earns gold.
        const game::QuarterMileResult best = game::run_quarter_mile(car, search.best_driver());
        EXPECT_EQ(game::medal_for(best.et, *times), Medal::Gold);
    }
}

TEST(MedalTimes, TheStandingSaysTheMedalAndHowFarTheNextOneIs) {
    const MedalTimes t{14.30f, 14.10f, 13.90f};
    const struct {
        float et;
        Medal medal;
        const char* text;
    } cases[] = {
        {13.85f, Medal::Gold, "GOLD BY 0.050 s"},
        {13.90f, Medal::Gold, "GOLD BY 0.000 s"},
        {13.92f, Medal::Silver, "SILVER \u00B7 0.020 s TO GOLD"},
        {14.10f, Medal::Silver, "SILVER \u00B7 0.200 s TO GOLD"},
        {14.20f, Medal::Bronze, "BRONZE \u00B7 0.100 s TO SILVER"},
        {14.30f, Medal::Bronze, "BRONZE \u00B7 0.200 s TO SILVER"},
        {14.66f, Medal::None, "0.360 s TO BRONZE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.et);
        EXPECT_EQ(game::medal_for(c.et, t), c.medal);
        EXPECT_EQ(game::medal_standing(c.et, t), c.text);
    }
    EXPECT_EQ(game::medal_times_line(t), "GOLD 13.900 \u00B7 SILVER 14.100 \u00B7 BRONZE 14.300");
}

TEST(MedalTimes, TheBoardWorksOneShareAFrameAndASearchPerTuning) {
    RaceEngine race("1_NightCity");
    game::medal_board::forget();
    EXPECT_FALSE(game::medal_board::times_for(0, "1_NightCity").has_value()) << "not worked out yet";
    int frames = 0;
    std::optional<MedalTimes> times;
    while (!times && frames < 5000) {
        // Two screens asking in one frame work it once.
        game::medal_board::work();
        game::medal_board::work();
        race.frames(1);
        ++frames;
        times = game::medal_board::times_for(0, "1_NightCity");
    }
    ASSERT_TRUE(times.has_value());
    // Whole runs of about 900 steps each, a frame's share at a time.
    EXPECT_GT(frames, 15 * 900 / game::medal_board::kStepsPerFrame);
    const std::optional<MedalTimes> miami = game::medal_board::times_for(0, "2_Miami");
    ASSERT_TRUE(miami.has_value()) << "the same strip: the same times";
    EXPECT_FLOAT_EQ(miami->gold, times->gold);
    // A new engine stage is a new car: its times are worked out again, and quicker.
    store().SetInt("Kestrel WagonTurboStage", 3);
    EXPECT_FALSE(game::medal_board::times_for(0, "1_NightCity").has_value());
    game::medal_board::finish_all();
    const std::optional<MedalTimes> tuned = game::medal_board::times_for(0, "1_NightCity");
    ASSERT_TRUE(tuned.has_value());
    EXPECT_LT(tuned->bronze, times->bronze);
    store().SetInt("Kestrel WagonTurboStage", 0);
    EXPECT_FLOAT_EQ(game::medal_board::times_for(0, "1_NightCity")->gold, times->gold) << "kept per tuning";
    game::medal_board::forget();
}

using MedalStore = store_test::ProgressStoreTest;

TEST_F(MedalStore, TheBestMedalIsKeptAWorseOneNeverWrittenOverIt) {
    const struct {
        std::vector<Medal> runs;
        Medal kept;
        std::vector<bool> written;
    } cases[] = {
        {{Medal::Bronze}, Medal::Bronze, {true}},
        {{Medal::Silver, Medal::Bronze}, Medal::Silver, {true, false}},
        {{Medal::Bronze, Medal::Gold, Medal::Silver, Medal::None}, Medal::Gold, {true, true, false, false}},
        {{Medal::None}, Medal::None, {false}},
        {{Medal::Gold, Medal::Gold}, Medal::Gold, {true, false}},
    };
    for (const auto& c : cases) {
        store.DeleteAll();
        for (size_t i = 0; i < c.runs.size(); ++i)
            EXPECT_EQ(game::record_medal("Kestrel Wagon", "2_Miami", c.runs[i]), c.written[i]) << "run " << i;
        EXPECT_EQ(game::read_medal("Kestrel Wagon", "2_Miami"), c.kept);
        EXPECT_EQ(game::read_medal("Kestrel Wagon", "1_NightCity"), Medal::None) << "per strip";
        EXPECT_EQ(game::read_medal("Halcyon X", "2_Miami"), Medal::None) << "per car";
    }
    // Through the file: the key and its value, read back after the store is opened again.
    store.DeleteAll();
    game::record_medal("Kestrel Wagon", "2_Miami", Medal::Silver);
    store.commit();
    reopen();
    EXPECT_EQ(store.GetInt("Kestrel Wagon2_MiamiMedalV1"), 2);
    EXPECT_EQ(game::read_medal("Kestrel Wagon", "2_Miami"), Medal::Silver);
    // A value no medal has (an edited save) reads as none, and the next medal replaces it.
    for (int bad : {-1, 4, 99}) {
        store.SetInt("Kestrel Wagon2_MiamiMedalV1", bad);
        EXPECT_EQ(game::read_medal("Kestrel Wagon", "2_Miami"), Medal::None) << bad;
    }
    EXPECT_TRUE(game::record_medal("Kestrel Wagon", "2_Miami", Medal::Bronze));
    EXPECT_EQ(store.GetInt("Kestrel Wagon2_MiamiMedalV1"), 1);
}

TEST_F(MedalStore, GoldOnEveryStripUnlocksTheGoldFinishAndTouchesNothingElse) {
    const std::vector<std::pair<std::string, int>> career = {
        {"Cash", 5000}, {"Exp", 120},    {"RaceCount", 14},      {"Prize", 300},
        {"Level", 3},   {"MapIndex", 2}, {"Night Citylevel", 4}, {"Night Cityprogress", 4}};
    for (const auto& [key, value] : career) store.SetInt(key, value);
    const auto& scenes = game::race_mode::kTrialScenes;
    game::record_medal("Kestrel Wagon", scenes[0], Medal::Gold);
    game::record_medal("Kestrel Wagon", scenes[1], Medal::Gold);
    game::record_medal("Kestrel Wagon", scenes[2], Medal::Silver);
    EXPECT_FALSE(game::gold_finish_unlocked("Kestrel Wagon")) << "a silver on one strip";
    game::record_medal("Halcyon X", scenes[2], Medal::Gold);
    EXPECT_FALSE(game::gold_finish_unlocked("Kestrel Wagon")) << "another car's gold does not count";
    EXPECT_FALSE(game::gold_finish_unlocked("Halcyon X"));
    game::record_medal("Kestrel Wagon", scenes[2], Medal::Gold);
    EXPECT_TRUE(game::gold_finish_unlocked("Kestrel Wagon"));
    EXPECT_EQ(store.GetInt("Kestrel WagonGoldFinish"), 1);
    for (const auto& [key, value] : career) EXPECT_EQ(store.GetInt(key), value) << key;
    reopen();
    EXPECT_TRUE(game::gold_finish_unlocked("Kestrel Wagon")) << "kept in the file";
}

}  // namespace
