// The race's cues, heard through OpenAL Soft's loopback device: a beep per amber and a tone at green,
// the launch-grade cue, the finish sound and the win or lose sting; and the haptic pulse at the finish.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "game/race/race_hud_test_support.h"

namespace {

using race_hud_testing::RaceWorld;
using race_hud_testing::store;

// An object without an AudioSource reads as not playing, so a false result alone does not prove
// that the cue exists.
bool playing(RaceWorld& w, const std::string& path) {
    auto* source = w.named(path).get_component<engine::AudioSource>();
    return source && source->is_playing();
}

struct Loopback {
    bool ok = false;
    // Both conditions matter: the switch has to succeed and the active backend has to report the
    // loopback name. Otherwise the tests skip instead of failing on a machine without the device.
    Loopback() {
        ok = engine::AudioSystem::use_backend(engine::AudioBackendKind::Loopback) &&
             std::string(engine::AudioSystem::backend_name()) == "openal-loopback";
    }
    // Runs on the early return of GTEST_SKIP as well, so the next test starts on the silent
    // backend either way.
    ~Loopback() { engine::AudioSystem::use_backend(engine::AudioBackendKind::Silent); }
};

TEST(RaceReadCues, EachAmberBeepsGreenTonesAndTheLaunchHasItsCue) {
    Loopback audio;
    if (!audio.ok) GTEST_SKIP() << "this OpenAL has no loopback device";
    {
        RaceWorld w;
        w.hud().SetGas(true);
        EXPECT_TRUE(playing(w, "StartLights/Amber1"));
        w.run(1.05f);
        EXPECT_TRUE(playing(w, "StartLights/Amber2"));
        EXPECT_FALSE(playing(w, "StartLights/Amber1")) << "a short beep";
        w.run(1.f);
        EXPECT_TRUE(playing(w, "StartLights/Amber3"));
        for (int step = 0; step < 250 && !w.hud().Started; ++step) w.step();
        ASSERT_TRUE(w.hud().Started) << "no green light 5 s after the third amber";
        EXPECT_TRUE(playing(w, "StartLights/Green"));
        EXPECT_TRUE(playing(w, "LaunchBadge"));
        w.step();
        EXPECT_FALSE(w.shown("GasButton")) << "the gas control hides at the launch";
        w.engine.scenes().load_scene("garage");  // every source goes before the backend does
        w.steps(2);
    }
}

TEST(RaceReadCues, AWinEndsWithTheWinStingAndASuccessPulseALossWithTheLoseStingAndAFailurePulse) {
    Loopback audio;
    if (!audio.ok) GTEST_SKIP() << "this OpenAL has no loopback device";
    struct Case {
        // The opponent's lead at the line: -3 leaves it behind the player, which is a win.
        float bot_ahead;
        bool win;
    };
    for (const Case& k : std::vector<Case>{{-3, true}, {3, false}}) {
        SCOPED_TRACE(k.win ? "win" : "loss");
        RaceWorld w([] { store().SetInt("Prize", 100); });
        w.freeze_cars_racing();
        // Counted just before the crossing, so the differences below hold the finish pulse alone.
        const int successes = w.haptics->successes, failures = w.haptics->failures;
        w.cross_finish(k.bot_ahead);
        ASSERT_EQ(w.hud().Win, k.win);
        EXPECT_TRUE(playing(w, "RaceCues/FinishSound"));
        EXPECT_EQ(playing(w, "RaceCues/WinSting"), k.win);
        EXPECT_EQ(playing(w, "RaceCues/LoseSting"), !k.win);
        EXPECT_EQ(w.haptics->successes - successes, k.win ? 1 : 0);
        EXPECT_EQ(w.haptics->failures - failures, k.win ? 0 : 1);
        // The scene with its sources is unloaded while the loopback backend is still active, as in
        // the test above.
        w.engine.scenes().load_scene("garage");
        w.steps(2);
    }
}

}  // namespace
