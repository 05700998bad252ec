#include "game/garage/settings_screen.h"

#include <cmath>
#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/core/engine.h"
#include "engine/input/game_controllers.h"
#include "engine/platform/application.h"
#include "engine/platform/browser_files.h"
#include "engine/render/font_cache.h"
#include "engine/ui/rect_transform.h"
#include "game/garage/progress_reset.h"
#include "game/look/path_text.h"
#include "game/shell/localization/run_time_text.h"
#include "game/shell/store/save_export.h"

namespace game {
namespace {

// Where a file from the browser's picker is copied until the question about it is answered.
constexpr const char* kPickedCopy = "picked-import.rlsave";

std::string file_name(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

// A picked file's name as the question shows it: the player's file may be named anything, at any length.
std::string shown_name(const std::string& name) {
    // Counted in bytes, not characters, so a Cyrillic name in UTF-8 is cut after about half as
    // many letters.
    constexpr size_t kLongest = 44;
    if (name.size() <= kLongest) return name;
    // Leaves room for the three dots: a plain 60-byte name keeps 41 bytes and comes out at exactly
    // 44.
    size_t cut = kLongest - 3;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;  // whole characters
    return name.substr(0, cut) + "...";
}

// A written file's whole path for the message box: broken after a '/' to fit its width, in at most two
// lines under the first (the start and the file's name kept when it runs longer).
std::string path_for(const engine::Text* message, const std::string& path) {
    if (!message) return path;
    const auto* box = message->get_component<engine::RectTransform>();
    // A little room to spare: the glyphs measured here at reference size are hinted at the screen's.
    const float width = 0.95f * (box ? box->size().x : 700.f);
    engine::FontCache fonts(nullptr);
    const engine::FontStyle style = message->font(1);
    return fitted_path(path, width, 2, [&](const std::string& line) { return fonts.measure(line, style); });
}

}  // namespace

std::string on_off_text(bool on) {
    return on ? "ON" : "OFF";
}

std::string language_text(LanguageChoice choice) {
    switch (choice) {
        case LanguageChoice::English:
            return "ENGLISH";
        case LanguageChoice::Russian:
            return "RUSSIAN";
        // Auto leaves the switch and shares the final return with any value outside the enum.
        case LanguageChoice::Auto:
            break;
    }
    return "AUTO";
}

std::string ui_size_text(look::UiSize size) {
    switch (size) {
        case look::UiSize::Normal:
            return "NORMAL";
        case look::UiSize::Large:
            return "LARGE";
        case look::UiSize::Auto:
            break;
    }
    return "AUTO";
}

void settings_screen::start() {
    if (Settings) Settings->set_active(false);
    if (SettingsConfirm) SettingsConfirm->set_active(false);
    // Both fields are static, so they outlive the screen that set them. The flag is cleared at
    // once so that a later ordinary load of the garage starts with the panel closed.
    if (reopen_on_start) {
        reopen_on_start = false;
        GoSettings();
        // Has to follow GoSettings, which blanks the message line.
        show_message(message_on_start);
        message_on_start.clear();
    }
}

void settings_screen::GoSettings() {
    if (GoControls)
        GoControls->set_active(!engine::Application::touch_only() || engine::GameControllers::count() > 0);
    refresh();
    show_message("");
    question_ = Question::None;
    if (SettingsConfirm) SettingsConfirm->set_active(false);
    if (Settings) Settings->set_active(true);
}

// With a question open, leaving takes two calls: the first answers it, the second hides the panel.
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

// Only one question is held at a time; asking another replaces its kind and text.
void settings_screen::ask(Question q, const std::string& text) {
    question_ = q;
    if (ConfirmText) ConfirmText->text = text;
    if (SettingsConfirm) SettingsConfirm->set_active(true);
}

void settings_screen::reload_garage(const std::string& message) {
    // Set before the load, because start() of the new screen reads them.
    reopen_on_start = true;
    message_on_start = message;
    engine::Engine::get().scenes().load_scene("garage");
}

void settings_screen::ExportSave() {
    const SaveTransfer t = export_save_to_folder(engine::Application::persistent_data_path());
    if (!t.ok) {
        show_message("Export failed: " + t.error + ".");
        return;
    }
    const std::string name = file_name(t.path);
    engine::BrowserFiles& page = engine::browser_files();
    if (!page.available()) {
        show_message("Saved " + std::to_string(t.values) + " values to\n" +
                     path_for(SettingsMessage.get(), t.path));
        return;
    }
    // In a browser the download is the export: the page's own storage keeps no second copy.
    const bool offered = page.offer_download(t.path, name);
    std::error_code ec;
    std::filesystem::remove(t.path, ec);
    if (offered)
        show_message("Saved " + std::to_string(t.values) + " values as a download:\n" + name);
    else
        show_message("Export failed: the browser refused the download.");
}

void settings_screen::ImportSave() {
    engine::BrowserFiles& page = engine::browser_files();
    if (page.available()) {
        // The file comes from the browser's picker, later (update() takes it).
        forget_picked_copy();
        const std::string into =
            (std::filesystem::path(engine::Application::persistent_data_path()) / kPickedCopy).string();
        // The picker may decline to open, for instance when the call does not come from a direct
        // user action; the message then tells the player how to start it.
        if (page.open_picker(kSaveExportExtension, into, kMaxSaveExportBytes))
            show_message("Choose the save file in the browser's window.");
        else
            show_message(
                "Tap, click or press Enter on IMPORT SAVE:\nthe browser opens its file window only then.");
        return;
    }
    // An empty path means no export was found. Otherwise the path is only remembered here, and
    // nothing is read until ConfirmYes.
    import_path_ = newest_export(engine::Application::persistent_data_path());
    if (import_path_.empty()) {
        show_message("There is no export in " + std::string(kExportsFolder) + "/ to import.");
        return;
    }
    ask(Question::Import, "REPLACE YOUR PROGRESS WITH\n" + file_name(import_path_) + "?");
}

void settings_screen::update() {
    std::optional<engine::PickedFile> picked = engine::browser_files().take_picked();
    if (!picked) return;
    // The panel may have been closed while the browser's window was open. It is reopened before
    // asking, since GoSettings would drop a question already raised.
    if (Settings && !Settings->active_self()) GoSettings();
    // A refused file returns before import_path_ is touched, so no question is raised.
    if (!picked->refusal.empty()) {
        show_message("Import refused: " + picked->refusal + ".\nYour progress is unchanged.");
        return;
    }
    import_path_ = picked->path;
    // Marks the path as a temporary copy, which forget_picked_copy deletes after either answer.
    picked_copy_ = true;
    ask(Question::Import, "REPLACE YOUR PROGRESS WITH\n" + shown_name(picked->name) + "?");
}

// Deletes only a copy made by the picker. For an export chosen from the exports folder the flag is
// false, so the player's own file stays. A second call does nothing.
void settings_screen::forget_picked_copy() {
    if (!picked_copy_) return;
    picked_copy_ = false;
    std::error_code ec;
    std::filesystem::remove(import_path_, ec);
    import_path_.clear();
}

void settings_screen::ResetProgress() {
    ask(Question::Reset, "RESET ALL PROGRESS AND START A NEW GAME?");
}

void settings_screen::close_question() {
    question_ = Question::None;
    if (SettingsConfirm) SettingsConfirm->set_active(false);
}

void settings_screen::ConfirmNo() {
    close_question();
    forget_picked_copy();
}

void settings_screen::ConfirmYes() {
    // Kept aside because close_question resets question_. Closing comes first so that the second
    // reset question, raised inside the switch, stays on screen.
    const Question q = question_;
    close_question();
    switch (q) {
        case Question::Import: {
            const SaveTransfer t = import_save(import_path_);
            // Only after import_save has read the file, and before the result is looked at, so a
            // refused copy is removed too.
            forget_picked_copy();
            if (t.ok)
                reload_garage("Imported " + std::to_string(t.values) + " values.");
            else
                show_message("Import refused: " + t.error + ".\nYour progress is unchanged.");
            break;
        }
        case Question::Reset:
            // The first yes deletes nothing; it only leads to the second question, whose yes does
            // the reset.
            ask(Question::ResetAgain, "THIS CANNOT BE UNDONE.\nREALLY RESET EVERYTHING?");
            break;
        case Question::ResetAgain:
            // The garage is loaded again in both outcomes, because the stored values are gone even
            // when a ghost file remains. Only the message differs.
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
    if (FrameRateLabel) FrameRateLabel->text = run_time_text("# FPS", {std::to_string(s.frame_rate)});
    if (RenderScaleLabel) RenderScaleLabel->text = std::to_string(s.render_scale) + " %";
    if (UiSizeLabel) UiSizeLabel->text = ui_size_text(s.ui_size);
}

// Stores first, because refresh() reads the settings back instead of using the argument.
void settings_screen::change(const PlayerSettings& s) {
    change_player_settings(s);
    refresh();
}

void settings_screen::SetMusicVolume(float value) {
    PlayerSettings s = player_settings();
    // Clamped, then rounded to a whole number: 49.6 is stored as 50 and 130 as 100.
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
    // Steps through the enum by number, wrapping from 2 to 0. The 3 is the number of choices and
    // must grow with the enum.
    s.language = static_cast<LanguageChoice>((static_cast<int>(s.language) + 1) % 3);
    change(s);
    // The scene's texts were translated when it was built: build it again in the new language.
    reload_garage("");
}

void settings_screen::FrameRate() {
    PlayerSettings s = player_settings();
    // Any stored value other than 60 goes to 60, so an unexpected number returns to the cycle on
    // the first press.
    s.frame_rate = s.frame_rate == 60 ? 30 : 60;
    change(s);
}

void settings_screen::RenderScale() {
    PlayerSettings s = player_settings();
    // Goes 100, 75, 50 and back to 100; a value outside these three also becomes 100.
    s.render_scale = s.render_scale == 100 ? 75 : s.render_scale == 75 ? 50 : 100;
    change(s);
}

void settings_screen::UiSize() {
    PlayerSettings s = player_settings();
    s.ui_size = static_cast<look::UiSize>((static_cast<int>(s.ui_size) + 1) % 3);
    change(s);
    // The layouts grew their controls when they were built: build them again at the new size.
    reload_garage("");
}

}  // namespace game
