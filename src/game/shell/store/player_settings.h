#pragma once
// The player's preferences: volumes, haptics, the frame time corner, left-handed race controls, a
// language choice, the frame rate, the render scale and the UI size. Plain settings (PlainPrefs), never
// progress: an export or a reset of the progress leaves them alone. Every value is read through a clamp, so a
// hand-edited store holding 900 or an unknown language reads as the nearest sound value.
#include <string>

#include "game/look/ui_scale.h"

namespace game {

namespace settings_keys {
inline constexpr const char* kMusicVolume = "music_volume";
inline constexpr const char* kEffectsVolume = "effects_volume";
inline constexpr const char* kHaptics = "haptics";
inline constexpr const char* kShowFrameTime = "show_frame_time";
inline constexpr const char* kLeftHanded = "left_handed";
inline constexpr const char* kLanguage = "language";
inline constexpr const char* kFrameRate = "frame_rate";
inline constexpr const char* kRenderScale = "render_scale";
inline constexpr const char* kUiSize = "ui_size";
}  // namespace settings_keys

/// The language choice as stored: Auto follows the device.
enum class LanguageChoice : int { Auto = 0, English = 1, Russian = 2 };

struct PlayerSettings {
    int music_volume = 100;    ///< percent, 0..100
    int effects_volume = 100;  ///< percent, 0..100
    bool haptics = true;       ///< the game's haptics switch starts on
    bool show_frame_time = false;
    bool left_handed = false;
    LanguageChoice language = LanguageChoice::Auto;
    int frame_rate = 60;     ///< 60 or 30
    int render_scale = 100;  ///< percent of the output resolution the world is drawn at: 100, 75 or 50
    look::UiSize ui_size = look::UiSize::Auto;  ///< the interface's size; scenes built after a change use it

    bool operator==(const PlayerSettings&) const = default;
};

/// The stored preferences, each clamped to its range (a frame rate or render scale that is none of the
/// choices reads as the nearest one; an unknown language or UI size as Auto).
PlayerSettings load_player_settings();
/// Writes every preference as a whole number.
void store_player_settings(const PlayerSettings& settings);
/// Makes the preferences take effect: audio gains, haptics, frame target, render scale, language, the
/// UI scale for the screen now (the layouts of scenes built after it).
/// Remembers them as the current ones.
void apply_player_settings(const PlayerSettings& settings);
/// The preferences last applied (the defaults before any).
const PlayerSettings& player_settings();
/// Stores, then applies.
void change_player_settings(const PlayerSettings& settings);

/// The device's own language (the command line's --language, else the locale), which Auto follows.
void set_device_language(std::string language);
const std::string& device_language();
/// The language name the game shows its texts in under `choice`.
std::string language_for(LanguageChoice choice);

}  // namespace game
