/*
 * Turns locale codes into the game's language names and back through one table searched from top
 * to bottom, so the first match wins in both directions. Detection takes the first locale variable
 * that holds a value and maps that one alone; the others are not tried if its language turns out
 * to be unknown. Comparison is exact: codes are lower-cased before the search, names are not.
 */
#include "game/shell/localization/device_language.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>

namespace game {
namespace {

struct LanguageName {
    std::string_view code;  // ISO 639-1, as in a POSIX locale
    std::string_view name;
};

// Language names the game knows, with the locale code that stands for each. A name with more than one
// code (Norwegian, Serbo-Croatian) reads its first code back for case mapping.
constexpr std::array<LanguageName, 45> kLanguages{{
    {"af", "Afrikaans"},     {"ar", "Arabic"},     {"eu", "Basque"},        {"be", "Belarusian"},
    {"bg", "Bulgarian"},     {"ca", "Catalan"},    {"zh", "Chinese"},       {"cs", "Czech"},
    {"da", "Danish"},        {"nl", "Dutch"},      {"en", "English"},       {"et", "Estonian"},
    {"fo", "Faroese"},       {"fi", "Finnish"},    {"fr", "French"},        {"de", "German"},
    {"el", "Greek"},         {"he", "Hebrew"},     {"iw", "Hebrew"},        {"hu", "Hungarian"},
    {"is", "Icelandic"},     {"id", "Indonesian"}, {"it", "Italian"},       {"ja", "Japanese"},
    {"ko", "Korean"},        {"lv", "Latvian"},    {"lt", "Lithuanian"},    {"nb", "Norwegian"},
    {"nn", "Norwegian"},     {"no", "Norwegian"},  {"pl", "Polish"},        {"pt", "Portuguese"},
    {"ro", "Romanian"},      {"ru", "Russian"},    {"sh", "SerboCroatian"}, {"sr", "SerboCroatian"},
    {"hr", "SerboCroatian"}, {"sk", "Slovak"},     {"sl", "Slovenian"},     {"es", "Spanish"},
    {"sv", "Swedish"},       {"th", "Thai"},       {"tr", "Turkish"},       {"uk", "Ukrainian"},
    {"vi", "Vietnamese"},
}};

std::string lower_ascii(std::string_view text) {
    std::string out(text);
    // Taking unsigned char keeps bytes above 0x7F from reaching std::tolower as negative values,
    // which is undefined behaviour.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

}  // namespace

std::string language_from_locale(std::string_view locale) {
    if (locale.empty()) return "";
    // Handled before the table, which has no code c; C.UTF-8 is caught by its first two
    // characters.
    if (locale == "C" || locale == "POSIX" || locale.substr(0, 2) == "C.") return "English";
    // language[_territory][.codeset][@modifier]; some systems write "en-US".
    const std::string code = lower_ascii(locale.substr(0, locale.find_first_of("_-.@")));
    for (const LanguageName& language : kLanguages)
        if (language.code == code) return std::string(language.name);
    return "Unknown";
}

std::string detect_device_language(const EnvironmentReader& getenv) {
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = getenv(variable);
        if (!value || !*value) continue;
        std::string_view locale = value;
        if (std::string_view(variable) == "LANGUAGE") {
            // A priority list such as "ru:en": the first entry is the device language.
            locale = locale.substr(0, locale.find(':'));
            // A list such as :en has an empty first entry; the search then moves on to LC_ALL.
            if (locale.empty()) continue;
        }
        return language_from_locale(locale);
    }
    return "English";
}

std::string detect_device_language() {
    return detect_device_language([](const char* variable) { return std::getenv(variable); });
}

std::string culture_of_language(std::string_view language) {
    // Hebrew gives he, not iw, because he stands first in the table; reordering entries of the
    // same name would change the result. Unknown is not in the table and gives the empty string.
    for (const LanguageName& known : kLanguages)
        if (known.name == language) return std::string(known.code);
    return "";
}

}  // namespace game
