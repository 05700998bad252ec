// The device language read from the locale environment, and the culture each language name stands for.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/shell/localization/device_language.h"

namespace {

// Checks three plain lookups: a locale to a language name, the environment to a language name, and
// a language name to a culture code. The environment is passed in as a reader function, so the
// tests never touch the real one. An encoding or modifier after the locale is ignored, as in
// uk_UA@euro, a hyphen works like an underscore, and RU_ru shows that case does not matter.
TEST(DeviceLanguage, NamesTheLanguageOfALocale) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"ru_RU.UTF-8", "Russian"}, {"ru", "Russian"},
        {"en_US", "English"},       {"en_GB.UTF-8", "English"},
        {"de_DE", "German"},        {"tr_TR.UTF-8", "Turkish"},
        {"pt-BR", "Portuguese"},    {"uk_UA@euro", "Ukrainian"},
        {"RU_ru", "Russian"},       {"C", "English"},
        {"POSIX", "English"},       {"C.UTF-8", "English"},
        {"xx_YY", "Unknown"},       {"", ""},
    };
    for (const auto& [locale, language] : cases)
        EXPECT_EQ(game::language_from_locale(locale), language) << locale;
}

// An empty locale has no language in the lookup above, yet an environment with nothing set gives
// English. The default therefore applies only after all the variables have been passed over, while
// a set but unknown locale such as xx_YY ends the search with Unknown.
TEST(DeviceLanguage, FirstSetVariableWinsInOrder) {
    using Environment = std::map<std::string, std::string>;
    struct Case {
        const char* name;
        Environment environment;
        std::string language;
    };
    const std::vector<Case> cases = {
        {"LANGUAGE first",
         {{"LANGUAGE", "ru"}, {"LC_ALL", "de_DE"}, {"LC_MESSAGES", "fr_FR"}, {"LANG", "en_US"}},
         "Russian"},
        {"LANGUAGE is a list", {{"LANGUAGE", "de_DE:en"}, {"LANG", "ru_RU.UTF-8"}}, "German"},
        {"an empty LANGUAGE is skipped",
         {{"LANGUAGE", ""}, {"LC_ALL", "de_DE.UTF-8"}, {"LANG", "en_US"}},
         "German"},
        {"a list that starts empty is skipped", {{"LANGUAGE", ":ru"}, {"LC_MESSAGES", "fr_FR"}}, "French"},
        {"LC_ALL before LC_MESSAGES",
         {{"LC_ALL", "de_DE"}, {"LC_MESSAGES", "fr_FR"}, {"LANG", "en_US"}},
         "German"},
        {"LC_MESSAGES before LANG", {{"LC_MESSAGES", "fr_FR"}, {"LANG", "ru_RU.UTF-8"}}, "French"},
        {"LANG last", {{"LANG", "ru_RU.UTF-8"}}, "Russian"},
        {"the C locale is English", {{"LANG", "C"}}, "English"},
        {"nothing set is English", {}, "English"},
        {"an unknown language stays unknown", {{"LANG", "xx_YY"}}, "Unknown"},
    };
    for (const Case& c : cases) {
        // A null result means the variable is not set, as with getenv, and differs from a set but
        // empty one. The returned pointer belongs to the map of the current case, which outlives
        // the call.
        const auto read = [&](const char* variable) -> const char* {
            const auto found = c.environment.find(variable);
            return found == c.environment.end() ? nullptr : found->second.c_str();
        };
        EXPECT_EQ(game::detect_device_language(read), c.language) << c.name;
    }
}

// Unknown and an empty name both give an empty culture.
TEST(DeviceLanguage, EachLanguageHasItsCulture) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"English", "en"}, {"Russian", "ru"}, {"Turkish", "tr"}, {"German", "de"}, {"Unknown", ""}, {"", ""},
    };
    for (const auto& [language, culture] : cases)
        EXPECT_EQ(game::culture_of_language(language), culture) << language;
}

}  // namespace
