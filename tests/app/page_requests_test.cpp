// What the web page asks of the game, played in-process through the real garage as the web build
// (platform 17): the browser's back walks the screens' own Back chain and, at the garage's root, presses
// nothing and hands the page the notice that a second back leaves; EXIT is not offered in a browser; the
// page's texts come in the player's language.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "support/play_in_process.h"
#include "support/temp_dir.h"

namespace {

using testing_support::TempDir;

void expect_in_order(const std::string& out, const std::vector<std::string>& lines) {
    size_t at = 0;
    for (const std::string& line : lines) {
        const size_t found = out.find(line, at);
        ASSERT_NE(found, std::string::npos) << "missing, in order: " << line << "\n" << out;
        at = found + line.size();
    }
}

TEST(PageBack, WalksTheBackChainAndStopsAtTheGarageRoot) {
    TempDir dir;
    // The first start opens the daily calendar over the garage.
    const auto p =
        testing_support::play_in_process(dir,
                                         "run 0.5\nshown daily_rewards_menu\npage back\nrun 0.3\n"
                                         "shown daily_rewards_menu\npage back\n"
                                         "tap GoSettings\nrun 0.3\npage back\nrun 0.3\nshown Settings\n"
                                         "tap GoGarage\nrun 0.5\npage back\nrun 0.5\nshown Menu\n"
                                         "page back\nrun 0.3\nshown Menu\n",
                                         engine::PlatformCode::Web);
    ASSERT_EQ(p.status, 0) << p.out;
    expect_in_order(p.out, {
                               "daily_rewards_menu shown",
                               "back pressed",
                               "daily_rewards_menu hidden",
                               "back at the root: PRESS BACK AGAIN TO LEAVE",
                               "back pressed",
                               "Settings hidden",
                               "back pressed",
                               "Menu shown",
                               "back at the root: PRESS BACK AGAIN TO LEAVE",
                               "Menu shown",
                           });
}

TEST(PageBack, InARaceItIsNeverTheRoot) {
    TempDir dir;
    const auto p = testing_support::play_in_process(
        dir,
        "run 0.5\ntap Back\ntap OpenMap\nrun 0.7\ntap \"Night City/Level 1\"\nrun 0.3\ntap OnStartLevel\n"
        "until-scene 1_NightCity 40\nrun 1\npage back\nrun 0.3\n",
        engine::PlatformCode::Web);
    ASSERT_EQ(p.status, 0) << p.out;
    EXPECT_NE(p.out.find("back pressed"), std::string::npos) << p.out;
    EXPECT_EQ(p.out.find("back at the root"), std::string::npos) << p.out;
}

TEST(PageBack, TheNoticeAndExitFollowThePlatformAndLanguage) {
    struct Case {
        engine::PlatformCode platform;
        const char* language;
        const char* exit;    // what `shown ExitGame` prints
        const char* notice;  // the root's notice
    };
    const Case cases[] = {
        {engine::PlatformCode::Web, "English", "ExitGame hidden", "PRESS BACK AGAIN TO LEAVE"},
        {engine::PlatformCode::Web, "Russian", "ExitGame hidden", "НАЖМИТЕ «НАЗАД» ЕЩЁ РАЗ, ЧТОБЫ ВЫЙТИ"},
        {engine::PlatformCode::LinuxPlayer, "English", "ExitGame shown", "PRESS BACK AGAIN TO LEAVE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " on " + std::to_string(static_cast<int>(c.platform)));
        TempDir dir;
        const auto p =
            testing_support::play_in_process(dir, "run 0.5\npage back\nrun 0.3\nshown ExitGame\npage back\n",
                                             c.platform, {.language = c.language});
        ASSERT_EQ(p.status, 0) << p.out;
        expect_in_order(p.out, {c.exit, std::string("back at the root: ") + c.notice});
    }
}

TEST(TouchOnly, TheControlsPageIsOfferedOnlyWithKeysOrAController) {
    struct Case {
        bool touch_only;
        const char* plug;   // script lines run before the settings open
        const char* shown;  // what `shown GoControls` prints
    };
    const Case cases[] = {
        {false, "", "GoControls shown"},
        {true, "", "GoControls hidden"},
#ifndef __EMSCRIPTEN__  // under node SDL finds controllers through the browser's navigator, which is not
                        // there
        {true, "pad plug\n", "GoControls shown"},
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.touch_only ? "touch only" : "keys and mouse") + " " + c.plug);
        engine::Application::set_touch_only(c.touch_only);
        TempDir dir;
        const auto p = testing_support::play_in_process(
            dir, std::string("run 0.5\ntap Back\n") + c.plug + "tap GoSettings\nrun 0.3\nshown GoControls\n",
            engine::PlatformCode::Web);
        engine::Application::set_touch_only(false);
        ASSERT_EQ(p.status, 0) << p.out;
        EXPECT_NE(p.out.find(c.shown), std::string::npos) << p.out;
    }
}

}  // namespace
