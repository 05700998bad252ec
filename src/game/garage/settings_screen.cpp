#include "game/garage/settings_screen.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/platform/application.h"
#include "game/garage/progress_reset.h"
#include "game/shell/store/save_export.h"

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
    if (SettingsConfirm) SettingsConfirm->set_active(false);
    if (reopen_on_start) {
        reopen_on_start = false;
        GoSettings();
        show_message(message_on_start);
        message_on_start.clear();
    }
}

void settings_screen::GoSettings() {
    refresh();
    show_message("");
    question_ = Question::None;
    if (SettingsConfirm) SettingsConfirm->set_active(false);
    if (Settings) Settings->set_active(true);
}

void settings_screen::CloseSettings() {
    // Back on an open question answers no.
    if (question_ != Question::None) {
        ConfirmNo();
        return;
    }
    if (Settings) Settings->set_active(false);
}

void settings_screen::show_message(const std::string& text) {
    if (SettingsMessage) SettingsMessage->text = text;
}

void settings_screen::ask(Question q, const std::string& text) {
    question_ = q;
    if (ConfirmText) ConfirmText->text = text;
    if (SettingsConfirm) SettingsConfirm->set_active(true);
}

void settings_screen::reload_garage(const std::string& message) {
    reopen_on_start = true;
    message_on_start = message;
    engine::Engine::get().scenes().load_scene("garage");
}

void settings_screen::ExportSave() {
    const SaveTransfer t = export_save_to_folder(engine::Application::persistent_data_path());
    if (t.ok) {
        const std::string name = t.path.substr(t.path.find_last_of('/') + 1);
        show_message("Saved " + std::to_string(t.values) + " values to\n" + std::string(kExportsFolder) +
                     "/" + name);
    } else {
        show_message("Export failed: " + t.error + ".");
    }
}

void settings_screen::ImportSave() {
    import_path_ = newest_export(engine::Application::persistent_data_path());
    if (import_path_.empty()) {
        show_message("There is no export in " + std::string(kExportsFolder) + "/ to import.");
        return;
    }
    const std::string name = import_path_.substr(import_path_.find_last_of('/') + 1);
    ask(Question::Import, "REPLACE YOUR PROGRESS WITH\n" + name + "?");
}

void settings_screen::ResetProgress() {
    ask(Question::Reset, "RESET ALL PROGRESS AND START A NEW GAME?");
}

void settings_screen::ConfirmNo() {
    question_ = Question::None;
    if (SettingsConfirm) SettingsConfirm->set_active(false);
}

void settings_screen::ConfirmYes() {
    const Question q = question_;
    ConfirmNo();
    switch (q) {
        case Question::Import: {
            const SaveTransfer t = import_save(import_path_);
            if (t.ok)
                reload_garage("Imported " + std::to_string(t.values) + " values.");
            else
                show_message("Import refused: " + t.error + ".\nYour progress is unchanged.");
            break;
        }
        case Question::Reset:
            ask(Question::ResetAgain, "THIS CANNOT BE UNDONE.\nREALLY RESET EVERYTHING?");
            break;
        case Question::ResetAgain:
            if (reset_progress(engine::Application::persistent_data_path()))
                reload_garage("Progress reset: a new game starts.");
            else
                reload_garage("Progress reset, but old ghost runs\ncould not be deleted.");
            break;
        case Question::None:
            break;
    }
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
    reload_garage("");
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
