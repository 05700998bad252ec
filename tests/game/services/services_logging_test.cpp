// The logged stand-ins: one log line per call, and never a key or id in any line.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/services/browser_haptics.h"
#include "game/services/services.h"
#include "game/services/simulated_adverts.h"

namespace {

// Gives the lines logged from the given sequence number on. The position written to next is not
// used.
std::vector<std::string> log_since(uint64_t start) {
    uint64_t next = 0;
    return engine::Log::since(start, &next);
}

TEST(LoggedServices, EachCallWritesOneLine) {
    game::LoggedAnalytics analytics;
    game::LoggedHaptics haptics;
    game::LoggedAttribution attribution;
    game::LoggedSocialSdk social;
    game::LoggedPushService push;
    bool init_completed = false;
    std::vector<bool> push_answers;

    // Here line is the complete text expected, not a fragment of it.
    struct Step {
        std::function<void()> call;
        std::string line;
    };
    // The lambdas hold references to the locals above, so those have to be declared first and
    // outlive this table.
    const std::vector<Step> steps = {
        {[&] { analytics.initialize(); }, "analytics: initialised"},
        {[&] { analytics.progression_start("RACE_12"); }, "analytics: progression start RACE_12"},
        {[&] { analytics.progression_complete("RACE_12", 1500); },
         "analytics: progression complete RACE_12 score 1500"},
        {[&] { analytics.progression_fail("RACE_13", 0); }, "analytics: progression fail RACE_13 score 0"},
        {[&] { analytics.event("garage_opened"); }, "analytics: event garage_opened"},
        {[&] { haptics.success_pulse(); }, "haptics: success pulse"},
        {[&] { haptics.set_enabled(false); }, "haptics: switched off"},
        {[&] { haptics.failure_pulse(); }, "haptics: failure pulse skipped, switched off"},
        {[&] { haptics.set_enabled(true); }, "haptics: switched on"},
        {[&] { haptics.failure_pulse(); }, "haptics: failure pulse"},
        {[&] { attribution.connect(); }, "attribution: connect ignored, no client yet"},
        {[&] { attribution.start("HPRDUXNAL7GQ2KTVBMWEYCZF4SJOIXRA"); },
         "attribution: client ready (key set)"},
        {[&] { attribution.connect(); }, "attribution: connected"},
        {[&] { social.activate_app(); }, "social: app activation ignored, not initialised"},
        {[&] { social.initialize([&] { init_completed = social.is_initialized(); }, nullptr); },
         "social: initialised"},
        {[&] { social.activate_app(); }, "social: app activated"},
        {[&] { push.start("", nullptr, {}); },
         "push: started (no key), auto prompt off, in-app launch links off, in focus notification"},
        {[&] { push.prompt_for_permission([&](bool accepted) { push_answers.push_back(accepted); }); },
         "push: permission asked, answer true"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.line);
        const uint64_t start = engine::Log::sequence();
        step.call();
        // Comparing with a list of one fails on a missing line, a changed line and an extra line
        // alike.
        EXPECT_EQ(log_since(start), std::vector<std::string>{step.line});
    }
    // The callback stored the value of is_initialized(), so true means that the state was already
    // set when the callback ran.
    EXPECT_TRUE(init_completed);
    // A list rather than a flag, so a second answer to the one request would be noticed too.
    EXPECT_EQ(push_answers, std::vector<bool>{true});
    EXPECT_TRUE(haptics.enabled());
}

// The web build's haptics: each pulse is the browser's vibration call with its pattern, also logged;
// natively (--platform web) the desktop has no vibration, which the line says.
TEST(BrowserHaptics, EachPulseCallsTheVibrationAndWritesOneLine) {
    game::BrowserHaptics haptics;
    struct Step {
        std::function<void()> call;
        std::string line;
    };
    // The pattern stands in the line even where nothing can vibrate. While switched off, both
    // pulses are reported as skipped and no pattern is named.
    const std::vector<Step> steps = {
        {[&] { haptics.success_pulse(); }, "haptics: success pulse, vibrate 20 (no vibration here)"},
        {[&] { haptics.failure_pulse(); }, "haptics: failure pulse, vibrate 40 60 40 (no vibration here)"},
        {[&] { haptics.set_enabled(false); }, "haptics: switched off"},
        {[&] { haptics.success_pulse(); }, "haptics: success pulse skipped, switched off"},
        {[&] { haptics.failure_pulse(); }, "haptics: failure pulse skipped, switched off"},
        {[&] { haptics.set_enabled(true); }, "haptics: switched on"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.line);
        const uint64_t start = engine::Log::sequence();
        step.call();
        EXPECT_EQ(log_since(start), std::vector<std::string>{step.line});
    }
    EXPECT_TRUE(haptics.enabled());
}

TEST(LoggedServices, AFailedSocialStartAndARefusedPushAreReportedToTheirCallbacks) {
    game::LoggedSocialSdk social(/*init_succeeds=*/false);
    bool completed = false;
    std::vector<bool> shown;
    // The first callback says that the attempt is over, not that it worked: it runs here although
    // initialisation fails. Callers have to ask is_initialized() for the outcome.
    social.initialize([&] { completed = true; }, [&](bool is_shown) { shown.push_back(is_shown); });
    EXPECT_TRUE(completed);
    EXPECT_FALSE(social.is_initialized());
    EXPECT_TRUE(engine::Log::contains("social: initialisation failed"));
    social.hide_game(false);
    social.hide_game(true);
    // The second callback receives the values given to hide_game, in the same order, even though
    // initialisation failed.
    EXPECT_EQ(shown, (std::vector<bool>{false, true}));

    // The refusal must reach the callback as false; leaving the callback uncalled would keep the
    // asker waiting.
    game::LoggedPushService push(/*permission_answer=*/false);
    std::vector<bool> answers;
    push.prompt_for_permission([&](bool accepted) { answers.push_back(accepted); });
    EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST(LoggedServices, NoKeyOrIdEverReachesTheLog) {
    const std::vector<std::string> secrets = {"4e8d1f60-72ab-4c9e-8b13-0fa6d2c57e94",
                                              "HPRDUXNAL7GQ2KTVBMWEYCZF4SJOIXRA", "7e1fa0d2", "a52b86ce",
                                              "player-5150-unique"};
    const uint64_t start = engine::Log::sequence();
    using enum engine::PlatformCode;
    for (engine::PlatformCode platform :
         {DesktopDevHost, MacPlayer, WindowsPlayer, WindowsDevHost, IPhone, Android, Web}) {
        for (const char* mode : {"ok", "unavailable", "fail"}) {
            game::Services s = game::make_services(platform, mode);
            s.push->start(secrets[0], nullptr, {});
            s.attribution->start(secrets[1]);
            s.attribution->connect();
            s.adverts->init(platform == IPhone ? secrets[2] : secrets[3], secrets[4]);
            s.adverts->validate_integration();
            s.adverts->set_consent(true);
            s.adverts->show_rewarded_video("MAIN_MENU_COIN");
            s.adverts->update(10);
        }
    }
    const auto lines = log_since(start);
    ASSERT_FALSE(lines.empty());
    size_t noted = 0;
    for (const auto& line : lines) {
        for (const auto& secret : secrets) EXPECT_EQ(line.find(secret), std::string::npos) << line;
        if (line.find("(key set)") != std::string::npos) ++noted;
    }
    EXPECT_GE(noted, 3u);  // push, attribution and adverts say a key was given
}

}  // namespace
