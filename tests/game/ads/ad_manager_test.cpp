// The advert dispatcher: start-up per platform, the garage grants, requests pending while no video is
// ready, the race double, "x10" at the close, the muted game during a video, the log switch, pause.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_listener.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "game/race/race_hud.h"
#include "game/race/race_hud_test_support.h"
#include "game/rewards/rewards_test_support.h"
#include "game/shell/boot/build_settings.h"
#include "support/platform_print.h"

namespace {

using testing_support::RewardsRig;
using testing_support::ScriptedAdverts;

// Plays scripted advert events against the advert dispatcher and checks what the player gets for
// them. A test asks for a placement through the menu, the race dialog or RewardAd, then the fake
// service reports the video as watched or closed, and cash, level, log lines or sound volume are
// compared before and after. The order matters: the garage is started and its first calendar
// closed before a menu request. Log checks take a sequence number first, so that lines from
// start-up are not counted.
std::vector<std::string> log_since(uint64_t seq) {
    uint64_t next = 0;
    return engine::Log::since(seq, &next);
}

TEST(AdDispatcher, StartsTheServiceWithThePlatformsKeyExceptOnTheMacPlayer) {
    using enum engine::PlatformCode;
    for (engine::PlatformCode platform : {IPhone, Android, WindowsPlayer, MacPlayer, Web}) {
        RewardsRig rig(platform);
        const std::string expected =
            platform == MacPlayer ? "(not started)" : game::build_settings().ads_app_key(platform);
        EXPECT_EQ(rig.adverts->app_key, expected) << platform;
        EXPECT_NE(rig.adverts->listener, nullptr) << "events are heard after the first second";
    }
}

TEST(AdDispatcher, ACoinVideoGrantsCashThenAnXpVideoGrantsExperienceOnly) {
    RewardsRig rig(engine::PlatformCode::Android);
    rig.start_garage();
    rig.menu().Back();  // close the calendar of the first start
    rig.menu().Watch_Video_Ad();
    EXPECT_EQ(rig.cash(), 1000) << "nothing before the video";
    rig.adverts->watch();
    EXPECT_EQ(rig.cash(), 1250);
    rig.menu().Watch_Video_Ad_XP();
    rig.adverts->watch();
    EXPECT_EQ(rig.cash(), 1250);
    EXPECT_EQ(rig.store().GetInt("Level"), 2);
    EXPECT_EQ(rig.adverts->shown, (std::vector<std::string>{"MAIN_MENU_COIN", "MAIN_MENU_XP"}));
}

TEST(AdDispatcher, ACarAdvertAskedWithoutAVideoIsGrantedWithTheNextCoinVideo) {
    RewardsRig rig(engine::PlatformCode::Android);
    rig.start_garage();
    rig.menu().Back();
    rig.menu().GoGarage();
    rig.menu().NextCar();  // the car paid for by adverts
    ASSERT_EQ(rig.stand_name(), "Silvia S15 Vertex");
    rig.adverts->available = false;
    rig.menu().Watch_Pay_Ad();
    EXPECT_TRUE(rig.ads->pay_for_car);
    EXPECT_TRUE(rig.adverts->shown.empty());
    rig.adverts->available = true;
    rig.menu().Watch_Video_Ad();
    rig.adverts->watch();
    EXPECT_EQ(rig.cash(), 1250);
    EXPECT_EQ(rig.store().GetInt("Silvia S15 VertexAdsWatched"), 1);
    EXPECT_FALSE(rig.ads->pay_for_car);
    EXPECT_FALSE(rig.ads->reward_got);
}

TEST(AdDispatcher, TheRaceDoubleIsGrantedOnceAndASecondCompletionDoesNothing) {
    race_hud_testing::RaceWorld w([] {
        race_hud_testing::store().SetInt("Prize", 100);
        race_hud_testing::store().SetInt("Level", 1);
        race_hud_testing::store().SetInt("Cash", 0);
    });
    game::Services s = game::make_services(engine::PlatformCode::Android, "ok");
    auto scripted = std::make_unique<ScriptedAdverts>();
    ScriptedAdverts* adverts = scripted.get();
    s.adverts = std::move(scripted);
    game::install_services(std::move(s));
    engine::Application::set_platform(engine::PlatformCode::Android);
    auto* ads = w.engine.scenes().active_scene()->create_object("Ads")->add_component<game::ad_manager>();
    w.run(1.1f);
    w.freeze_cars_racing();
    w.cross_finish(-2);
    ASSERT_EQ(race_hud_testing::store().GetInt("Cash"), 100);
    w.tap("double_reward_button");
    EXPECT_EQ(race_hud_testing::store().GetInt("Cash"), 100) << "a phone waits for the video";
    ASSERT_EQ(adverts->shown, std::vector<std::string>{"DOUBLEX_X2"});
    adverts->watch();
    EXPECT_EQ(race_hud_testing::store().GetInt("Cash"), 200);
    EXPECT_EQ(w.text("Dialog/prize"), "+200$ DOUBLED");
    adverts->finish_video("DOUBLEX_X2");  // a completion nobody asked for
    EXPECT_EQ(race_hud_testing::store().GetInt("Cash"), 200);
    EXPECT_FALSE(ads->reward_got);
}

TEST(AdDispatcher, TheX10PlacementGrantsWhenTheVideoClosesAndTheGameIsMutedMeanwhile) {
    RewardsRig rig(engine::PlatformCode::Android);
    rig.start_garage();
    rig.menu().Back();
    rig.ads->cash_rewarding = true;
    rig.ads->RewardAd(false, "x10");
    ASSERT_EQ(rig.adverts->shown, std::vector<std::string>{"x10"});
    rig.adverts->start_video();
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0);
    rig.adverts->listener->on_rewarded_video_rewarded({"x10"});
    EXPECT_EQ(rig.cash(), 1000) << "not at the watched event";
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1);
    rig.adverts->listener->on_rewarded_video_closed();
    EXPECT_EQ(rig.cash(), 1250);
    EXPECT_FALSE(rig.ads->x10giveaway);
}

TEST(AdDispatcher, PlacementsOutsideTheRewardedListAreDropped) {
    RewardsRig rig(engine::PlatformCode::Android);
    for (const char* placement : {"DOUBLE_WIN_CASUAL", "MISSED_DAY", "BANNER", "main_menu_coin"})
        rig.ads->RewardAd(false, placement);
    EXPECT_EQ(rig.adverts->shown, (std::vector<std::string>{"DOUBLE_WIN_CASUAL", "MISSED_DAY"}));
}

TEST(AdDispatcher, WithPrintsSetOnlyTheResponseLineIsWritten) {
    RewardsRig rig(engine::PlatformCode::Android);
    rig.start_garage();
    rig.menu().Back();
    game::PlainPrefs::instance().SetInt("prints", 1);
    const uint64_t seq = engine::Log::sequence();
    rig.menu().Watch_Video_Ad();
    rig.adverts->watch();
    rig.ads->on_application_pause(true);
    EXPECT_EQ(log_since(seq), std::vector<std::string>{"RESPONSEMAIN_MENU_COIN"});
    EXPECT_EQ(rig.adverts->pauses, std::vector<bool>{true});

    game::PlainPrefs::instance().SetInt("prints", 0);
    const uint64_t seq2 = engine::Log::sequence();
    rig.menu().Watch_Video_Ad();
    const auto lines = log_since(seq2);
    EXPECT_EQ(lines, (std::vector<std::string>{"forced_ad: False", "REWARD AD PLACEMENT: MAIN_MENU_COIN",
                                               "SHOWADDPLACEMENT +MAIN_MENU_COIN"}));
}

// The offers alternate about every two seconds between WATCH VIDEO and the cash the video then pays:
// the garage's own prize (250), or another the garage is given, named as the bank writes money.
TEST(AdDispatcher, TheOfferLabelsAlternateBetweenWatchVideoAndWhatTheVideoPays) {
    struct Case {
        std::optional<int> prize;  // none: the garage's default
        const char* free_label;
        const char* label;
    };
    for (const Case& c :
         {Case{std::nullopt, "GET FREE $250", "GET $250"}, Case{1500, "GET FREE $1,500", "GET $1,500"},
          Case{400, "GET FREE $400", "GET $400"}}) {
        SCOPED_TRACE(c.free_label);
        RewardsRig rig(engine::PlatformCode::Android);
        rig.start_garage();
        if (c.prize) rig.menu().video_ad_prize = *c.prize;
        ASSERT_TRUE(rig.shown("reward_button"));
        EXPECT_EQ(rig.text("reward_button"), "WATCH VIDEO");
        rig.run(2.1);
        EXPECT_EQ(rig.text("reward_button"), c.free_label);
        EXPECT_EQ(rig.text("reward_button2"), c.label);
        rig.run(2.1);
        EXPECT_EQ(rig.text("reward_button"), "WATCH VIDEO");
        EXPECT_EQ(rig.text("reward_button2"), "WATCH VIDEO");
        const float x = rig.ads->rewardButtonRect->anchored_position.x;
        EXPECT_LE(x, -439.9f);
        EXPECT_GE(x, -450.1f);

        // Either offer pays what it named.
        for (const char* offer : {"reward_button", "reward_button2"}) {
            const int before = rig.cash();
            rig.object(offer)->get_component<engine::Button>()->on_click.invoke();
            rig.adverts->watch();
            EXPECT_EQ(rig.cash() - before, c.prize.value_or(250)) << offer;
        }
    }
}

TEST(AdDispatcher, TheVideoScreenCoversTheGameWhileTheSimulatedVideoPlays) {
    RewardsRig rig(engine::PlatformCode::Android, true, true);
    rig.start_garage();
    rig.menu().Back();
    EXPECT_FALSE(rig.shown("AdvertCover"));
    rig.menu().Watch_Video_Ad();
    rig.run(0.5);
    EXPECT_TRUE(rig.shown("AdvertCover"));
    EXPECT_EQ(rig.text("AdvertCountdown"), "REWARD IN 5");
    EXPECT_EQ(rig.text("AdvertTitle"), "REWARDED VIDEO");
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0);
    EXPECT_EQ(rig.cash(), 1000);
    rig.run(5);
    EXPECT_FALSE(rig.shown("AdvertCover"));
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1);
    EXPECT_EQ(rig.cash(), 1250);
}

// Only the desktop development host grants a coin video on the spot; the Windows development host
// and the web build play the simulated video as the phones do; the desktop players have no video.
TEST(AdDispatcher, OnlyTheDesktopDevelopmentHostGrantsAtOnceTheWindowsHostPlaysTheVideo) {
    using enum engine::PlatformCode;
    const struct {
        engine::PlatformCode platform;
        int cash_at_once;
        bool covered;
        int cash_after;
    } cases[] = {{DesktopDevHost, 1250, false, 1250},
                 {WindowsDevHost, 1000, true, 1250},
                 {IPhone, 1000, true, 1250},
                 {Android, 1000, true, 1250},
                 {MacPlayer, 1000, false, 1000},
                 {WindowsPlayer, 1000, false, 1000},
                 {Web, 1000, true, 1250}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.platform);
        RewardsRig rig(c.platform, true, true);
        rig.start_garage();
        rig.menu().Back();
        rig.run(1.1);  // the dispatcher listens after its first second
        rig.menu().Watch_Video_Ad();
        EXPECT_EQ(rig.cash(), c.cash_at_once);
        rig.run(0.5);
        EXPECT_EQ(rig.shown("AdvertCover"), c.covered);
        rig.run(6);
        EXPECT_EQ(rig.cash(), c.cash_after);
    }
}

}  // namespace
