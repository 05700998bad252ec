#pragma once
// settings_screen: the garage's settings panel, opened by the gear button "GoSettings" in the top bar.
// It shows the player's preferences (volumes, haptics, the frame time corner, left-handed race
// controls, language, frame rate, render scale, UI size), changes them at once and keeps them as plain
// settings. Back (and Esc, through the focus navigation) closes it.
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/shell/store/player_settings.h"

namespace game {

class settings_screen : public engine::Component {
  public:
    engine::Ref<engine::GameObject> Settings;  ///< the panel
    /// CONTROLS: keys and controller buttons, so not offered on a touch-only device without a controller.
    engine::Ref<engine::GameObject> GoControls;
    engine::Ref<engine::Slider> MusicVolume;
    engine::Ref<engine::Slider> EffectsVolume;
    engine::Ref<engine::Text> HapticsLabel, ShowFrameTimeLabel, LeftHandedLabel;
    engine::Ref<engine::Text> LanguageLabel, FrameRateLabel, RenderScaleLabel, UiSizeLabel;
    engine::Ref<engine::Text> MusicVolumeValue, EffectsVolumeValue;
    engine::Ref<engine::Text> SettingsMessage;        ///< the last export, import or reset outcome
    engine::Ref<engine::GameObject> SettingsConfirm;  ///< the yes/no question over the panel
    engine::Ref<engine::Text> ConfirmText;

    /// Set before a scene reload that should come back to the settings (a language change).
    static inline bool reopen_on_start = false;
    /// Shown in SettingsMessage when the reloaded garage opens the settings again.
    static inline std::string message_on_start;

    void GoSettings();
    void CloseSettings();
    void SetMusicVolume(float value);
    void SetEffectsVolume(float value);
    void Haptics();
    void ShowFrameTime();
    void LeftHanded();
    /// Auto, English, Russian, then Auto again; the garage reloads in the new language.
    void Language();
    void FrameRate();    ///< 60, 30
    void RenderScale();  ///< 100, 75, 50
    /// Auto, Normal, Large, then Auto again; the garage is built again at the new size.
    void UiSize();
    /// Writes every progress value into the data folder's exports/ and names the file; in a browser
    /// the file is offered as a download instead.
    void ExportSave();
    /// Asks, then replaces the progress with the newest export in exports/ (in a browser: the file the
    /// player picks in the browser's picker); refused files change nothing. The garage is built again on
    /// the new progress.
    void ImportSave();
    /// Asks twice, then deletes the whole progress and starts a new game.
    void ResetProgress();
    void ConfirmYes();
    void ConfirmNo();

    void start() override;
    /// Takes a file the browser's picker brought (the web build) and asks about it.
    void update() override;

    /// Shows the stored values on the controls.
    void refresh();

  private:
    enum class Question { None, Import, Reset, ResetAgain };
    void change(const PlayerSettings& s);
    void ask(Question q, const std::string& text);
    void close_question();
    /// Deletes the copy of a picked file once its question is answered.
    void forget_picked_copy();
    void show_message(const std::string& text);
    /// Builds the garage again (with the settings open) so every screen shows the progress as it is now.
    void reload_garage(const std::string& message);
    Question question_ = Question::None;
    std::string import_path_;
    bool picked_copy_ = false;  ///< import_path_ is a copy of a file from the browser's picker
};

/// The caption shown for each value.
std::string on_off_text(bool on);
std::string language_text(LanguageChoice choice);
std::string ui_size_text(look::UiSize size);

}  // namespace game
