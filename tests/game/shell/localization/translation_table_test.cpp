// The word table's text rules on their own: separators, keys and translations, case by culture, repair of
// bytes that are not UTF-8, and the template's bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/shell/localization/translation_table.h"

namespace {

using Strings = std::vector<std::string>;

// Keys and translations stay index-aligned: an entry without "=" still gets an empty translation.
// A text with n separators gives n + 1 entries, so "play=igrat;" ends with an empty pair and even
// an empty text yields one.
TEST(TranslationTable, SplitsEntriesAtSeparatorsAndEquals) {
    struct Case {
        std::string text;
        Strings keys;
        Strings translations;
    };
    // In "play=igrat;  garage" normalising takes one of the two spaces, so the key keeps the
    // other. Spaces around "=" and line breaks are kept as part of the key or translation, and
    // whatever follows a second "=" is dropped.
    const std::vector<Case> cases = {
        {"play=igrat;garage=garazh", {"play", "garage"}, {"igrat", "garazh"}},
        {"play=igrat; garage=garazh", {"play", "garage"}, {"igrat", "garazh"}},
        {"play=igrat;  garage", {"play", " garage"}, {"igrat", ""}},  // one space only is a separator's
        {"play", {"play"}, {""}},
        {"play=", {"play"}, {""}},
        {"=igrat", {""}, {"igrat"}},
        {"a=b=c=d", {"a"}, {"b"}},
        {"play = igrat ", {"play "}, {" igrat "}},
        {"play=igrat;", {"play", ""}, {"igrat", ""}},
        {";", {"", ""}, {"", ""}},
        {"", {""}, {""}},
        {"start\nrace=poekhali\n;next=dalee", {"start\nrace", "next"}, {"poekhali\n", "dalee"}},
        {"; ;", {"", "", ""}, {"", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const game::WordTable table = game::split_word_table(game::normalise_separators(c.text));
        EXPECT_EQ(table.word_keys, c.keys);
        EXPECT_EQ(table.translated_words, c.translations);
    }
}

TEST(TranslationTable, MapsCaseByCulture) {
    struct Case {
        std::string text;
        std::string locale;
        std::string lower;
        std::string upper;
    };
    // The locale decides the result: "Iyi" lower-cases to a dotless "ıyi" under "tr" but to "iyi"
    // under "en". Mapping can also change the length, as "straße" grows from six characters to
    // seven in upper case. Markup tags are mapped like any other text.
    const std::vector<Case> cases = {
        {"Play Now", "en", "play now", "PLAY NOW"},
        {"играть", "ru", "играть", "ИГРАТЬ"},
        {"ГАРАЖ ёж", "ru", "гараж ёж", "ГАРАЖ ЁЖ"},
        {"Iyi", "tr", "ıyi", "IYİ"},
        {"Iyi", "en", "iyi", "IYI"},
        {"straße", "de", "straße", "STRASSE"},
        {"1200$ <color=#FFAA00>x</color>", "en", "1200$ <color=#ffaa00>x</color>",
         "1200$ <COLOR=#FFAA00>X</COLOR>"},
        {"", "ru", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " in " + c.locale);
        EXPECT_EQ(game::to_lower_case(c.text, c.locale), c.lower);
        EXPECT_EQ(game::to_upper_case(c.text, c.locale), c.upper);
    }
}

TEST(TranslationTable, RepairsBytesThatAreNotUtf8) {
    const std::string replacement = "\xEF\xBF\xBD";
    struct Case {
        std::string bytes;
        std::string repaired;
    };
    // Each bad byte here becomes one replacement character, so the three-byte surrogate gives
    // three. The literal after \xFF is split because "b" would otherwise be read as another hex
    // digit, and the explicit length 3 keeps the text from ending at its zero byte.
    const std::vector<Case> cases = {
        {"play=играть", "play=играть"},
        {"a\xFF"
         "b",
         "a" + replacement + "b"},
        {"end\xD0", "end" + replacement},                           // cut in the middle of a character
        {"\xC0\xAF", replacement + replacement},                    // an overlong slash
        {"\xED\xA0\x80", replacement + replacement + replacement},  // a lone surrogate
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game::valid_utf8(c.bytes), c.repaired);
        // A leading byte order mark is dropped before the same repair; left in, it would become
        // part of the first key.
        EXPECT_EQ(game::decode_text_file("\xEF\xBB\xBF" + c.bytes), c.repaired);
    }
}

TEST(TranslationTable, CountsCharactersAndFindsAsciiDigits) {
    struct Case {
        std::string text;
        size_t length;
        bool digits;
    };
    // Length counts characters, not bytes: "Играть" takes twelve bytes but counts as six.
    const std::vector<Case> cases = {
        {"", 0, false},     {"$", 1, false},      {"Я", 1, false}, {"LV 3", 4, true},
        {"1200$", 5, true}, {"Играть", 6, false}, {"٣", 1, false},  // an Arabic-Indic three is no ASCII digit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(game::utf8_length(c.text), c.length);
        EXPECT_EQ(game::has_ascii_digit(c.text), c.digits);
    }
}

TEST(TranslationTable, TemplateListsEachTextOnceInLowerCase) {
    const Strings texts = {"Play", "LV 12", "PLAY", "$", "Я", "Ok", "", "Garage", "Играть", "garage"};
    const Strings keys = game::template_keys(texts, "ru");
    // Keys keep the order of first appearance. "PLAY" and "garage" fold into keys already listed,
    // "LV 12" has digits, and "$", "Я" and the empty text are too short, so ten texts leave four
    // keys.
    EXPECT_EQ(keys, (Strings{"play", "ok", "garage", "играть"}));
    // Every key gets a single space as its blank translation, and the last one also ends with a
    // separator.
    EXPECT_EQ(game::template_file_text(keys), "\xEF\xBB\xBFplay= ;ok= ;garage= ;играть= ;");
    EXPECT_EQ(game::template_file_text({}), "\xEF\xBB\xBF");
}

}  // namespace
