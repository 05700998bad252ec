// The phone stand-in for the advert service: a simulated rewarded video whose outcome follows --ads, and
// the null service of platforms without adverts.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/services/simulated_adverts.h"

namespace {
using game::AdvertMode;
using game::SimulatedAdvertService;

/// Writes down every event as one word (plus the placement or error where one comes with it).
struct RecordingListener : game::AdvertListener {
    std::vector<std::string> events;
    void on_rewarded_video_availability_changed(bool available) override {
        events.push_back(available ? "available" : "unavailable");
    }
    void on_rewarded_video_opened() override { events.push_back("opened"); }
    void on_rewarded_video_started() override { events.push_back("started"); }
    void on_rewarded_video_ended() override { events.push_back("ended"); }
    void on_rewarded_video_rewarded(const game::AdvertPlacement& placement) override {
        events.push_back("rewarded " + placement.name);
    }
    void on_rewarded_video_closed() override { events.push_back("closed"); }
    void on_rewarded_video_show_failed(const game::AdvertError& error) override {
        events.push_back("show failed: " + error.description);
    }
    // Hands over the events so far and leaves the list empty, so each check sees just what
    // happened since the previous take().
    std::vector<std::string> take() { return std::exchange(events, {}); }
};

using Events = std::vector<std::string>;

/// Runs frames of 1/60 s for the given seconds.
void run(game::AdvertService& service, double seconds) {
    // Rounding keeps a product that lands a hair below a whole number from losing a frame. For 2.5
    // seconds this makes 150 updates.
    for (int frame = 0; frame < static_cast<int>(std::lround(seconds * 60)); ++frame)
        service.update(1.0f / 60);
}

TEST(SimulatedAdverts, AWatchedVideoOpensAndStartsAtOnceThenEndsRewardsAndClosesAfterTheCountdown) {
    SimulatedAdvertService service(AdvertMode::Ok, 3.0f);
    RecordingListener listener;
    service.init("a52b86ce");
    service.set_listener(&listener);
    // One frame is needed because availability is reported from update(), not from init() or
    // set_listener().
    run(service, 1.0 / 60);
    EXPECT_EQ(listener.take(), Events{"available"});
    ASSERT_TRUE(service.is_rewarded_video_available());

    service.show_rewarded_video("MAIN_MENU_COIN");
    // Both events arrive inside the call itself, before another frame has run.
    EXPECT_EQ(listener.take(), (Events{"opened", "started"}));
    EXPECT_TRUE(service.is_showing());
    EXPECT_FLOAT_EQ(service.remaining_seconds(), 3.0f);
    EXPECT_EQ(service.showing_placement(), "MAIN_MENU_COIN");

    run(service, 2.5);
    EXPECT_TRUE(listener.take().empty());
    // 150 frames use up 2.5 of the 3 seconds. The tolerance is slightly more than one frame of
    // 1/60 s and absorbs the rounding of the summed steps.
    EXPECT_NEAR(service.remaining_seconds(), 0.5f, 0.02f);

    // 36 more frames bring the total to 3.1 seconds, just past the end.
    run(service, 0.6);
    EXPECT_EQ(listener.take(), (Events{"ended", "rewarded MAIN_MENU_COIN", "closed"}));
    EXPECT_FALSE(service.is_showing());
    // Exactly zero: the overshoot of about 0.1 seconds must not show as a negative remainder.
    EXPECT_EQ(service.remaining_seconds(), 0.0f);
    EXPECT_EQ(service.showing_placement(), "");

    // Another video can follow, for another placement.
    service.show_rewarded_video("DOUBLEX_X2");
    run(service, 3.1);
    EXPECT_EQ(listener.take(), (Events{"opened", "started", "ended", "rewarded DOUBLEX_X2", "closed"}));
}

TEST(SimulatedAdverts, TheModeDecidesWhatAShowDoes) {
    struct Case {
        const char* mode_text;
        bool available;
        Events events_of_show;
    };
    // In "fail" mode the video counts as available and the failure comes from the show itself,
    // with no "opened" before it. In "unavailable" mode the caller could have known beforehand.
    const std::vector<Case> cases = {
        {"ok", true, {"opened", "started", "ended", "rewarded PAY_FOR_CAR", "closed"}},
        {"unavailable", false, {"show failed: no rewarded video is available"}},
        {"fail", true, {"show failed: the simulated video failed to play"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode_text);
        const auto mode = game::parse_advert_mode(c.mode_text);
        // Has to stop the test, since the optional is dereferenced on the next line.
        ASSERT_TRUE(mode.has_value());
        SimulatedAdvertService service(*mode);
        RecordingListener listener;
        service.init("7e1fa0d2");
        service.set_listener(&listener);
        run(service, 0.5);
        // Throws away the availability event, so the list compared below holds just the events of
        // the show.
        listener.take();
        EXPECT_EQ(service.is_rewarded_video_available(), c.available);

        service.show_rewarded_video("PAY_FOR_CAR");
        // One second longer than the default length, so a video that does play has reached
        // "closed" by then.
        run(service, SimulatedAdvertService::kVideoSeconds + 1);
        EXPECT_EQ(listener.take(), c.events_of_show);
        EXPECT_FALSE(service.is_showing());
    }
    // Unknown text gives an empty result here. The fallback to ok that make_services applies is
    // not part of the parser.
    EXPECT_FALSE(game::parse_advert_mode("sometimes").has_value());
}

TEST(SimulatedAdverts, ShowsThatCannotPlayReportAFailureAndLeaveTheRunningVideoAlone) {
    SimulatedAdvertService service(AdvertMode::Ok, 2.0f);
    RecordingListener listener;
    service.set_listener(&listener);

    service.show_rewarded_video("MAIN_MENU_XP");  // before the service was started
    EXPECT_EQ(listener.take(), Events{"show failed: the advert service was not started"});
    EXPECT_FALSE(service.is_rewarded_video_available());

    service.init("a52b86ce");
    service.show_rewarded_video("MAIN_MENU_XP");
    // Asked for while the first video runs: the request is refused with an event, and the first
    // keeps its placement, countdown and reward.
    service.show_rewarded_video("MAIN_MENU_COIN");
    EXPECT_EQ(listener.take(),
              (Events{"opened", "started", "show failed: a rewarded video is already showing"}));
    EXPECT_EQ(service.showing_placement(), "MAIN_MENU_XP");
    run(service, 2.1);
    // No frame had run since init(), so "available" arrives only now, in the middle of the video
    // and ahead of its end.
    EXPECT_EQ(listener.take(), (Events{"available", "ended", "rewarded MAIN_MENU_XP", "closed"}));
}

TEST(SimulatedAdverts, TheCountdownStandsStillWhileTheApplicationIsPaused) {
    SimulatedAdvertService service(AdvertMode::Ok, 2.0f);
    RecordingListener listener;
    service.init("a52b86ce");
    service.set_listener(&listener);
    service.show_rewarded_video("PENDING_PART");
    run(service, 1.0);
    service.on_application_pause(true);
    // Updates keep coming during the pause, 600 of them, and none may shorten the countdown. One
    // of the two seconds was used before it, so one is still left.
    run(service, 10.0);
    EXPECT_TRUE(service.is_showing());
    EXPECT_NEAR(service.remaining_seconds(), 1.0f, 0.02f);

    service.on_application_pause(false);
    // Slightly more than the second that remained, so the video closes after the pause from where
    // it had stopped.
    run(service, 1.1);
    EXPECT_FALSE(service.is_showing());
    EXPECT_EQ(listener.take().back(), "closed");
}

TEST(SimulatedAdverts, AListenerThatIsGoneHearsNothingAndAReplacementHearsTheAvailabilityAgain) {
    SimulatedAdvertService service(AdvertMode::Ok, 1.0f);
    service.init("a52b86ce");
    RecordingListener gone;
    // Stands for the lifetime of the listener's owner. Dropping this pointer has to be enough to
    // silence the listener, so the service must not keep the token alive itself.
    auto token = std::make_shared<char>(0);
    service.set_listener(&gone, token);
    run(service, 0.1);
    EXPECT_EQ(gone.take(), Events{"available"});

    token.reset();  // its owner was destroyed without unsubscribing
    service.show_rewarded_video("DAILY_REWARD_DOUBLE");
    run(service, 1.1);
    // The listener object still exists, which lets the test look at what it heard. The video runs
    // to its end even with nobody listening.
    EXPECT_TRUE(gone.take().empty());
    EXPECT_FALSE(service.is_showing());

    RecordingListener next;
    service.set_listener(&next);
    run(service, 0.1);
    // The availability has not changed since the first listener was told, yet a newly set one must
    // hear it once.
    EXPECT_EQ(next.take(), Events{"available"});
    // Passing null unsubscribes; the show that follows must not reach the earlier listener.
    service.set_listener(nullptr);
    service.show_rewarded_video("DAILY_REWARD_DOUBLE");
    run(service, 1.1);
    EXPECT_TRUE(next.take().empty());
}

TEST(SimulatedAdverts, AHandlerMayAskForTheNextVideoWhenOneCloses) {
    // Asks for a new video from inside the closing event. The base handler runs first so that
    // "closed" is written down before the "opened" of the next video.
    struct Chaining : RecordingListener {
        game::AdvertService* service = nullptr;
        int more = 1;
        void on_rewarded_video_closed() override {
            RecordingListener::on_rewarded_video_closed();
            // The counter ends the chain: it is 1 at the first close, which asks for one more
            // video, and 0 at the second, which asks for none.
            if (more-- > 0) service->show_rewarded_video("x10");
        }
    };
    SimulatedAdvertService service(AdvertMode::Ok, 1.0f);
    Chaining listener;
    listener.service = &service;
    service.init("a52b86ce");
    service.set_listener(&listener);
    service.show_rewarded_video("MAIN_MENU_COIN");
    run(service, 1.1);
    // The service must have finished with the first video before it reports "closed", or the
    // request made in the handler would be refused as already showing.
    EXPECT_TRUE(service.is_showing());
    EXPECT_EQ(service.showing_placement(), "x10");
    run(service, 1.1);
    // "available" appears once for the two videos, since going from one to the next is no change
    // in availability.
    EXPECT_EQ(listener.take(), (Events{"opened", "started", "available", "ended", "rewarded MAIN_MENU_COIN",
                                       "closed", "opened", "started", "ended", "rewarded x10", "closed"}));
}

TEST(NullAdverts, NothingIsEverAvailableShownOrReported) {
    game::NullAdvertService service;
    RecordingListener listener;
    service.init("");
    service.validate_integration();
    service.set_consent(true);
    service.set_listener(&listener);
    // No event follows, not even a failure, so code that waits for an answer has to check
    // availability before it asks for a video.
    service.show_rewarded_video("MAIN_MENU_COIN");
    service.on_application_pause(true);
    run(service, 10);
    EXPECT_FALSE(service.is_rewarded_video_available());
    EXPECT_FALSE(service.is_showing());
    EXPECT_EQ(service.remaining_seconds(), 0.0f);
    // Covers the whole run: 600 frames pass without so much as an "unavailable".
    EXPECT_TRUE(listener.events.empty());
}

}  // namespace
