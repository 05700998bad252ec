// The engine stage screen and the timed install: prices and labels, the first instant install, install
// times and gem prices, the one-install rule, the countdown, finishing by time, gems or a video, the
// install surviving a garage visit, and stored installs that were edited or damaged.
#include <gtest/gtest.h>

#include <functional>
#include <regex>

#include "engine/core/clock.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/ui/event_system.h"
#include "game/garage/engine_stages.h"
#include "game/garage/garage_test_support.h"

namespace {

using testing_support::GarageRig;

// A fixed start moment lets the tests expect exact stored texts, such as "01/06/2026 12:00:00" for
// an install bought right away.
const int64_t kNoon = engine::naive_from_civil(2026, 6, 1, 12, 0, 0);

// A garage on a simulated clock standing at noon, with cash to spend.
struct StageRig : GarageRig {
    // The clock and the stored values are set before start_garage, so the garage comes up with
    // this car, cash and time. Changing "Car" afterwards would need another start.
    explicit StageRig(int car_index = 0, int cash = 100000) {
        engine::Clock::use_simulated(true);
        engine::Clock::set(kNoon);
        store().SetInt("NewGame", 1);
        store().SetInt("NewLevel", 1);
        store().SetInt("Car", car_index);
        store().SetInt("Cash", cash);
        start_garage();
    }
    // The clock is shared by the whole process, so it is put back for the tests that follow.
    ~StageRig() { engine::Clock::reset(); }
    // Builds the store key of a stage count, for example "Kestrel WagonAirStage". The same text
    // names the running install in "StagePending".
    std::string key(const std::string& kind) { return stand_name() + kind; }
    void tap_ok() { menu().Alert_OK(); }
    /// Opens the stage screen of a kind from the engine screen.
    void open(const std::string& kind) {
        // The stage screen is entered through the engine screen, so going back from it takes two
        // steps to reach the menu.
        menu().GoEngine();
        menu().GoStages(kind);
        run(0.1);
    }
    /// A purchase that is not the game's first.
    void buy(const std::string& kind, int count_before) {
        // A StageCount of 1 says that one purchase was already made, which avoids the instant
        // first install. The owned count is set before the screen opens, so the purchase is for
        // stage count_before + 1. It goes through only with enough cash and no install running.
        store().SetInt("StageCount", 1);
        store().SetInt(key(kind), count_before);
        open(kind);
        menu().UpStage();
        run(0.05);
    }
};

TEST(EngineStages, TheFirstPurchaseEverInstallsAtOnceWithTheAlertAndNoReminder) {
    StageRig rig;
    rig.open("AirStage");
    rig.menu().UpStage();
    rig.run(0.1);
    EXPECT_EQ(rig.store().GetInt(rig.key("AirStage")), 1);
    EXPECT_EQ(rig.store().GetString("StagePending"), "");
    // The purchase is counted even though it was instant, so the next one takes time.
    EXPECT_EQ(rig.store().GetInt("StageCount"), 1);
    EXPECT_EQ(rig.store().GetInt("StagePendingTotalTime"), 0);
    // 50 is the price of the first air stage on the first car of the roster.
    EXPECT_EQ(rig.store().GetInt("Cash"), 100000 - 50);
    EXPECT_TRUE(rig.shown("pending_part_done"));
    EXPECT_FALSE(rig.shown("pending_part_tab_stages"));
    EXPECT_TRUE(rig.shown("stages/Stage 1"));
    EXPECT_FALSE(rig.shown("stages/Stage 2"));
    EXPECT_EQ(rig.text("car_info"), "CAR: KESTREL WAGON - <color=#FF3BAB>172HP</color>");
    rig.tap_ok();
}

TEST(EngineStages, LaterPurchasesTakeTimeAndCostGemsByStage) {
    struct Case {
        int count_before, minutes, gems;
    };
    // Time and gems follow the stage being bought, count_before + 1: three minutes and one gem for
    // each. With 4 owned, stage 5 takes 5 * 3 = 15 minutes and costs 5 gems.
    for (const Case c : {Case{0, 3, 1}, Case{1, 6, 2}, Case{4, 15, 5}}) {
        StageRig rig;
        rig.buy("TurboStage", c.count_before);
        auto& s = rig.store();
        EXPECT_EQ(s.GetString("StagePending"), "Kestrel WagonTurboStage");
        EXPECT_EQ(s.GetInt("StagePendingTotalTime"), c.minutes);
        EXPECT_EQ(s.GetInt("GemPrice"), c.gems);
        EXPECT_EQ(s.GetString("StagePendingTime"), "01/06/2026 12:00:00");
        EXPECT_EQ(s.GetInt(rig.key("TurboStage")), c.count_before);  // rises only when installed
        // The cash goes at the purchase, not at the end of the install. With 4 owned the price is
        // 620 * 5 = 3100, which leaves 96900.
        EXPECT_EQ(s.GetInt("Cash"), 100000 - 620 * (c.count_before + 1));
        EXPECT_TRUE(rig.shown("pending_part_tab_stages"));
        EXPECT_FALSE(rig.shown("pending_part_done"));
        EXPECT_EQ(rig.text("pending_part_tab_stages/gem"), std::to_string(c.gems));
    }
}

TEST(EngineStages, NothingIsBoughtWhileAnInstallRunsAtStageFiveOrWithoutTheCash) {
    StageRig rig(0, 5000);
    rig.buy("AirStage", 0);
    // Taken after the first purchase, so the refused second one must leave exactly this amount.
    const int cash = rig.store().GetInt("Cash");
    rig.open("TurboStage");
    rig.menu().UpStage();
    EXPECT_EQ(rig.store().GetInt(rig.key("TurboStage")), 0);
    EXPECT_EQ(rig.store().GetString("StagePending"), "Kestrel WagonAirStage");
    EXPECT_EQ(rig.store().GetInt("Cash"), cash);

    // Ends the running install first; otherwise the refusal at stage five could come from the
    // one-install rule instead.
    rig.menu().Pending_Part_Installed();
    rig.store().SetInt(rig.key("ECUStage"), 5);
    rig.open("ECUStage");
    rig.menu().UpStage();
    EXPECT_EQ(rig.store().GetString("StagePending"), "");

    // One short of the 620 that the first turbo stage costs.
    rig.store().SetInt("Cash", 619);
    rig.open("TurboStage");
    rig.menu().UpStage();
    EXPECT_EQ(rig.store().GetInt("Cash"), 619);
    EXPECT_EQ(rig.store().GetString("StagePending"), "");
    rig.store().SetInt("Cash", 620);
    // The turbo screen is still open after the refusal, so the purchase is tried again without
    // opening it anew.
    rig.menu().UpStage();
    EXPECT_EQ(rig.store().GetInt("Cash"), 0);  // exactly the price leaves nothing
}

TEST(EngineStages, TheCountdownCutsSecondsAndTheInstallEndsWhenTheTimeIsGone) {
    StageRig rig;
    rig.buy("ExhaustStage", 1);  // 6 minutes
    rig.run(0.1);
    // A fraction of a second has passed, so a little over 359 seconds remain. Cutting the fraction
    // shows 05:59, where rounding up would still show 06:00.
    EXPECT_EQ(rig.text("pending_part_tab_stages/Text"), "TIME LEFT: 05:59");
    rig.run(1.0);
    EXPECT_EQ(rig.text("pending_part_tab_stages/Text"), "TIME LEFT: 05:58");
    rig.menu().Back();  // the menu's badge counts down too
    rig.menu().Back();
    rig.run(1.1);
    EXPECT_EQ(rig.text("pending_part_tab/Text"), "TIME LEFT: 05:57");
    EXPECT_EQ(rig.text("pending_part_tab/gem"), "2");
    // Jumps 356 of the 360 seconds, so the end falls within a few seconds of frames and the
    // countdown itself has to notice it.
    engine::Clock::advance(6 * 60 - 4);
    rig.run(1.0);
    EXPECT_EQ(rig.store().GetInt(rig.key("ExhaustStage")), 1);  // two seconds still to go
    rig.run(2.5);
    EXPECT_EQ(rig.store().GetInt(rig.key("ExhaustStage")), 2);
    EXPECT_EQ(rig.store().GetString("StagePending"), "");
    EXPECT_TRUE(rig.shown("pending_part_done"));
    EXPECT_FALSE(rig.shown("pending_part_tab"));
}

TEST(EngineStages, AnInstallWhoseTimePassedAwayFinishesAtTheNextGarageStart) {
    StageRig rig;
    rig.buy("HeadStage", 1);
    // The garage is left before the time passes, so its countdown cannot finish the install; the
    // next start has to do it from the stored values.
    rig.engine.scenes().load_scene("1_NightCity");
    rig.run(0.1);
    // Stage 2 takes 6 minutes, so 10 are more than enough.
    engine::Clock::advance(10 * 60);
    rig.start_garage();
    // Checked straight after the start, without running further frames in between.
    EXPECT_EQ(rig.store().GetInt(rig.key("HeadStage")), 2);
    EXPECT_EQ(rig.store().GetString("StagePending"), "");
    EXPECT_TRUE(rig.shown("pending_part_done"));
    rig.tap_ok();
    EXPECT_FALSE(rig.shown("pending_part_done"));
}

TEST(EngineStages, LoweringAPendingKindAddsTheInstallToTheLoweredCount) {
    StageRig rig;
    rig.buy("PistonsStage", 3);
    for (int i = 0; i < 2; ++i) {
        rig.menu().DownStage();
        rig.menu().ConfirmDownStage();
    }
    EXPECT_EQ(rig.store().GetInt(rig.key("PistonsStage")), 1);
    EXPECT_EQ(rig.text("stage_price"), std::to_string(130 * 2) + "$");
    engine::Clock::advance(12 * 60);
    rig.run(1.5);
    EXPECT_EQ(rig.store().GetInt(rig.key("PistonsStage")), 2);
    EXPECT_EQ(rig.text("stage_price"), std::to_string(130 * 3) + "$");  // the screen moves on with it
    EXPECT_TRUE(rig.shown("stages/Stage 2"));
    rig.store().SetInt(rig.key("AirStage"), 0);
    rig.open("AirStage");
    rig.menu().DownStage();  // at 0: nothing, not even the question
    EXPECT_FALSE(rig.shown("remove_stage_confirm"));
    rig.menu().ConfirmDownStage();
    EXPECT_EQ(rig.store().GetInt(rig.key("AirStage")), 0);
}

// Taking a stage off asks first, saying what it costs to get back; no, Esc and KEEP IT leave it on, yes
// takes it off at once with nothing paid back, and buying it again costs that price and that install.
TEST(EngineStages, RemovingAStageAsksFirstAndSaysWhatGettingItBackCosts) {
    StageRig rig(0, 5000);
    engine::Screen::set_resolution(1920, 1080, false);
    engine::Input::attach(rig.engine);
    engine::EventSystem::instance().reset();
    if (rig.menu().daily_rewards_mode) rig.menu().Back();
    rig.store().SetInt("StageCount", 1);
    rig.store().SetInt(rig.key("TurboStage"), 3);
    rig.open("TurboStage");
    rig.run(0.5);
    const auto answered = [&](const std::function<void()>& answer) {
        rig.tap("DownStage");
        EXPECT_TRUE(rig.shown("remove_stage_confirm"));
        EXPECT_EQ(rig.text("remove_stage_title"), "REMOVE TURBO STAGE 3?");
        EXPECT_EQ(rig.text("remove_stage_text"),
                  "NO REFUND: GETTING IT BACK COSTS 1,860$ AND A 9-MINUTE INSTALL.");
        EXPECT_EQ(rig.store().GetInt(rig.key("TurboStage")), 3) << "nothing changes while it asks";
        answer();
        EXPECT_FALSE(rig.shown("remove_stage_confirm"));
    };
    answered([&] { rig.tap("CancelDownStage"); });
    answered([&] {
        engine::Input::key_event(engine::Key::Escape, true);
        rig.frame();
        engine::Input::key_event(engine::Key::Escape, false);
        rig.frame();
    });
    EXPECT_EQ(rig.store().GetInt(rig.key("TurboStage")), 3);
    EXPECT_TRUE(rig.menu().StagesMode) << "Esc answered the question, not the screen";
    answered([&] { rig.tap("ConfirmDownStage"); });
    EXPECT_EQ(rig.store().GetInt(rig.key("TurboStage")), 2);
    EXPECT_EQ(rig.store().GetInt("Cash"), 5000) << "no refund";
    EXPECT_FALSE(rig.shown("stages/Stage 3"));
    EXPECT_EQ(rig.text("stage_price"), "1,860$");
    rig.tap("UpStage");
    EXPECT_EQ(rig.store().GetInt("Cash"), 5000 - 1860);
    EXPECT_EQ(rig.store().GetInt("StagePendingTotalTime"), 9);
    engine::Input::reset();
    engine::EventSystem::instance().reset();
    engine::Screen::reset();
}

TEST(EngineStages, PricesGrowWithTheStageAndTheRosterIndex) {
    struct Case {
        int car;
        const char* kind;
        int count;
        const char* shown;
    };
    for (const Case c : {Case{0, "TiresStage", 0, "240$"}, Case{3, "TiresStage", 0, "390$"},
                         Case{0, "TurboStage", 0, "620$"}, Case{0, "TurboStage", 4, "3,100$"},
                         Case{2, "AirStage", 0, "150$"}}) {
        StageRig rig(c.car);
        rig.store().SetInt(rig.key(c.kind), c.count);
        rig.open(c.kind);
        EXPECT_EQ(rig.text("stage_price"), c.shown) << c.kind << " on car " << c.car;
        EXPECT_TRUE(rig.shown("StagesTab"));
        EXPECT_FALSE(rig.shown("Engine"));
    }
}

TEST(EngineStages, TheGainRowShowsWhatTheKindGivesAndStageFiveHidesThePrice) {
    struct Case {
        const char* kind;
        int count;
        const char* gain;
        bool price_row, gain_row;
    };
    // Nitrous shows the total so far, 20 hp a stage, so 3 owned give 60 and the row still has a
    // meaning at stage five. Turbo shows the same 45 hp at 2 and at 5 owned, and its row is hidden
    // once nothing is left to buy. The price row goes at stage five for each kind listed.
    for (const Case c :
         {Case{"NitrousStage", 0, "+0 hp", true, true}, Case{"NitrousStage", 3, "+60 hp", true, true},
          Case{"NitrousStage", 5, "+100 hp", false, true},
          Case{"ClutchStage", 0, "Shift Time: 0.40 sec", true, true},
          Case{"ClutchStage", 2, "Shift Time: 0.35 sec", true, true},
          Case{"ClutchStage", 5, "Shift Time: 0.28 sec", false, true},
          Case{"TiresStage", 0, "Grip: 50.000", true, true}, Case{"TurboStage", 2, "+45 hp", true, true},
          Case{"TurboStage", 5, "+45 hp", false, false}}) {
        StageRig rig;
        rig.store().SetInt(rig.key(c.kind), c.count);
        rig.open(c.kind);
        // The label is compared even where its row is hidden, so its text has to be right at stage
        // five as well.
        EXPECT_EQ(rig.text("stage_hp"), c.gain) << c.kind << " " << c.count;
        EXPECT_EQ(rig.shown("PriceRow"), c.price_row) << c.kind << " " << c.count;
        EXPECT_EQ(rig.shown("GainRow"), c.gain_row) << c.kind << " " << c.count;
        EXPECT_EQ(rig.shown("stages/Stage 5"), c.count == 5);
    }
}

TEST(EngineStages, GemsFinishTheInstallWhenThereAreEnough) {
    // Exactly the gem price, and one gem short of it.
    for (const int gems : {3, 2}) {
        StageRig rig;
        rig.buy("CamshaftsStage", 2);  // gem price 3
        rig.store().SetInt("Gem", gems);
        rig.menu().Pay_Gems_UpStage();
        const bool enough = gems >= 3;
        EXPECT_EQ(rig.store().GetInt(rig.key("CamshaftsStage")), enough ? 3 : 2);
        // Paying takes the whole price of 3; a refused payment takes nothing and leaves the
        // install pending.
        EXPECT_EQ(rig.store().GetInt("Gem"), enough ? 0 : gems);
        EXPECT_EQ(rig.store().GetString("StagePending").empty(), enough);
        // The gem label is read after some frames have run, so that it can follow the store.
        rig.run(0.1);
        if (enough) {
            EXPECT_EQ(rig.text("Bank_Gem"), "0");
        }
    }
}

TEST(EngineStages, EveryFifthPurchaseEarnsAGem) {
    StageRig rig;
    // Three purchases made: the next is the fourth and earns nothing, the one after it is the
    // fifth.
    rig.store().SetInt("StageCount", 3);
    rig.open("AirStage");
    rig.menu().UpStage();
    EXPECT_EQ(rig.store().GetInt("Gem"), 0);
    rig.menu().Pay_Gems_UpStage();  // too few gems: still pending
    rig.menu().Watch_Ad_Pending();  // the development host grants the video at once
    EXPECT_EQ(rig.store().GetString("StagePending"), "");
    // Possible because the video has ended the first install. The gem comes with the purchase,
    // while this second install is still running.
    rig.menu().UpStage();
    EXPECT_EQ(rig.store().GetInt("StageCount"), 5);
    EXPECT_EQ(rig.store().GetInt("Gem"), 1);
}

TEST(EngineStages, DamagedOrEditedInstallsNeverStayPendingForEver) {
    struct Case {
        const char* pending;
        const char* moment;
        int total;
        int wait_minutes;  // until it is over
        int count_after;
    };
    // An unreadable time, a date that does not exist and a negative duration end at once and still
    // credit the stage. An unknown car's install is dropped without raising this car's count. A
    // huge duration is over after 15 minutes, as long as a stage five install takes.
    for (const Case c : {Case{"Kestrel WagonAirStage", "not a time", 6, 0, 1},
                         Case{"Kestrel WagonAirStage", "31/02/2026 12:00:00", 6, 0, 1},
                         Case{"Nobody AirStage", "01/06/2026 12:00:00", 6, 0, 0},
                         Case{"Kestrel WagonAirStage", "01/06/2026 12:00:00", -20, 0, 1},
                         Case{"Kestrel WagonAirStage", "01/06/2026 12:00:00", 2000000000, 15, 1}}) {
        StageRig rig;
        auto& s = rig.store();
        s.SetString("StagePending", c.pending);
        s.SetString("StagePendingTime", c.moment);
        s.SetInt("StagePendingTotalTime", c.total);
        s.SetInt("GemPrice", 1);
        // The rig's own start came before these values were stored, so the garage is started again
        // to pick them up.
        rig.start_garage();
        engine::Clock::advance(c.wait_minutes * 60);
        rig.run(1.5);
        EXPECT_EQ(s.GetString("StagePending"), "") << c.pending << " " << c.moment << " " << c.total;
        EXPECT_EQ(s.GetInt("Kestrel WagonAirStage"), c.count_after) << c.moment << " " << c.total;
    }
}

TEST(EngineStages, AClockSetBackDelaysTheInstallAndTheCountdownStaysReadable) {
    StageRig rig;
    rig.buy("IntakeStage", 1);  // 6 minutes
    // The clock now stands before the purchase, which leaves about 126 minutes. That does not fit
    // two digits, and the text must keep its form all the same.
    engine::Clock::advance(-2 * 60 * 60);
    rig.run(1.5);
    EXPECT_EQ(rig.store().GetString("StagePending"), "Kestrel WagonIntakeStage");
    EXPECT_TRUE(
        std::regex_match(rig.text("pending_part_tab_stages/Text"), std::regex("TIME LEFT: \\d\\d:\\d\\d")))
        << rig.text("pending_part_tab_stages/Text");
    // Two hours undo the step back and six minutes cover the install.
    engine::Clock::advance(2 * 60 * 60 + 6 * 60);
    rig.run(1.5);
    EXPECT_EQ(rig.store().GetInt(rig.key("IntakeStage")), 2);
}

TEST(EngineStages, ThePowerReadoutHasNoColour) {
    StageRig rig;
    // Set straight in the store, so the readout has to be rebuilt by the call below. The text it
    // writes is plain, unlike the tagged one seen after a purchase.
    rig.store().SetInt(rig.key("TurboStage"), 2);
    rig.menu().Reset_Car_Power();
    EXPECT_EQ(rig.text("car_info"), "CAR: KESTREL WAGON - 260HP");
}

TEST(EngineStages, CountdownTextsAreTwoDigitsEach) {
    // 425 seconds are 7 minutes and 5 seconds, each padded to two digits.
    EXPECT_EQ(game::stages::time_left_text(7 * 60 + 5), "TIME LEFT: 07:05");
    // A time already past counts as zero, so no minus sign appears.
    EXPECT_EQ(game::stages::time_left_text(-3), "TIME LEFT: 00:00");
    // 500 minutes would need three digits, so the text stops at the largest value that fits.
    EXPECT_EQ(game::stages::time_left_text(500 * 60), "TIME LEFT: 99:59");
}

}  // namespace
