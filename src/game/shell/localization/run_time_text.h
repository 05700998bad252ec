#pragma once
// Texts the game writes while it runs, most of them with numbers in them: each is written from an English
// template with "#" where a number (or a name) goes, the template goes through the scene's translation
// table as a text of the scene does, and the numbers are put in afterwards. The templates are listed in
// the translators' template file with the scene's own texts.
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// Every template the game fills at run time, as written in English ("Total Time: # sec").
const std::vector<std::string_view>& run_time_templates();

/// `english` through the scene's table (its translation in upper case; the English as written when the
/// table has nothing for it), then each "#" replaced by the next of `numbers`; a "#" inside a number
/// put in is left alone: run_time_text("MAP # OF #", {"2", "15"}) -> "MAP 2 OF 15", "КАРТА 2 ИЗ 15".
std::string run_time_text(std::string_view english, const std::vector<std::string>& numbers = {});

/// A text made by run_time_text while its scene had no table yet (a layout built before the scene's
/// localization): its template and numbers, so the table can still translate it; nullptr for any other.
struct FilledText {
    std::string english;
    std::vector<std::string> numbers;
};
const FilledText* filled_before_translation(const std::string& text);

/// Each "#" of `text` in turn replaced by the next of `numbers`; "#"s past the last number stay.
std::string fill_numbers(std::string text, const std::vector<std::string>& numbers);

}  // namespace game
