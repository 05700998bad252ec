// The settings screen, played in-process through the real garage: every preference is changed on the
// screen, stored as a plain setting, applied at once, and applied again at the next start; values
// out of range in the store are clamped, never a crash.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/store_key.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/screen.h"
#include "engine/render/renderer.h"
#include "game/look/ui_scale.h"
#include "game/services/services.h"
#include "game/shell/store/plain_prefs.h"
#include "game/shell/store/player_settings.h"
#include "game/shell/store/progress_store.h"
#include "support/play_in_process.h"
#include "support/temp_dir.h"

namespace {

using testing_support::Played;
using testing_support::TempDir;

// Runs the game inside the test process, so the checks can look at the live engine and game state
// afterwards as well as at the printed output.
Played play(const TempDir& dir, const std::string& script) {
    return testing_support::play_in_process(dir, script);
}

// A fresh process would start from the defaults: put them back between the two starts.
void forget_applied_settings() {
    // Applied settings live in state shared by the whole process and outlast a run. Without this,
    // the second start could seem to apply a stored value that was merely left over from the
    // first.
    game::apply_player_settings(game::PlayerSettings{});
    engine::Application::set_target_frame_rate(60);
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// For the first start in a folder, where Back is tapped before the settings can be opened.
const std::string kOpenSettings = "run 0.5\ntap Back\ntap GoSettings\nrun 0.5\n";

// One preference seen from three sides: the stored number, the text on the control and the live
// state.
struct SettingCase {
    const char* name;
    std::string change;       // script lines on the open settings screen
    std::string key;          // plain setting
    int stored;               // its value afterwards
    std::string shown_after;  // a line the next start prints for `text` of the control
    // Reads the live state, not the store. It must be false under the default settings, or the
    // test stops at its check between the two starts.
    std::function<bool()> applied;
};

std::vector<SettingCase> setting_cases() {
    using engine::AudioGroup;
    using engine::AudioSystem;
    return {
        {"music volume", "slide MusicVolume 30\n", "music_volume", 30, "MusicVolumeValue: 30",
         [] { return AudioSystem::group_volume(AudioGroup::Music) == 0.3f; }},
        {"effects volume", "slide EffectsVolume 55\n", "effects_volume", 55, "EffectsVolumeValue: 55",
         [] { return AudioSystem::group_volume(AudioGroup::Effects) == 0.55f; }},
        {"haptics", "tap Haptics\n", "haptics", 0, "Haptics: OFF",
         [] { return game::services().haptics && !game::services().haptics->enabled(); }},
        {"frame time", "tap ShowFrameTime\n", "show_frame_time", 1, "ShowFrameTime: ON",
         [] { return game::player_settings().show_frame_time; }},
        {"left-handed", "tap LeftHanded\n", "left_handed", 1, "LeftHanded: ON",
         [] { return game::player_settings().left_handed; }},
        {"frame rate", "tap FrameRate\n", "frame_rate", 30, "FrameRate: 30 FPS",
         [] { return engine::Application::target_frame_rate() == 30; }},
        {"render scale", "tap RenderScale\ntap RenderScale\n", "render_scale", 50, "RenderScale: 50 %",
         [] { return engine::Renderer::world_scale() == 0.5f; }},
        // Each change of language builds the garage again in it, the settings open.
        {"language", "tap Language\nrun 0.5\ntap Language\nrun 0.5\n", "language", 2, "Language: RUSSIAN",
         [] { return engine::Application::system_language() == "Russian"; }},
        // The garage is built again at each size; LARGE grows the controls on any screen.
        {"ui size", "tap UiSize\nrun 0.5\ntap UiSize\nrun 0.5\n", "ui_size", 2, "UiSize: LARGE",
         [] { return game::look::ui_scale().touch; }},
    };
}

// Starts the game twice on one folder for each preference: the first start changes it on the
// screen, the second only reads it. The defaults are put back in between, so the store is the one
// way for the value to reach the second start.
TEST(PlayerSettings, EachIsStoredAppliedAtOnceAndAgainAtTheNextStart) {
    for (const SettingCase& c : setting_cases()) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        forget_applied_settings();
        const std::string read = "plain " + c.key + "\n";
        const Played first = play(dir, kOpenSettings + c.change + "run 0.1\n" + read);
        ASSERT_EQ(first.status, 0) << first.out;
        EXPECT_TRUE(contains(first.out, c.key + "=" + std::to_string(c.stored))) << first.out;
        EXPECT_TRUE(c.applied()) << "applied at once";

        forget_applied_settings();
        // Confirms that the defaults are really back; without it the last check of this loop could
        // pass on a leftover.
        ASSERT_FALSE(c.applied());
        // Takes the control's name from the expected line: "MusicVolumeValue: 30" gives
        // MusicVolumeValue.
        const std::string control = c.shown_after.substr(0, c.shown_after.find(':'));
        // There is no Back here, unlike in kOpenSettings: this folder has been played in already.
        const Played second = play(dir, "run 0.5\ntap GoSettings\nrun 0.5\ntext " + control + "\n" + read);
        ASSERT_EQ(second.status, 0) << second.out;
        EXPECT_TRUE(contains(second.out, c.shown_after)) << second.out;
        EXPECT_TRUE(contains(second.out, c.key + "=" + std::to_string(c.stored))) << second.out;
        EXPECT_TRUE(c.applied()) << "applied at the next start";
    }
    forget_applied_settings();
}

// The choices go round: two taps from AUTO reach Russian and a third returns to AUTO. The wait
// after each tap covers the rebuilding of the garage, so the text read next is in the new
// language.
TEST(PlayerSettings, TheLanguageChoiceTranslatesTheGarageAndAutoFollowsTheDevice) {
    TempDir dir;
    forget_applied_settings();
    const Played p = play(dir, kOpenSettings +
                                   "tap Language\nrun 0.5\ntap Language\nrun 0.5\ntext GoGarage\n"
                                   "tap Language\nrun 0.5\ntext Language\ntext GoGarage\n");
    ASSERT_EQ(p.status, 0) << p.out;
    EXPECT_TRUE(contains(p.out, "GoGarage: МАШИНЫ")) << p.out;
    EXPECT_TRUE(contains(p.out, "Language: AUTO\nGoGarage: CARS")) << "the device is English\n" << p.out;
    forget_applied_settings();
}

TEST(PlayerSettings, ValuesOutOfRangeInTheStoreAreClampedAndTheGameStarts) {
    struct Stored {
        const char* key;
        int value;
    };
    const std::vector<Stored> stored{{"music_volume", 900},  {"effects_volume", -40}, {"frame_rate", 7},
                                     {"render_scale", 1000}, {"language", 77},        {"haptics", -1},
                                     {"ui_size", 9}};
    TempDir dir;
    {
        auto& store = game::ProgressStore::instance();
        ASSERT_TRUE(store.open(dir.file("data"), app::store_key_material()));
        for (const Stored& s : stored) game::PlainPrefs::instance().SetInt(s.key, s.value);
        store.close();
    }
    forget_applied_settings();
    // On a phone's screen, where AUTO gives the touch layout.
    const Played p =
        play(dir,
             "screen 2532 1170 3\nrun 0.5\ntap Back\ntap GoSettings\nrun 0.5\ntext MusicVolumeValue\n"
             "text EffectsVolumeValue\ntext FrameRate\ntext RenderScale\ntext Language\n"
             "text Haptics\ntext UiSize\n");
    ASSERT_EQ(p.status, 0) << p.out;
    for (const char* line : {"MusicVolumeValue: 100", "EffectsVolumeValue: 0", "FrameRate: 30 FPS",
                             "RenderScale: 100 %", "Language: AUTO", "Haptics: ON", "UiSize: AUTO"})
        EXPECT_TRUE(contains(p.out, line)) << line << "\n" << p.out;
    EXPECT_EQ(engine::Application::target_frame_rate(), 30);
    EXPECT_EQ(engine::AudioSystem::group_volume(engine::AudioGroup::Music), 1.f);
    EXPECT_TRUE(game::look::ui_scale().touch) << "the UI size reads as AUTO";
    engine::Screen::reset();
    forget_applied_settings();
}

}  // namespace
