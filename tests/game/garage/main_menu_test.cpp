// The garage hub: first and later starts, the return requests from the race, back navigation from
// every screen, the bank and level labels, the watch-video grants, the backdrops, the lobby.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdint>
#include <functional>

#include "engine/physics/rigidbody2d.h"
#include "engine/platform/application.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/slider.h"
#include "game/garage/garage_support.h"
#include "game/garage/garage_test_support.h"
#include "game/look/bank_format.h"
#include "game/rewards/daily_reward.h"
#include "game/shell/store/store_test_support.h"
#include "support/platform_print.h"

namespace {

using testing_support::GarageRig;

// Drives the garage menu and reads the outcome back from the progress store, the menu's mode
// flags, and the texts and objects on screen. Start-up turns stored keys into the car on the
// stand, the wallet and the open screen, so tests write keys first and call start_garage() to have
// them read, often a second time on the same rig. Menu calls change the flags at once, while
// panels follow after some frames. The store is shared by the whole process, and each new rig
// empties it.
TEST(GarageStart, FirstStartGivesTheFirstCarAndTheStartingBank) {
    GarageRig rig;
    rig.start_garage();
    auto& s = rig.store();
    EXPECT_EQ(s.GetInt("Level"), 1);
    EXPECT_EQ(s.GetInt("Exp"), 0);
    EXPECT_EQ(s.GetInt("Cash"), 1000);
    EXPECT_EQ(s.GetInt("Gem"), 0);
    EXPECT_EQ(s.GetInt("Car"), 0);
    // Ownership is an int stored under the car's own name, so renaming a car in the roster would
    // lose it.
    EXPECT_EQ(s.GetInt("Kestrel Wagon"), 1);
    EXPECT_EQ(s.GetInt("Network"), 0);
    EXPECT_EQ(rig.stand_name(), "Kestrel Wagon");
    ASSERT_NE(rig.stand(), nullptr);
    EXPECT_TRUE(rig.stand()->Clutch);
    EXPECT_EQ(rig.text("Bank"), "1,000$");
    EXPECT_EQ(rig.text("Bank_Gem"), "0");
    EXPECT_EQ(rig.text("LevelText"), "1");
    // A level is complete at level * 500 experience, hence 500 here at level 1.
    EXPECT_EQ(rig.text("ExpText"), "0/500");
    EXPECT_FLOAT_EQ(rig.menu().ExpBar->scale().x, 0.f);
    EXPECT_EQ(rig.text("car_info"), "CAR: KESTREL WAGON - <color=#FF3BAB>170HP</color>");
    EXPECT_TRUE(rig.shown("Menu"));
    EXPECT_TRUE(rig.shown("CarInfoPanel"));
    EXPECT_TRUE(rig.shown("watch_video_button"));
    EXPECT_FALSE(rig.shown("loadingScreen"));
    EXPECT_FALSE(rig.shown("Garage"));
}

TEST(GarageStart, ASecondStartChangesNeitherWalletNorCarNorOwnership) {
    GarageRig rig;
    rig.start_garage();
    // These values differ from what a first start gives (1000 cash, car 0), so a repeated first
    // start would show.
    rig.store().SetInt("Cash", 37);
    rig.store().SetInt("Tempest RS", 1);
    rig.store().SetInt("Car", 2);
    rig.start_garage();
    EXPECT_EQ(rig.store().GetInt("Cash"), 37);
    EXPECT_EQ(rig.store().GetInt("Car"), 2);
    EXPECT_EQ(rig.store().GetInt("Kestrel Wagon"), 1);
    EXPECT_EQ(rig.stand_name(), "Tempest RS");
    EXPECT_EQ(rig.text("Bank"), "37$");
}

TEST(GarageStart, ResetStatsMakesEveryStartAFirstStart) {
    game::GarageSceneSettings settings;
    settings.resetStats = true;
    GarageRig rig(settings);
    for (int start = 0; start < 2; ++start) {
        // The progress is spoiled again before each start, so the second pass shows that the reset
        // is not limited to the first one.
        rig.store().SetInt("Cash", 5);
        rig.store().SetInt("Car", 2);
        rig.store().SetInt("Tempest RS", 1);
        rig.store().SetInt("Level", 9);
        rig.start_garage();
        EXPECT_EQ(rig.store().GetInt("Cash"), 1000) << "start " << start;
        EXPECT_EQ(rig.store().GetInt("Car"), 0);
        EXPECT_EQ(rig.store().GetInt("Level"), 1);
        EXPECT_FALSE(rig.store().HasKey("Tempest RS"));
        EXPECT_EQ(rig.stand_name(), "Kestrel Wagon");
    }
}

TEST(GarageStart, AStoredCarOutsideTheRosterStandsTheFirstCar) {
    GarageRig rig;
    rig.start_garage();
    // One index lies past the end of the roster and one below zero. The fallback has to hold at
    // the start, on opening the roster, and in Back, which stands the stored car again while the
    // bad index is still stored.
    for (int bad : {42, -3}) {
        rig.store().SetInt("Car", bad);
        rig.start_garage();
        EXPECT_EQ(rig.stand_name(), "Kestrel Wagon") << bad;
        rig.menu().GoGarage();
        EXPECT_EQ(static_cast<int>(rig.menu().p), 0);
        rig.menu().Back();
        EXPECT_EQ(rig.stand_name(), "Kestrel Wagon");
    }
}

TEST(GarageReturn, TheCarOfferOpensTheRosterOnTheAdvertCar) {
    // Car 3 and car 0 show that the offer overrides whichever car was selected, while the stored
    // selection stays as it was.
    for (int selected : {3, 0}) {
        GarageRig rig;
        rig.start_garage();
        rig.store().SetInt("Car", selected);
        rig.store().SetBool("isGoingCarShop", true);
        rig.start_garage();
        game::main_menu& m = rig.menu();
        EXPECT_TRUE(m.GarageBool) << "from car " << selected;
        EXPECT_FALSE(m.MenuBool);
        EXPECT_EQ(static_cast<int>(m.p), game::main_menu::AdCarIndex);
        EXPECT_EQ(rig.stand_name(), "Silvia S15 Vertex");
        EXPECT_FALSE(rig.store().HasKey("isGoingCarShop"));
        EXPECT_EQ(rig.store().GetInt("Car"), selected);
        EXPECT_TRUE(rig.shown("Garage"));
        EXPECT_EQ(rig.text("num"), "0/5");
    }
}

TEST(GarageReturn, ARosterWithoutTheAdvertCarStopsAtItsLastCar) {
    GarageRig rig;
    rig.start_garage();
    // AdCarIndex is static and outlives this rig, so it is put back as soon as the start has used
    // it. Left at 99, it would break the other car offer test.
    const int saved = game::main_menu::AdCarIndex;
    game::main_menu::AdCarIndex = 99;
    rig.store().SetBool("isGoingCarShop", true);
    rig.start_garage();
    game::main_menu::AdCarIndex = saved;
    EXPECT_EQ(static_cast<int>(rig.menu().p), 7);
    EXPECT_EQ(rig.stand_name(), "Solaris V12");
}

TEST(GarageReturn, TheUpgradeOfferOpensTheEngineScreenOnce) {
    GarageRig rig;
    rig.start_garage();
    rig.store().SetBool("isGoingEngine", true);
    rig.start_garage();
    EXPECT_TRUE(rig.menu().EngineBool);
    EXPECT_FALSE(rig.menu().MenuBool);
    EXPECT_TRUE(rig.shown("Engine"));
    EXPECT_FALSE(rig.store().HasKey("isGoingEngine"));
    // The first start removed the request, so this one finds none and stays on the menu.
    rig.start_garage();
    EXPECT_FALSE(rig.menu().EngineBool);
    EXPECT_TRUE(rig.menu().MenuBool);
}

TEST(GarageReturn, WhileAnAdvertShowsTheOpenersOnlyConsumeTheirRequests) {
    game::GarageSceneSettings settings;
    settings.ad_showing = true;
    GarageRig rig(settings);
    rig.start_garage();
    rig.store().SetBool("isGoingCarShop", true);
    rig.store().SetBool("isGoingEngine", true);
    rig.start_garage();
    EXPECT_TRUE(rig.menu().MenuBool);
    EXPECT_FALSE(rig.menu().GarageBool);
    EXPECT_FALSE(rig.menu().EngineBool);
    // The requests are removed although nothing opened. If they stayed, a later start without an
    // advert would open a screen long after the offer.
    EXPECT_FALSE(rig.store().HasKey("isGoingCarShop"));
    EXPECT_FALSE(rig.store().HasKey("isGoingEngine"));
}

// One screen: how to open it, and what the screen flags read after one Back and after a second one.
struct BackCase {
    const char* screen;
    std::function<void(GarageRig&)> open;
    std::function<void(GarageRig&)> after_back;
};

TEST(GarageBack, EachScreenReturnsWhereItShould) {
    // Checks that the menu flag is the one screen flag left on, and that no tuning type lingers to
    // steer a later Back.
    auto only_menu = [](GarageRig& rig) {
        game::main_menu& m = rig.menu();
        EXPECT_TRUE(m.MenuBool);
        EXPECT_FALSE(m.GarageBool || m.EngineBool || m.StagesMode || m.RaceSelectBool || m.MapMode ||
                     m.LocalRaceMode || m.DecalsMode || m.PaintMode || m.RimsMode || m.SelectMode ||
                     m.BodyBool || m.SetupBool || m.daily_rewards_mode);
        EXPECT_TRUE(m.TuningType.empty());
    };
    const std::vector<BackCase> cases = {
        {"roster", [](GarageRig& r) { r.menu().GoGarage(); }, only_menu},
        {"engine", [](GarageRig& r) { r.menu().GoEngine(); }, only_menu},
        {"race selection", [](GarageRig& r) { r.menu().GoRaces(); }, only_menu},
        {"map", [](GarageRig& r) { r.menu().OpenMap(); }, only_menu},
        {"lobby", [](GarageRig& r) { r.menu().GoLocalRace(); }, only_menu},
        {"decals",
         [](GarageRig& r) {
             // The flags are set by hand instead of through an opening call, so the menu flag has
             // to be cleared here too; otherwise two screens would count as open.
             r.menu().MenuBool = false;
             r.menu().DecalsMode = true;
         },
         only_menu},
        {"calendar",
         [](GarageRig& r) {
             r.menu().MenuBool = false;
             r.menu().daily_rewards_mode = true;
         },
         only_menu},
        {"engine stage",
         [](GarageRig& r) {
             r.menu().GoEngine();
             r.menu().EngineBool = false;
             r.menu().StagesMode = true;
             // A price other than zero is needed to see that Back clears it.
             r.menu().price = 900;
         },
         [](GarageRig& r) {
             EXPECT_TRUE(r.menu().EngineBool);
             EXPECT_FALSE(r.menu().StagesMode);
             EXPECT_FALSE(r.menu().MenuBool);
             EXPECT_EQ(static_cast<int>(r.menu().price), 0);
         }},
        {"part selection from the body kit",
         [](GarageRig& r) {
             r.menu().MenuBool = false;
             r.menu().SelectMode = true;
             // TuningType decides where Back leads from the part selection: "Body" goes to the
             // body kit, and "Garage" in the case below goes to the roster.
             r.menu().TuningType = "Body";
             r.menu().TuningPart = "hood";
         },
         [](GarageRig& r) {
             EXPECT_TRUE(r.menu().BodyBool);
             EXPECT_FALSE(r.menu().SelectMode);
             EXPECT_TRUE(r.menu().TuningPart.empty());
             EXPECT_TRUE(r.menu().car->transform().find("parts")->game_object().active_self());
         }},
        {"part selection from the roster",
         [](GarageRig& r) {
             r.menu().MenuBool = false;
             r.menu().SelectMode = true;
             r.menu().TuningType = "Garage";
         },
         [](GarageRig& r) {
             EXPECT_TRUE(r.menu().GarageBool);
             EXPECT_FALSE(r.menu().SelectMode);
         }},
    };
    for (const BackCase& c : cases) {
        SCOPED_TRACE(c.screen);
        GarageRig rig;
        // A calendar claimed once and never advanced stays closed: the screens start from the menu.
        rig.store().SetString("Last_Daily_Reward_Time", "01/01/2026 00:00:00");
        rig.start_garage();
        c.open(rig);
        rig.run(0.05);
        rig.menu().Back();
        c.after_back(rig);
        // For nested screens this second Back goes from the parent to the menu. For the others the
        // menu is already open, and Back must leave it open.
        rig.menu().Back();
        // Panel visibility follows the flags only after some frames, so shown() needs this run.
        rig.run(0.05);
        only_menu(rig);
        EXPECT_TRUE(rig.shown("Menu"));
        EXPECT_FALSE(rig.shown("Garage"));
        EXPECT_FALSE(rig.shown("Map"));
        EXPECT_FALSE(rig.shown("Engine"));
    }
}

TEST(GarageBack, PaintAndRimPreviewsGiveWayToTheStoredLook) {
    GarageRig rig;
    rig.start_garage();
    rig.run(0.2);
    game::car* c = rig.stand();
    ASSERT_NE(c, nullptr);
    rig.menu().MenuBool = false;
    rig.menu().PaintMode = true;
    // Both calls tint the car without touching the store, so Back can bring back the stored
    // colours: a white body and a black neon.
    c->SetBodyColor({1, 0, 0, 1});
    c->SetNeonColor({0, 1, 0, 1});
    rig.menu().Back();
    EXPECT_EQ(c->body_sprite->color, (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(c->Shadow->get_component<engine::SpriteRenderer>()->color, (engine::Color{0, 0, 0, 1}));

    rig.store().SetInt("Kestrel WagonRims", 1);
    rig.menu().MenuBool = false;
    rig.menu().RimsMode = true;
    // Style 3 is fitted as a preview while the store still says 1. Back must switch child 3 of the
    // wheel off and child 1 on.
    c->LoadRims(3);
    rig.menu().Back();
    EXPECT_TRUE(c->F->transform().child(1)->game_object().active_self());
    EXPECT_FALSE(c->F->transform().child(3)->game_object().active_self());
    EXPECT_TRUE(rig.menu().MenuBool);
}

TEST(GarageBack, ClosingARewardScreenOpensTheRosterTheFirstTimeOnly) {
    GarageRig rig;
    rig.start_garage();
    // The first call finds "isGameLaunched" unset, sets it and opens the roster. The second call
    // below finds it set and stays on the menu.
    rig.menu().rewardToMainMenu();
    EXPECT_TRUE(rig.menu().GarageBool);
    EXPECT_TRUE(rig.store().GetBool("isGameLaunched"));
    rig.menu().Back();
    rig.menu().rewardToMainMenu();
    EXPECT_FALSE(rig.menu().GarageBool);
    EXPECT_TRUE(rig.menu().MenuBool);
}

TEST(GarageBack, TheCalendarDoesNotOpenWhereThereIsNone) {
    GarageRig rig;
    rig.start_garage();
    rig.menu().Back();  // the first start's calendar
    for (auto* calendar : engine::find_objects_of_type_all<game::daily_reward>())
        engine::destroy(&calendar->game_object());
    rig.frame();
    // With no calendar in the scene, switching the mode on would close the menu with nothing to
    // take its place, so both calls must leave the flags alone.
    rig.menu().Show_Daily_Rewards_Force();
    rig.menu().Show_Daily_Rewards();
    EXPECT_TRUE(rig.menu().MenuBool);
    EXPECT_FALSE(rig.menu().daily_rewards_mode);
}

struct ExpCase {
    int level, exp;
    int want_level, want_exp;
};

// A video grants 500 experience. At level 3 the bar is full at 1500, so 1200 + 500 = 1700 gives
// level 4 with an empty bar. Level 50 has no next level: 24900 + 500 is held at 25000.
TEST(GarageExperience, AVideoGrantRaisesOneLevelAtMostAndStopsAtFifty) {
    const std::vector<ExpCase> cases = {
        {3, 1200, 4, 0},         // the 200 surplus is dropped
        {50, 24900, 50, 25000},  // the top level holds a full bar
        {49, 24400, 50, 0},     {2, 0, 2, 500}, {1, 499, 2, 0},
    };
    GarageRig rig;
    rig.start_garage();
    for (const ExpCase& c : cases) {
        rig.store().SetInt("Level", c.level);
        rig.store().SetInt("Exp", c.exp);
        rig.menu().Watch_Video_Ad_XP();  // platform 0: granted at once
        EXPECT_EQ(rig.store().GetInt("Level"), c.want_level) << c.level << " " << c.exp;
        EXPECT_EQ(rig.store().GetInt("Exp"), c.want_exp) << c.level << " " << c.exp;
        EXPECT_EQ(rig.text("LevelText"), std::to_string(c.want_level));
        EXPECT_EQ(rig.text("ExpText"), std::to_string(c.want_exp) + "/" + std::to_string(c.want_level * 500));
    }
    rig.store().SetInt("Level", 2);
    rig.store().SetInt("Exp", 250);
    rig.menu().ResetLevel();
    // Level 2 needs 1000, so 250 fills a quarter of the bar.
    EXPECT_FLOAT_EQ(rig.menu().ExpBar->scale().x, 0.25f);
}

TEST(GarageVideos, TheDesktopDevelopmentHostGrantsAtOnceOtherPlatformsWaitForTheDispatcher) {
    using enum engine::PlatformCode;
    for (engine::PlatformCode platform :
         {DesktopDevHost, WindowsDevHost, Android, IPhone, WindowsPlayer, Web}) {
        GarageRig rig;
        rig.start_garage();
        engine::Application::set_platform(platform);
        const bool at_once = platform == DesktopDevHost;
        rig.menu().Watch_Video_Ad();
        EXPECT_EQ(rig.store().GetInt("Cash"), at_once ? 1250 : 1000) << platform;
        EXPECT_EQ(rig.text("Bank"), at_once ? "1,250$" : "1,000$");
        rig.menu().Watch_Video_Ad_XP();
        EXPECT_EQ(rig.store().GetInt("Level"), at_once ? 2 : 1);
        // The dispatcher's completion call grants wherever it comes from.
        rig.menu().Watch_Video_Ad_Reward();
        EXPECT_EQ(rig.store().GetInt("Cash"), at_once ? 1500 : 1250);
    }
}

TEST(GarageBackdrops, TheBackdropFollowsThePlayerLevel) {
    // The pairs stand on both sides of each change: 30 and 31, then 40 and 41.
    const std::vector<std::pair<int, int>> cases = {{1, 0}, {30, 0}, {31, 1}, {40, 1}, {41, 2}, {50, 2}};
    for (auto [level, backdrop] : cases) {
        GarageRig rig;
        // With "NewLevel" already set, start-up keeps the stored level. Without it the start would
        // count as a first one and put the level back to 1.
        rig.store().SetInt("NewLevel", 1);
        rig.store().SetInt("Level", level);
        rig.start_garage();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(rig.shown("garages " + std::to_string(i)), i == backdrop) << "level " << level;
    }
}

TEST(GarageBank, CashIsGroupedByTheDeviceCulture) {
    struct Case {
        const char* language;
        int cash;
        const char* shown;
    };
    // The separator comes from the device language: a no-break space for Russian, a narrow one for
    // French, and a comma when the language is unknown. A minus sign stays in front and does not
    // count towards a group, and 999 gets no separator.
    const std::vector<Case> cases = {
        {"English", 1000, "1,000$"},
        {"English", 999, "999$"},
        {"English", 0, "0$"},
        {"English", 1234567, "1,234,567$"},
        {"English", -1500, "-1,500$"},
        {"German", 1234567, "1.234.567$"},
        {"Russian", 25000, "25\u00A0000$"},
        {"French", 25000, "25\u202F000$"},
        {"Unknown", 25000, "25,000$"},
    };
    GarageRig rig;
    rig.start_garage();
    for (const Case& c : cases) {
        engine::Application::set_system_language(c.language);
        rig.store().SetInt("Cash", c.cash);
        rig.store().SetInt("Gem", 12345);
        rig.menu().ResetBank();
        EXPECT_EQ(rig.text("Bank"), c.shown) << c.language << " " << c.cash;
        // Gems are printed as plain digits, whatever the language.
        EXPECT_EQ(rig.text("Bank_Gem"), "12345");
    }
    // The lowest 64-bit value has no positive counterpart, so simply negating it before grouping
    // would overflow.
    EXPECT_EQ(game::group_thousands(INT64_MIN, ","), "-9,223,372,036,854,775,808");
}

TEST(GarageLobby, ABetAboveTheCashIsIgnoredAndTheStoreKeepsTheWholePart) {
    GarageRig rig;
    rig.start_garage();
    rig.store().SetInt("Cash", 200);
    rig.store().SetInt("Bet", 40);
    rig.menu().GoLocalRace();
    EXPECT_EQ(rig.text("Bet"), "40$");
    // The store cuts the fraction and the label rounds it, so 150.7 is kept as 150 but shown as
    // 151.
    rig.menu().SetBet(150.7f);
    EXPECT_EQ(rig.store().GetInt("Bet"), 150);
    EXPECT_EQ(rig.text("Bet"), "151$");
    rig.menu().SetBet(250);
    EXPECT_EQ(rig.store().GetInt("Bet"), 150);
    EXPECT_EQ(rig.text("Bet"), "151$");
    // A bet equal to the whole cash is still allowed; only more than that is ignored.
    rig.menu().SetBet(200);
    EXPECT_EQ(rig.store().GetInt("Bet"), 200);
    // The slider runs from 0 to the cash and opens on the stored bet.
    rig.run(0.05);
    auto* slider = rig.object("SetBet")->get_component<engine::Slider>();
    EXPECT_FLOAT_EQ(slider->max_value(), 200.f);
    EXPECT_FLOAT_EQ(slider->value(), 200.f);
}

TEST(GarageLobby, JoiningNeedsAnAddressOfFiveCharacters) {
    GarageRig rig;
    rig.start_garage();
    rig.menu().GoLocalRace();
    rig.menu().JoinLobby();
    EXPECT_EQ(rig.text("State"), "IP is invalid!");
    // Only the length counts: "1.2.3" passes with exactly five characters although it is no full
    // address. Good and bad entries alternate, so a state left over from the entry before would be
    // noticed.
    const std::vector<std::pair<std::string, std::string>> cases = {{"1.2", "IP is invalid!"},
                                                                    {"1.2.3", "Joining..."},
                                                                    {"", "IP is invalid!"},
                                                                    {"10.0.0.7", "Joining..."}};
    for (const auto& [address, state] : cases) {
        rig.menu().SetIP(address);
        rig.menu().JoinLobby();
        EXPECT_EQ(rig.text("State"), state) << address;
        // The address is stored even when joining refuses it.
        EXPECT_EQ(rig.store().GetString("LastIP"), address);
    }
    rig.menu().Back();
    rig.menu().GoLocalRace();
    EXPECT_EQ(rig.menu().ip_connect->text(), "10.0.0.7");
}

// Leaving the game from the garage saves the progress: the data folder copied as the game quits (as a
// process gone right after would leave it) opens with the garage's values, the first start's and a rev
// limit set just before the exit. The rig commits no frame, so only the exit can have written them.
TEST(GarageExit, SavesAndQuits) {
    GarageRig rig;
    store_test::TempDir data, at_quit;
    game::ProgressStore& store = rig.store();
    // The store is opened on its folder before the garage starts, so that the first start's values
    // belong to it.
    ASSERT_TRUE(store.open(data.str(), store_test::kKeyMaterial));
    rig.start_garage();
    const std::string car = rig.stand_name();
    ASSERT_FALSE(car.empty());
    rig.menu().SetMaxRPM(7600);
    rig.menu().ExitGame();
    EXPECT_TRUE(engine::Application::quit_requested());

    // The files are copied while the store is still open, so nothing written by a later close can
    // reach the copy. Reading from the copy also keeps values held only in memory from passing the
    // test.
    store_test::snapshot_files(data, at_quit);
    ASSERT_TRUE(store.open(at_quit.str(), store_test::kKeyMaterial));
    EXPECT_EQ(store.GetInt(car + "MaxRPM"), 7600);
    EXPECT_EQ(store.GetInt("NewLevel"), 1);
    EXPECT_EQ(store.GetInt("Level"), 1);
    // Closed here because the temporary folders are destroyed at the end of the test, before the
    // rig.
    store.close();
}

// A second copy of the game on the same save folder: the garage says so where the player sees it, and
// plays from the other copy's progress.
TEST(GarageStart, AnotherCopyWritingTheSaveFolderIsSaidOnTheHub) {
    GarageRig rig;
    rig.start_garage();
    EXPECT_FALSE(rig.shown("SaveNoticePanel")) << "nothing to say while this copy writes";

    store_test::TempDir folder;
    auto& store = rig.store();
    ASSERT_TRUE(store.open(folder.str(), store_test::kKeyMaterial));
    store.SetInt("Cash", 5150);
    store.SetInt("NewGame", 1);
    store.SetInt("Kestrel Wagon", 1);
    store.close();
    const int other_copy = ::open(folder.file("progress.lock").c_str(), O_RDWR);
    ASSERT_GE(other_copy, 0);
    ASSERT_EQ(::flock(other_copy, LOCK_EX | LOCK_NB), 0);
    EXPECT_FALSE(store.open(folder.str(), store_test::kKeyMaterial));
    rig.start_garage();
    EXPECT_TRUE(rig.shown("SaveNoticePanel"));
    EXPECT_EQ(rig.text("SaveNotice"), game::main_menu::kOpenElsewhereNotice);
    EXPECT_EQ(rig.text("Bank"), "5,150$") << "the other copy's progress";
    store.close();
    ::close(other_copy);

    ASSERT_TRUE(store.open(folder.str(), store_test::kKeyMaterial));  // the other copy has ended
    rig.start_garage();
    EXPECT_FALSE(rig.shown("SaveNoticePanel"));
    store.close();
    store.DeleteAll();
}

}  // namespace
