// Which stand-in each platform gets, and the process-wide registry the game reaches them through.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "game/services/browser_haptics.h"
#include "game/services/recorded_notifications.h"
#include "game/services/services.h"
#include "game/services/simulated_adverts.h"
#include "support/platform_print.h"
#include "support/temp_data_folder.h"

namespace {
namespace fs = std::filesystem;

using DataFolder = testing_support::TempDataFolder;

TEST(ServiceStandIns, EachPlatformGetsItsAdvertsAndReminders) {
    using enum engine::PlatformCode;
    struct Case {
        engine::PlatformCode platform;
        bool simulated_adverts;
        bool recorded_reminders;
        bool browser_haptics = false;
    };
    const std::vector<Case> cases = {
        {DesktopDevHost, false, false}, {MacPlayer, false, false}, {WindowsPlayer, false, false},
        {WindowsDevHost, true, false},  {IPhone, true, false},     {Android, true, true},
        {LinuxPlayer, true, false},     {Web, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.platform);
        DataFolder data;
        engine::Clock::set(engine::naive_from_civil(2025, 6, 1, 8, 0, 0));
        game::Services s = game::make_services(c.platform, "ok");
        ASSERT_TRUE(s.analytics && s.push && s.attribution && s.social && s.haptics && s.notifications &&
                    s.adverts);

        EXPECT_EQ(dynamic_cast<game::SimulatedAdvertService*>(s.adverts.get()) != nullptr,
                  c.simulated_adverts);
        EXPECT_EQ(dynamic_cast<game::BrowserHaptics*>(s.haptics.get()) != nullptr, c.browser_haptics);
        s.adverts->init("a52b86ce");
        EXPECT_EQ(s.adverts->is_rewarded_video_available(), c.simulated_adverts);

        const int id = s.notifications->schedule("Take your Reward!", "Tap to see daily bonus!",
                                                 engine::Clock::now() + 86400, game::kReminderChannel);
        EXPECT_EQ(id != 0, c.recorded_reminders);
        EXPECT_EQ(s.notifications->pending().size(), c.recorded_reminders ? 1u : 0u);
        EXPECT_EQ(fs::exists(data.path() / "notifications.json"), c.recorded_reminders);
        engine::Clock::reset();
    }
}

TEST(ServiceStandIns, TheAdvertModeReachesThePhoneStandIn) {
    struct Case {
        const char* text;
        game::AdvertMode mode;
    };
    for (const auto& c : std::vector<Case>{{"ok", game::AdvertMode::Ok},
                                           {"unavailable", game::AdvertMode::Unavailable},
                                           {"fail", game::AdvertMode::Fail},
                                           {"", game::AdvertMode::Ok},
                                           {"bogus", game::AdvertMode::Ok}}) {
        SCOPED_TRACE(c.text);
        game::Services s = game::make_services(engine::PlatformCode::Android, c.text);
        auto* adverts = dynamic_cast<game::SimulatedAdvertService*>(s.adverts.get());
        ASSERT_NE(adverts, nullptr);
        EXPECT_EQ(adverts->mode(), c.mode);
    }
    EXPECT_TRUE(engine::Log::contains("services: unknown advert mode \"bogus\", using ok"));
}

TEST(ServiceRegistry, EntriesCanBeReplacedAndTheFrameUpdateRunsTheVideo) {
    struct CountingAnalytics : game::AnalyticsService {
        std::vector<std::string>* names;
        explicit CountingAnalytics(std::vector<std::string>* out) : names(out) {}
        void initialize() override {}
        void progression_start(const std::string& name) override { names->push_back(name); }
        void progression_complete(const std::string&, int) override {}
        void progression_fail(const std::string&, int) override {}
        void event(const std::string&) override {}
    };

    game::install_services(game::make_services(engine::PlatformCode::IPhone, "ok"));
    std::vector<std::string> started;
    game::services().analytics = std::make_unique<CountingAnalytics>(&started);
    game::services().analytics->progression_start("RACE_1");
    EXPECT_EQ(started, std::vector<std::string>{"RACE_1"});

    auto& adverts = *game::services().adverts;
    adverts.init("7e1fa0d2");
    adverts.show_rewarded_video("MAIN_MENU_COIN");
    ASSERT_TRUE(adverts.is_showing());
    game::update_services(game::SimulatedAdvertService::kVideoSeconds + 0.1f);
    EXPECT_FALSE(adverts.is_showing());

    game::install_services(game::make_services(engine::PlatformCode::DesktopDevHost, ""));
    EXPECT_EQ(dynamic_cast<game::SimulatedAdvertService*>(game::services().adverts.get()), nullptr);
}

}  // namespace
