// The reminders: the come-back series armed at every garage start, the start reminder, the platforms
// that send nothing, and a damaged reminder record.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/log.h"
#include "game/rewards/notification_manager.h"
#include "game/rewards/rewards_test_support.h"
#include "support/platform_print.h"

namespace {

using testing_support::RewardsRig;

// The identifiers double as preference keys, each holding the id of the reminder last scheduled
// under it. The rig deletes these same keys when it is built, so a test never sees ids left by an
// earlier one.
const char* const kSeries[] = {"day_1", "day_2", "day_3",  "day_4", "day_5",
                               "day_6", "day_7", "day_15", "day_30"};

TEST(Reminders, TwoGarageStartsAnHourApartLeaveOneReminderPerSeriesIdentifier) {
    RewardsRig rig(engine::PlatformCode::Android);
    rig.start_garage();
    engine::Clock::advance(3600);
    rig.start_garage();
    const int64_t second_start = engine::Clock::now();

    std::map<std::string, int> by_title;
    for (const auto& n : rig.pending()) ++by_title[n.title];
    const auto titles = rig.calendar().GetNotificationTitles();
    ASSERT_EQ(titles.size(), 9u);
    for (const std::string& title : titles) EXPECT_EQ(by_title[title], 1) << title;

    // Each identifier keeps the id of its newest reminder; day_1 fires a day after the second start.
    const auto pending = rig.pending();
    for (const char* id : kSeries) EXPECT_TRUE(game::PlainPrefs::instance().HasKey(id)) << id;
    const int day_1 = game::PlainPrefs::instance().GetInt("day_1");
    bool found = false;
    for (const auto& n : pending)
        if (n.id == day_1) {
            found = true;
            EXPECT_EQ(n.title, "New competitors are waiting for you!");
            EXPECT_NEAR(static_cast<double>(n.fire_time), static_cast<double>(second_start + 24 * 3600), 1);
            EXPECT_EQ(n.channel, "1");
        }
    EXPECT_TRUE(found);
}

TEST(Reminders, TheFirstSeriesReminderIsLoggedWithItsHoursTitleTextAndIdentifier) {
    RewardsRig rig(engine::PlatformCode::Android);
    rig.start_garage();
    EXPECT_TRUE(
        engine::Log::contains("24 New competitors are waiting for you! Time's running out! You have new "
                              "competitors in town! day_1"));
    EXPECT_TRUE(engine::Log::contains("720 30 days off passed Much has changed since then"));
}

TEST(Reminders, TheStartReminderPairsATitleWithTheTextOfTheSameIndex) {
    RewardsRig rig(engine::PlatformCode::Android);
    rig.start_garage();
    auto* reminders = engine::find_object_of_type<game::notification_manager>();
    ASSERT_NE(reminders, nullptr);
    ASSERT_GE(reminders->titles.size(), 3u);
    int start_reminders = 0;
    for (const auto& n : rig.pending())
        for (size_t i = 0; i < reminders->titles.size(); ++i)
            if (n.title == reminders->titles[i]) {
                ++start_reminders;
                EXPECT_EQ(n.text, reminders->subtitles[i]);
            }
    EXPECT_EQ(start_reminders, 1);
}

// The web build sends none either: a browser shows a notification only while the page lives.
TEST(Reminders, IosDesktopAndWebSendNothingAndStoreNoIds) {
    using enum engine::PlatformCode;
    for (engine::PlatformCode platform : {DesktopDevHost, WindowsPlayer, IPhone, Web}) {
        RewardsRig rig(platform, false);
        rig.start_garage();
        rig.calendar().Claim(0);
        EXPECT_TRUE(rig.pending().empty()) << platform;
        for (const char* id : kSeries)
            EXPECT_FALSE(game::PlainPrefs::instance().HasKey(id)) << platform << id;
        EXPECT_FALSE(std::filesystem::exists(rig.folder / "notifications.json"));
    }
}

TEST(Reminders, ADamagedOrMissingRecordIsRebuiltAtTheNextStart) {
    for (const char* content : std::initializer_list<const char*>{"{ not json", "", nullptr}) {
        RewardsRig rig(engine::PlatformCode::Android, false);
        const auto file = rig.folder / "notifications.json";
        if (content) std::ofstream(file) << content;
        rig.start_garage();
        EXPECT_EQ(rig.pending().size(), 10u) << "nine series reminders and the start reminder";
        std::ifstream in(file);
        const auto doc = nlohmann::json::parse(in, nullptr, false);
        EXPECT_FALSE(doc.is_discarded()) << (content ? content : "(missing)");
    }
}

}  // namespace
