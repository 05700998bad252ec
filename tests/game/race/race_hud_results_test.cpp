// The finish, the results paid once, the popups after a race and the double reward.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/race/race_hud_test_support.h"

namespace {

using race_hud_testing::RaceWorld;
using race_hud_testing::store;

// The comparison is strict: a lead of 0.01 wins and a gap of exactly 0 loses. Each row then checks
// everything that hangs on the result, so the dialog, the cash, the popup and the analytics event
// cannot disagree.
TEST(RaceHudFinish, OnlyAPlayerAheadOfTheOpponentWinsAndSideBySideIsALoss) {
    struct Case {
        float bot_ahead;
        bool win;
    };
    for (const Case& k : std::vector<Case>{{-1, true}, {-0.01f, true}, {0, false}, {2, false}}) {
        SCOPED_TRACE(k.bot_ahead);
        RaceWorld w([] {
            store().SetInt("Prize", 100);
            store().SetInt("Level", 1);
            store().SetInt("Cash", 1000);
            store().SetString("MapName", "Night City");
        });
        w.freeze_cars_racing();
        w.cross_finish(k.bot_ahead);
        EXPECT_TRUE(w.hud().Finish);
        EXPECT_EQ(w.hud().Win, k.win);
        EXPECT_TRUE(w.player().Brake);
        EXPECT_FALSE(w.player().Gas);
        EXPECT_TRUE(w.opponent().Brake);
        EXPECT_TRUE(w.shown("FinishTab"));
        EXPECT_EQ(store().GetInt("RaceCount"), 1);
        EXPECT_EQ(w.text("Dialog/state"), k.win ? "YOU WIN!" : "YOU LOSE.");
        EXPECT_EQ(w.text("Dialog/prize"), k.win ? "+100$" : "0$");
        EXPECT_EQ(w.text("Dialog/exp"), k.win ? "+115 exp." : "+ 0 exp.");
        EXPECT_EQ(store().GetInt("Cash"), k.win ? 1100 : 1000);
        EXPECT_EQ(w.shown("upgradePopup"), !k.win);
        // The event still carries RACE_0 although RaceCount is already 1, because it names the
        // race by the count it started with.
        EXPECT_EQ(w.analytics->events.back(), k.win ? "complete RACE_0 100" : "fail RACE_0 0");
        EXPECT_EQ(w.shown("double_reward_button"), k.win);
    }
}

TEST(RaceHudFinish, AnOpponentPastTheLineDoesNotEndTheRace) {
    RaceWorld w;
    w.freeze_cars_racing();
    engine::Transform& b = w.opponent().transform();
    // Moves the opponent alone along x, past the line, and keeps its other coordinates. The race
    // has to go on until the player crosses.
    b.set_position({800, b.position().y, b.position().z});
    w.steps(3);
    EXPECT_FALSE(w.hud().Finish);
    EXPECT_FALSE(w.shown("FinishTab"));
}

TEST(RaceHudFinish, TheFinishFlashesWhiteAndFadesWhileTheResultsArePaidOnce) {
    RaceWorld w([] { store().SetInt("Prize", 50); });
    w.freeze_cars_racing();
    // A known start value makes the last counted step visible: 12.3456 plus 0.02 is 12.3656, shown
    // as 12.366.
    w.hud().timer = 12.3456f;
    w.cross_finish(-3);
    // One step flashed, one faded: the results came on the second.
    EXPECT_NEAR(w.hud().LightFX->color.a, 0.85f, 1e-4f);
    EXPECT_FLOAT_EQ(w.hud().LightFX->color.r, 1);
    EXPECT_EQ(w.text("Dialog/time"), "Total Time: 12.366 sec") << "the crossing step still counts";
    // Compared again after another second of steps, to show that neither the cash nor the race
    // count is paid a second time.
    const int cash = store().GetInt("Cash");
    w.run(1.0f);
    EXPECT_LT(w.hud().LightFX->color.a, 0.01f);
    EXPECT_EQ(store().GetInt("RaceCount"), 1);
    EXPECT_EQ(store().GetInt("Cash"), cash);
    EXPECT_FLOAT_EQ(w.hud().timer, 12.3656f) << "the clock stopped at the line";
}

// The saves before a win and what it has to pay. The cash gained and the line shown are separate
// expectations: in the row from level 3 to 4 the cash grows by 2200 while the line reads +2100$.
struct PayoutCase {
    const char* what;
    int prize, level, exp;
    int cash_gain, new_level, new_exp;
    const char* prize_line;
    const char* exp_line;
};

TEST(RaceHudResults, AWinPaysThePrizeAndExperienceWithAtMostOneLevelUp) {
    const std::vector<PayoutCase> cases = {
        {"13 shows 15 exp. and stores 14", 13, 1, 0, 13, 1, 14, "+13$", "+15 exp."},
        {"level 3 to 4", 100, 3, 1450, 2200, 4, 0, "+2,100$", "4 level!"},
        {"landing exactly on the mark levels up", 100, 2, 885, 1700, 3, 0, "+1,600$", "3 level!"},
        {"one short of the mark does not", 100, 2, 884, 100, 2, 999, "+100$", "+115 exp."},
        {"the surplus is dropped", 200, 1, 400, 1400, 2, 0, "+1,200$", "2 level!"},
        {"level 49 to the cap", 100, 49, 24400, 25200, 50, 0, "+25,100$", "50 level!"},
        {"at the cap experience is held", 100, 50, 24990, 100, 50, 25000, "+100$", "+115 exp."},
        {"at the cap below the mark", 100, 50, 0, 100, 50, 115, "+100$", "+115 exp."},
    };
    for (const PayoutCase& k : cases) {
        SCOPED_TRACE(k.what);
        RaceWorld w([&] {
            store().SetInt("Prize", k.prize);
            store().SetInt("Level", k.level);
            store().SetInt("Exp", k.exp);
            store().SetInt("Cash", 500);
            store().SetString("MapName", "Night City");
        });
        w.freeze_cars_racing();
        w.cross_finish(-2);
        ASSERT_TRUE(w.hud().Win);
        EXPECT_EQ(store().GetInt("Cash"), 500 + k.cash_gain);
        EXPECT_EQ(store().GetInt("Level"), k.new_level);
        EXPECT_EQ(store().GetInt("Exp"), k.new_exp);
        EXPECT_EQ(w.text("Dialog/prize"), k.prize_line);
        EXPECT_EQ(w.text("Dialog/exp"), k.exp_line);
    }
}

// Three shifts in a row at 94 % of the ceiling earn 20 on top of the prize of 100, and the bonus
// is paid in cash as well as shown.
TEST(RaceHudResults, TheStreakBonusEarnedInTheRaceIsPartOfThePrize) {
    RaceWorld w([] {
        store().SetInt("Prize", 100);
        store().SetInt("Level", 1);
    });
    w.freeze_cars_racing();
    for (int i = 0; i < 3; ++i) {
        w.player().set_pitch(w.player().ceiling() * 0.94f);
        w.hud().ShiftUp();
        // Gives each shift time to finish before the next one.
        w.run(0.6f);
    }
    w.cross_finish(-2);
    EXPECT_EQ(w.text("Dialog/prize"), "+120$");
    EXPECT_EQ(store().GetInt("Cash"), 120);
}

// Races lost one after another in one run of the game; the car popup's races.
std::vector<int> car_popup_races(const std::function<void()>& set_up, int races) {
    std::vector<int> shown;
    RaceWorld w(set_up);
    for (int race = 1; race <= races; ++race) {
        if (race > 1) w.open("1_NightCity");
        w.freeze_cars_racing();
        w.cross_finish(1);
        if (w.shown("carPopup")) shown.push_back(race);
    }
    return shown;
}

// The tens are counted from the first race and not from the third, so the popup comes at 10 and
// 20, not at 13. Owning the car or having watched 100 adverts stops it, while 99 does not.
TEST(RaceHudResults, TheAdvertCarIsOfferedOnTheThirdRaceThenEveryTenth) {
    EXPECT_EQ(car_popup_races({}, 21), (std::vector<int>{3, 10, 20}));
    EXPECT_TRUE(engine::Log::contains("for 3 races car shown, showing for each 10 races"));
    EXPECT_TRUE(engine::Log::contains("Silvia S15 Vertex 0"));
    EXPECT_EQ(car_popup_races([] { store().SetInt("Silvia S15 Vertex", 1); }, 10), std::vector<int>{})
        << "never once the car is owned";
    EXPECT_EQ(car_popup_races([] { store().SetInt("Silvia S15 VertexAdsWatched", 100); }, 10),
              std::vector<int>{})
        << "nor once its adverts are all watched";
    EXPECT_EQ(car_popup_races([] { store().SetInt("Silvia S15 VertexAdsWatched", 99); }, 3),
              std::vector<int>{3});
}

TEST(RaceHudResults, ClosingThePopupAfterALossLeavesTheDoubleRewardHidden) {
    RaceWorld w;
    w.freeze_cars_racing();
    w.cross_finish(1);
    ASSERT_TRUE(w.shown("upgradePopup"));
    // While the popup is open the results window behind it is dimmed to half and takes no input;
    // closing the popup has to restore both.
    auto* window = w.named("dialogWindow").get_component<engine::CanvasGroup>();
    EXPECT_FALSE(window->interactable);
    EXPECT_FLOAT_EQ(window->alpha, 0.5f);
    w.tap("OnNoButtonClicked");
    EXPECT_FALSE(w.shown("upgradePopup"));
    EXPECT_TRUE(window->interactable);
    EXPECT_FLOAT_EQ(window->alpha, 1);
    w.run(0.2f);
    EXPECT_FALSE(w.shown("double_reward_button"));
    EXPECT_TRUE(w.shown("NextRaceButton")) << "a loss leaves the buttons as they were";
    EXPECT_TRUE(w.shown("BackButton"));
}

TEST(RaceHudResults, AWinWithTheCarPopupHidesTheDoubleRewardUntilThePopupCloses) {
    RaceWorld w([] {
        // This race is the third, so the car popup is due although the player wins.
        store().SetInt("RaceCount", 2);
        store().SetInt("Prize", 100);
        store().SetInt("Level", 1);
    });
    w.freeze_cars_racing();
    w.cross_finish(-2);
    ASSERT_TRUE(w.shown("carPopup"));
    // A few more steps show that the button stays hidden for as long as the popup is open, not
    // just on the step it appeared.
    w.run(0.1f);
    EXPECT_FALSE(w.shown("double_reward_button"));
    w.tap("OnNoCarButtonClicked");
    EXPECT_FALSE(w.shown("carPopup"));
    EXPECT_TRUE(w.shown("double_reward_button"));
}

// The double pays the prize once more, once; the label then shows all the race paid and says it was
// doubled, so it never drops below what it showed while the bank rises (a level-up's cash included).
TEST(RaceHudResults, TheDoubleRewardPaysThePrizeOnceMoreAndShowsTheRacesWholePayDoubled) {
    struct Case {
        const char* what;
        int level, exp;
        const char* before;  // the label before the double
        int paid;            // the race's pay before the double
        const char* after;
    };
    for (const Case& c : {Case{"a plain win", 1, 0, "+100$", 100, "+200$ DOUBLED"},
                          Case{"a win that levels up", 3, 1450, "+2,100$", 2200, "+2,300$ DOUBLED"}}) {
        SCOPED_TRACE(c.what);
        RaceWorld w([&] {
            store().SetInt("Prize", 100);
            store().SetInt("Level", c.level);
            store().SetInt("Exp", c.exp);
            store().SetInt("Cash", 0);
        });
        w.freeze_cars_racing();
        w.cross_finish(-2);
        ASSERT_EQ(store().GetInt("Cash"), c.paid);
        EXPECT_EQ(w.text("Dialog/prize"), c.before);
        w.tap("double_reward_button");
        EXPECT_EQ(store().GetInt("Cash"), c.paid + 100);
        EXPECT_EQ(w.text("Dialog/prize"), c.after);
        EXPECT_FALSE(w.shown("double_reward_button"));
        w.hud().DoubleReward();
        w.hud().DoubleRewardGot();
        EXPECT_EQ(store().GetInt("Cash"), c.paid + 100);
        EXPECT_EQ(w.text("Dialog/prize"), c.after);
    }
}

TEST(RaceHudResults, WithoutAnAdvertServiceTheDoubleRewardWaitsOnPhones) {
    RaceWorld w([] {
        store().SetInt("Prize", 100);
        store().SetInt("Level", 1);
    });
    engine::Application::set_platform(engine::PlatformCode::Android);
    w.freeze_cars_racing();
    w.cross_finish(-2);
    w.tap("double_reward_button");
    EXPECT_EQ(store().GetInt("Cash"), 100);
    EXPECT_EQ(w.text("Dialog/prize"), "+100$");
    EXPECT_TRUE(w.shown("double_reward_button"));
}

TEST(RaceHudResults, NoDoubleRewardForALostRace) {
    RaceWorld w([] { store().SetInt("Prize", 100); });
    w.freeze_cars_racing();
    w.cross_finish(1);
    // Bypasses the button, which a loss never shows, to prove that the payment itself depends on a
    // win.
    w.hud().DoubleRewardGot();
    EXPECT_EQ(store().GetInt("Cash"), 0);
    EXPECT_EQ(w.text("Dialog/prize"), "0$");
}

// The taps run in order, since BackButton is out of reach until the popup is closed. Two earlier
// races make the car popup due in the second row. The Yes answers leave a flag in the store for
// the garage to read, while plain Back has no flag to check.
TEST(RaceHudResults, ThePopupsYesAndBackLeaveForTheGarage) {
    struct Case {
        std::vector<const char*> taps;
        int races_before;
        bool lose;
        const char* key;
    };
    const std::vector<Case> cases = {
        {{"upgradePopup/Panel/OnYesButtonClicked"}, 0, true, "isGoingEngine"},
        {{"OnYesCarButtonClicked"}, 2, false, "isGoingCarShop"},
        {{"OnNoButtonClicked", "BackButton"}, 0, true, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.taps.front());
        RaceWorld w([&] { store().SetInt("RaceCount", k.races_before); });
        w.freeze_cars_racing();
        w.cross_finish(k.lose ? 1 : -2);
        for (const char* control : k.taps) w.tap(control);
        // The scene change takes effect during the following steps, not inside the tap.
        w.steps(2);
        EXPECT_EQ(w.engine.scenes().active_scene()->name(), "garage");
        if (*k.key) {
            EXPECT_TRUE(store().GetBool(k.key));
        }
    }
}

}  // namespace
