#pragma once
// settings_screen: the garage's settings panel, opened by the gear button "GoSettings" in the top bar.
// It shows the player's preferences (volumes, haptics, the frame time corner, left-handed race
// controls, language, frame rate, render scale), changes them at once and keeps them as plain
// settings. Back (and Esc, through the focus navigation) closes it.
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/shell/player_settings.h"

namespace game {

class settings_screen : public engine::Component {
  public:
    engine::Ref<engine::GameObject> Settings;  ///< the panel
    engine::Ref<engine::Slider> MusicVolume;
    engine::Ref<engine::Slider> EffectsVolume;
    engine::Ref<engine::Text> HapticsLabel, ShowFrameTimeLabel, LeftHandedLabel;
    engine::Ref<engine::Text> LanguageLabel, FrameRateLabel, RenderScaleLabel;
    engine::Ref<engine::Text> MusicVolumeValue, EffectsVolumeValue;
    engine::Ref<engine::Text> SettingsMessage;  ///< the last export, import or reset outcome

    /// Set before a scene reload that should come back to the settings (a language change).
    static inline bool reopen_on_start = false;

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

    void start() override;

    /// Shows the stored values on the controls.
    void refresh();

  private:
    void change(const PlayerSettings& s);
};

/// The caption shown for each value.
std::string on_off_text(bool on);
std::string language_text(LanguageChoice choice);

}  // namespace game
