#include "game/shell/store/player_settings.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/platform/application.h"
#include "engine/render/renderer.h"
#include "game/services/services.h"
#include "game/shell/store/plain_prefs.h"

namespace game {
namespace {

PlayerSettings& current() {
    static PlayerSettings settings;
    return settings;
}

// Reads "English" until set_device_language is called.
std::string& device_language_ref() {
    static std::string language = "English";
    return language;
}

int read_percent(const char* key, int def) {
    return std::clamp(PlainPrefs::instance().GetInt(key, def), 0, 100);
}

// Any number other than 0 counts as on.
bool read_switch(const char* key, bool def) {
    return PlainPrefs::instance().GetInt(key, def ? 1 : 0) != 0;
}

// The nearest of the offered choices, so an edited 7 fps or 900 % lands on something the game offers.
int nearest_choice(int value, std::initializer_list<int> choices) {
    // The strict comparison lets the earlier choice win a tie: 45 is 15 away from both 60 and 30
    // and reads as 60. The list must not be empty.
    int best = *choices.begin();
    for (int c : choices)
        if (std::abs(static_cast<long>(value) - c) < std::abs(static_cast<long>(value) - best)) best = c;
    return best;
}

}  // namespace

PlayerSettings load_player_settings() {
    namespace k = settings_keys;
    const PlayerSettings d;
    PlayerSettings s;
    const PlainPrefs& prefs = PlainPrefs::instance();
    s.music_volume = read_percent(k::kMusicVolume, d.music_volume);
    s.effects_volume = read_percent(k::kEffectsVolume, d.effects_volume);
    s.haptics = read_switch(k::kHaptics, d.haptics);
    s.show_frame_time = read_switch(k::kShowFrameTime, d.show_frame_time);
    s.left_handed = read_switch(k::kLeftHanded, d.left_handed);
    const int language = prefs.GetInt(k::kLanguage, static_cast<int>(d.language));
    s.language =
        language >= 0 && language <= 2 ? static_cast<LanguageChoice>(language) : LanguageChoice::Auto;
    s.frame_rate = nearest_choice(prefs.GetInt(k::kFrameRate, d.frame_rate), {60, 30});
    s.render_scale = nearest_choice(prefs.GetInt(k::kRenderScale, d.render_scale), {100, 75, 50});
    const int ui_size = prefs.GetInt(k::kUiSize, static_cast<int>(d.ui_size));
    s.ui_size = ui_size >= 0 && ui_size <= 2 ? static_cast<look::UiSize>(ui_size) : look::UiSize::Auto;
    return s;
}

void store_player_settings(const PlayerSettings& s) {
    namespace k = settings_keys;
    PlainPrefs& prefs = PlainPrefs::instance();
    prefs.SetInt(k::kMusicVolume, s.music_volume);
    prefs.SetInt(k::kEffectsVolume, s.effects_volume);
    prefs.SetInt(k::kHaptics, s.haptics ? 1 : 0);
    prefs.SetInt(k::kShowFrameTime, s.show_frame_time ? 1 : 0);
    prefs.SetInt(k::kLeftHanded, s.left_handed ? 1 : 0);
    prefs.SetInt(k::kLanguage, static_cast<int>(s.language));
    prefs.SetInt(k::kFrameRate, s.frame_rate);
    prefs.SetInt(k::kRenderScale, s.render_scale);
    prefs.SetInt(k::kUiSize, static_cast<int>(s.ui_size));
}

void apply_player_settings(const PlayerSettings& s) {
    current() = s;
    engine::AudioSystem::set_group_volume(engine::AudioGroup::Music,
                                          static_cast<float>(s.music_volume) / 100.f);
    engine::AudioSystem::set_group_volume(engine::AudioGroup::Effects,
                                          static_cast<float>(s.effects_volume) / 100.f);
    if (services().haptics && services().haptics->enabled() != s.haptics)
        services().haptics->set_enabled(s.haptics);
    engine::Application::set_target_frame_rate(s.frame_rate);
    engine::Renderer::set_world_scale(static_cast<float>(s.render_scale) / 100.f);
    engine::Application::set_system_language(language_for(s.language));
    look::apply_ui_scale(s.ui_size);
}

// The reference is to the live copy, so a caller holding it sees the values change with the next
// apply.
const PlayerSettings& player_settings() {
    return current();
}

void change_player_settings(const PlayerSettings& settings) {
    store_player_settings(settings);
    apply_player_settings(settings);
}

void set_device_language(std::string language) {
    device_language_ref() = std::move(language);
}

const std::string& device_language() {
    return device_language_ref();
}

std::string language_for(LanguageChoice choice) {
    switch (choice) {
        case LanguageChoice::English:
            return "English";
        case LanguageChoice::Russian:
            return "Russian";
        case LanguageChoice::Auto:
            break;
    }
    // Auto ends up here, and so would a value outside the enum.
    return device_language();
}

}  // namespace game
