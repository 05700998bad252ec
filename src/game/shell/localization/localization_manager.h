#pragma once
// localization_manager: translates the scene's UI texts in place. The texts are authored in English; the
// manager detects the device language, looks each text up, lower-cased, in a word table (the file ru.txt
// in the data folder, else the table preset in the scene) and writes the translation in upper case,
// switching to the language's font. Texts match whole, never word by word, and only texts present when
// the translation runs change. At creation it also writes the template for translators, a file named
// after the language listing every text to translate.
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace game {

/// The font configured for Russian: the Latin text's own upright DejaVu Sans Bold, which covers Cyrillic.
inline constexpr const char* kCyrillicFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

class localization_manager : public engine::Component {
  public:
    /// The supported languages; element 0 is the source language, never translated.
    std::vector<std::string> languages{"English", "Russian"};
    /// Font file per language, parallel to `languages`; an empty element keeps the text's own font.
    std::vector<std::string> fonts{"", kCyrillicFontPath};
    /// Index of the detected language in `languages` (0 when none matched).
    int lang_index = 0;
    /// The detected language; English when none matched.
    std::string lang = "English";
    /// The table text: preset in the scene, replaced by ru.txt's content when that file exists.
    std::string lang_data;
    /// The keys of the loaded table (lower-case source texts).
    std::vector<std::string> word_keys;
    /// The translations, parallel to `word_keys`; empty for an entry without "=".
    std::vector<std::string> translated_words;

    /// Installs the shipped translation file, detects the language and writes the template.
    void awake() override;

    /// Sets `lang_index` and `lang` to the last element of `languages` equal to the device language.
    void DetectSystemLang();
    /// Writes the template: data folder + "/" + `lang` + ".txt". An unwritable folder is logged and ignored.
    void Create_Template();
    /// Loads the table (data folder + "/ru.txt", else the preset) and translates; the scene calls it.
    void Load_Localization();
    /// Applies the loaded table to every UI text, active or not.
    void Traslate();
    /// A text the game writes while it runs, through the loaded table as Traslate does a scene's text
    /// (the translation in upper case); the text itself when the table has nothing for it.
    std::string translated(const std::string& text) const;
    /// True when `str` holds an ASCII digit (0 to 9).
    bool HasDigits(const std::string& str) const;

  private:
    /// ICU id of the current culture: the device language's case rules.
    std::string culture() const;
};

/// Keeps the data folder's ru.txt a copy of the shipped data/ru.txt, the source of truth: a missing,
/// empty, cut, unreadable or older copy (or anything not a file) is replaced, and ru.txt.installed
/// records the checksum of what was installed. A copy edited since (it matches neither) is the
/// player's own and stays; one made before that record existed and differing is kept as ru.txt.old-N.
/// Does nothing when the game ships no ru.txt.
void install_translation_file();

}  // namespace game
