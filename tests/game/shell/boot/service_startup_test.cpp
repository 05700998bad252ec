// The services' start at the end of the loading bar: which services each platform touches and in what
// order, the social SDK's three outcomes, the push permission answer, and no id or key in the log.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/shell/boot/boot_test_support.h"
#include "game/shell/boot/build_settings.h"
#include "game/shell/boot/service_startup.h"
#include "support/platform_print.h"

namespace {

using testing_support::BootEngine;

// Index of the first line starting with `prefix`, or -1.
int first_line(const std::vector<std::string>& lines, const std::string& prefix) {
    // rfind with position 0 can match only at the very start of a line, so a prefix found further
    // in does not count.
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].rfind(prefix, 0) == 0) return static_cast<int>(i);
    return -1;
}

TEST(BootServices, EveryPlatformButTheMacPlayerStartsTheSocialSdkThenAnalyticsThenPush) {
    using enum engine::PlatformCode;
    struct Case {
        engine::PlatformCode platform;
        bool social;
    };
    const std::vector<Case> cases{{DesktopDevHost, true},
                                  {MacPlayer, false},
                                  {WindowsPlayer, true},
                                  {WindowsDevHost, true},
                                  {IPhone, true},
                                  {Android, true},
                                  {Web, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.platform);
        BootEngine boot(c.platform);
        ASSERT_TRUE(boot.run_until_scene("garage"));
        const auto lines = boot.log();
        const int social = first_line(lines, "social: ");
        const int analytics = first_line(lines, "analytics: initialised");
        const int push = first_line(lines, "push: started");
        const int permission = first_line(lines, "push permission answer: true");
        EXPECT_EQ(social >= 0, c.social);
        if (c.social) {
            EXPECT_NE(first_line(lines, "social: app activated"), -1);
            EXPECT_LT(social, analytics);
        }
        EXPECT_NE(analytics, -1);
        EXPECT_LT(analytics, push);
        EXPECT_LT(push, permission);
        EXPECT_NE(first_line(lines,
                             "push: started (key set), auto prompt off, in-app launch links off, "
                             "in focus notification"),
                  -1);
    }
}

TEST(BootServices, TheSocialSdkIsActivatedOnceItIsUpAndAFailedStartOnlyLogs) {
    struct Case {
        const char* what;
        bool already_initialised;
        bool init_succeeds;
        std::vector<std::string> social_lines;
    };
    const std::vector<Case> cases{
        {"fresh start", false, true, {"social: initialised", "social: app activated"}},
        {"already up", true, true, {"social: app activated"}},
        {"failed start", false, false, {"social: initialisation failed", "social SDK failed to initialise"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BootEngine boot(engine::PlatformCode::Android);
        auto social = std::make_unique<game::LoggedSocialSdk>(c.init_succeeds);
        if (c.already_initialised) social->initialize(nullptr, nullptr);
        game::services().social = std::move(social);
        const uint64_t start = engine::Log::sequence();
        game::start_services();
        uint64_t next = 0;
        std::vector<std::string> social_lines;
        for (const auto& line : engine::Log::since(start, &next))
            if (line.find("social") != std::string::npos) social_lines.push_back(line);
        EXPECT_EQ(social_lines, c.social_lines);
        EXPECT_NE(first_line(engine::Log::since(start, &next), "push permission answer"), -1)
            << "the boot goes on";
    }
}

TEST(BootServices, TheSocialSdkScreensPauseTheGameWhileTheyCoverIt) {
    BootEngine boot(engine::PlatformCode::Android);
    auto owned = std::make_unique<game::LoggedSocialSdk>();
    game::LoggedSocialSdk* social = owned.get();
    game::services().social = std::move(owned);
    game::start_services();
    social->hide_game(false);
    EXPECT_EQ(boot.engine.time().time_scale, 0.f);
    const double paused_at = boot.engine.time().time;
    for (int i = 0; i < 30; ++i) boot.frame();
    EXPECT_EQ(boot.engine.time().time, paused_at) << "game time stands still under the SDK's screens";
    social->hide_game(true);
    EXPECT_EQ(boot.engine.time().time_scale, 1.f);
}

TEST(BootServices, ARefusedPushPermissionIsLoggedAndTheGarageStillOpens) {
    BootEngine boot(engine::PlatformCode::IPhone);
    game::services().push = std::make_unique<game::LoggedPushService>(/*permission_answer=*/false);
    ASSERT_TRUE(boot.run_until_scene("garage"));
    EXPECT_NE(first_line(boot.log(), "push permission answer: false"), -1);
}

TEST(BootServices, NoServiceIdOrKeyReachesTheLog) {
    const std::string app_id = game::build_settings().push_app_id();
    const std::string api_key = game::build_settings().attribution_api_key();
    ASSERT_FALSE(app_id.empty());
    ASSERT_FALSE(api_key.empty());
    using enum engine::PlatformCode;
    for (engine::PlatformCode platform : {DesktopDevHost, MacPlayer, IPhone, Android, Web}) {
        SCOPED_TRACE(platform);
        BootEngine boot(platform);
        ASSERT_TRUE(boot.run_until_scene("garage"));
        boot.engine.broadcast_pause(true);
        boot.engine.broadcast_pause(false);
        const auto lines = boot.log();
        ASSERT_NE(first_line(lines, "push: started"), -1);
        ASSERT_NE(first_line(lines, "attribution: client ready"), -1);
        for (const auto& line : lines) {
            EXPECT_EQ(line.find(app_id), std::string::npos) << line;
            EXPECT_EQ(line.find(api_key), std::string::npos) << line;
        }
    }
}

}  // namespace
