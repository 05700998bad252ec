#pragma once
// The garage rig for the calendar, the reminders and the adverts: a platform of choice, reminders
// recorded in a temporary folder (Android), a scripted advert service whose events the test fires, a
// kept advert dispatcher with its video screen, and a simulated device clock.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "game/ads/ad_manager.h"
#include "game/ads/advert_overlay.h"
#include "game/garage/garage_test_support.h"
#include "game/rewards/daily_reward.h"
#include "game/services/recorded_notifications.h"
#include "game/services/services.h"
#include "support/temp_dir.h"

namespace testing_support {

/// An advert service driven by the test: it records what it was asked and delivers the events the test
/// plays, as the phone's service would.
struct ScriptedAdverts : game::AdvertService {
    bool available = true;
    std::string app_key = "(not started)";
    std::vector<std::string> shown;
    std::vector<bool> pauses;
    game::AdvertListener* listener = nullptr;

    void init(const std::string& key, const std::optional<std::string>& = std::nullopt) override {
        app_key = key;
    }
    void validate_integration() override {}
    void set_consent(bool) override {}
    void set_listener(game::AdvertListener* l, std::weak_ptr<char> = {}) override { listener = l; }
    bool is_rewarded_video_available() const override { return available; }
    void show_rewarded_video(const std::string& placement) override { shown.push_back(placement); }
    void on_application_pause(bool paused) override { pauses.push_back(paused); }

    void start_video() {
        listener->on_rewarded_video_opened();
        listener->on_rewarded_video_started();
    }
    void finish_video(const std::string& placement) {
        listener->on_rewarded_video_ended();
        listener->on_rewarded_video_rewarded({placement});
        listener->on_rewarded_video_closed();
    }
    /// The last requested video plays to the end.
    void watch() {
        ASSERT_FALSE(shown.empty()) << "no video was asked for";
        start_video();
        finish_video(shown.back());
    }
};

inline const int64_t kRigStart = engine::naive_from_civil(2027, 3, 1, 10, 0, 0);

struct RewardsRig : GarageRig {
    testing_support::TempDir folder_dir{"redline-rewards"};
    std::filesystem::path folder = folder_dir.path();
    ScriptedAdverts* adverts = nullptr;
    game::ad_manager* ads = nullptr;

    /// With `simulated_video` the phone's simulated video service plays (5 s, then watched) instead of the
    /// scripted one, and `adverts` stays null.
    explicit RewardsRig(engine::PlatformCode platform, bool with_dispatcher = true,
                        bool simulated_video = false) {
        engine::Application::set_platform(platform);
        game::Services s = game::make_services(platform, "ok");
        if (simulated_video) {
            engine.add_end_of_frame_hook(
                [this] { game::update_services(engine.time().unscaled_delta_time); });
        } else {
            auto scripted = std::make_unique<ScriptedAdverts>();
            adverts = scripted.get();
            s.adverts = std::move(scripted);
        }
        if (platform == engine::PlatformCode::Android)
            s.notifications = std::make_unique<game::RecordedNotifications>(folder.string());
        game::install_services(std::move(s));
        for (const char* key :
             {"day_1", "day_2", "day_3", "day_4", "day_5", "day_6", "day_7", "day_15", "day_30", "prints"})
            game::PlainPrefs::instance().DeleteKey(key);
        engine::Clock::use_simulated(true);
        engine::Clock::set(kRigStart);
        if (with_dispatcher) {
            engine::GameObject* holder = engine.scenes().active_scene()->create_object("Ads");
            ads = holder->add_component<game::ad_manager>();
            game::build_advert_overlay(*holder, *ads);
            engine.scenes().keep_across_loads(holder);
            run(1.1);  // the dispatcher listens to the service one second after it starts
        }
    }
    ~RewardsRig() {
        game::install_services(game::make_services(engine::PlatformCode::DesktopDevHost, "ok"));
        game::PlainPrefs::instance().DeleteKey("prints");
        engine::Clock::reset();
    }

    game::daily_reward& calendar() { return *engine::find_object_of_type<game::daily_reward>(); }
    std::vector<game::ScheduledNotification> pending() { return game::services().notifications->pending(); }
    /// Hours since the last claim at the next garage start.
    void claimed_hours_ago(double hours) {
        store().SetString(
            "Last_Daily_Reward_Time",
            engine::format_timestamp(engine::Clock::now() - static_cast<int64_t>(hours * 3600)));
    }
    int cash() { return store().GetInt("Cash"); }
};

}  // namespace testing_support
