// The engine install on a phone: the reminder of a purchase that takes time, and finishing the install
// with a video through the advert dispatcher when the scene has one, and not at all without one.
#include <gtest/gtest.h>

#include "game/rewards/notification_manager.h"
#include "game/rewards/rewards_test_support.h"

namespace {

using testing_support::RewardsRig;

void start_install(RewardsRig& rig) {
    rig.store().SetString("StagePending", "Kestrel WagonNitrousStage");
    rig.store().SetString("StagePendingTime", engine::format_timestamp(engine::Clock::now()));
    rig.store().SetInt("StagePendingTotalTime", 9);
    rig.store().SetInt("GemPrice", 3);
    rig.store().SetInt("Kestrel WagonNitrousStage", 2);
    rig.menu().Check_Pending_Stage();
}

TEST(EngineStageAdverts, OnlyPurchasesThatTakeTimeAskForTheReminder) {
    RewardsRig rig(engine::PlatformCode::Android);
    rig.start_garage();
    rig.menu().Back();  // the calendar of the first start
    if (!engine::find_object_of_type<game::notification_manager>())
        rig.engine.scenes()
            .active_scene()
            ->create_object("Reminders")
            ->add_component<game::notification_manager>();
    rig.store().SetInt("Cash", 10000);
    auto install_reminders = [&rig] {
        std::vector<game::ScheduledNotification> found;
        for (const auto& n : rig.pending())
            if (n.title == "Your Part was installed!") found.push_back(n);
        return found;
    };
    rig.menu().GoStages("AirStage");
    rig.menu().UpStage();  // the first ever: instant
    EXPECT_TRUE(install_reminders().empty());
    rig.menu().GoStages("ECUStage");
    rig.menu().UpStage();  // 3 minutes
    const auto reminders = install_reminders();
    ASSERT_EQ(reminders.size(), 1u);
    EXPECT_EQ(reminders[0].text, "Tap to try");
    EXPECT_EQ(reminders[0].fire_time, engine::Clock::now() + 3 * 60);
}

TEST(EngineStageAdverts, AWatchedPendingPartVideoFinishesTheInstall) {
    RewardsRig rig(engine::PlatformCode::Android);
    rig.start_garage();
    rig.menu().Back();  // the calendar of the first start
    start_install(rig);
    rig.menu().Watch_Ad_Pending();
    EXPECT_EQ(rig.store().GetInt("Kestrel WagonNitrousStage"), 2) << "nothing before the video";
    rig.adverts->watch();
    EXPECT_EQ(rig.adverts->shown, (std::vector<std::string>{"PENDING_PART"}));
    EXPECT_EQ(rig.store().GetInt("Kestrel WagonNitrousStage"), 3);
    EXPECT_EQ(rig.store().GetString("StagePending"), "");
    EXPECT_TRUE(rig.menu().pending_part_done->active_self());
}

TEST(EngineStageAdverts, WithoutADispatcherNoVideoIsAskedAndTheInstallRunsOn) {
    RewardsRig rig(engine::PlatformCode::WindowsPlayer, false);
    rig.start_garage();
    start_install(rig);
    rig.menu().Watch_Ad_Pending();
    rig.run(0.5);
    EXPECT_EQ(rig.store().GetString("StagePending"), "Kestrel WagonNitrousStage");
    EXPECT_EQ(rig.store().GetInt("Kestrel WagonNitrousStage"), 2);
}

}  // namespace
