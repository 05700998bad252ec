#include "game/garage/settings_screen.h"

#include <cmath>

#include "engine/core/engine.h"

namespace game {

std::string on_off_text(bool on) {
    return on ? "ON" : "OFF";
}

std::string language_text(LanguageChoice choice) {
    switch (choice) {
        case LanguageChoice::English:
            return "ENGLISH";
        case LanguageChoice::Russian:
            return "RUSSIAN";
        case LanguageChoice::Auto:
            break;
    }
    return "AUTO";
}

void settings_screen::start() {
    if (Settings) Settings->set_active(false);
    if (reopen_on_start) {
        reopen_on_start = false;
        GoSettings();
    }
}

void settings_screen::GoSettings() {
    refresh();
    if (SettingsMessage) SettingsMessage->text.clear();
    if (Settings) Settings->set_active(true);
}

void settings_screen::CloseSettings() {
    if (Settings) Settings->set_active(false);
}

void settings_screen::refresh() {
    const PlayerSettings& s = player_settings();
    if (MusicVolume) MusicVolume->set_value_without_notify(static_cast<float>(s.music_volume));
    if (EffectsVolume) EffectsVolume->set_value_without_notify(static_cast<float>(s.effects_volume));
    if (MusicVolumeValue) MusicVolumeValue->text = std::to_string(s.music_volume);
    if (EffectsVolumeValue) EffectsVolumeValue->text = std::to_string(s.effects_volume);
    if (HapticsLabel) HapticsLabel->text = on_off_text(s.haptics);
    if (ShowFrameTimeLabel) ShowFrameTimeLabel->text = on_off_text(s.show_frame_time);
    if (LeftHandedLabel) LeftHandedLabel->text = on_off_text(s.left_handed);
    if (LanguageLabel) LanguageLabel->text = language_text(s.language);
    if (FrameRateLabel) FrameRateLabel->text = std::to_string(s.frame_rate) + " FPS";
    if (RenderScaleLabel) RenderScaleLabel->text = std::to_string(s.render_scale) + " %";
}

void settings_screen::change(const PlayerSettings& s) {
    change_player_settings(s);
    refresh();
}

void settings_screen::SetMusicVolume(float value) {
    PlayerSettings s = player_settings();
    s.music_volume = static_cast<int>(std::lround(std::clamp(value, 0.f, 100.f)));
    change(s);
}

void settings_screen::SetEffectsVolume(float value) {
    PlayerSettings s = player_settings();
    s.effects_volume = static_cast<int>(std::lround(std::clamp(value, 0.f, 100.f)));
    change(s);
}

void settings_screen::Haptics() {
    PlayerSettings s = player_settings();
    s.haptics = !s.haptics;
    change(s);
}

void settings_screen::ShowFrameTime() {
    PlayerSettings s = player_settings();
    s.show_frame_time = !s.show_frame_time;
    change(s);
}

void settings_screen::LeftHanded() {
    PlayerSettings s = player_settings();
    s.left_handed = !s.left_handed;
    change(s);
}

void settings_screen::Language() {
    PlayerSettings s = player_settings();
    s.language = static_cast<LanguageChoice>((static_cast<int>(s.language) + 1) % 3);
    change(s);
    // The scene's texts were translated when it was built: build it again in the new language.
    reopen_on_start = true;
    engine::Engine::get().scenes().load_scene("garage");
}

void settings_screen::FrameRate() {
    PlayerSettings s = player_settings();
    s.frame_rate = s.frame_rate == 60 ? 30 : 60;
    change(s);
}

void settings_screen::RenderScale() {
    PlayerSettings s = player_settings();
    s.render_scale = s.render_scale == 100 ? 75 : s.render_scale == 75 ? 50 : 100;
    change(s);
}

}  // namespace game
