// The builtin case mapping (the web build's, which links no ICU) gives ICU's texts: for the shipped
// Russian table in every build (against ICU's results kept in a fixture), and, where ICU is built in,
// for every code point alone, the contexts its rules look at, and repaired bytes.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/content/data_paths.h"
#include "game/shell/localization/builtin_case_mapping.h"
#include "game/shell/localization/translation_table.h"
#if defined(REDLINE_CASE_MAPPING_ICU)
#include "game/shell/localization/icu_case_mapping.h"
#endif

namespace {

namespace builtin = game::builtin_case;

nlohmann::json icu_results_for_shipped_table() {
    std::ifstream in(std::string(REDLINE_TEST_DIR) +
                     "/game/shell/localization/fixtures/ru_case_mapping.json");
    return nlohmann::json::parse(in);
}

// Each record: culture, a text of data/ru.txt (keys and translations), ICU's lower and upper case of it.
TEST(CaseMapping, TheShippedRussianTableGetsIcusTextsInThisBuild) {
    const nlohmann::json records = icu_results_for_shipped_table();
    std::ifstream in(game::data_path("ru.txt"), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const game::WordTable table =
        game::split_word_table(game::normalise_separators(game::decode_text_file(bytes)));
    size_t texts = 0;
    for (const auto& w : table.word_keys) texts += !w.empty();
    for (const auto& w : table.translated_words) texts += !w.empty();
    ASSERT_EQ(records.size(), 2 * texts) << "the fixture covers every text of data/ru.txt in ru and en";
    for (const auto& r : records) {
        const std::string culture = r[0], text = r[1], lower = r[2], upper = r[3];
        SCOPED_TRACE(culture + ": " + text);
        // What the game calls, whichever mapping this build has.
        EXPECT_EQ(game::to_lower_case(text, culture), lower);
        EXPECT_EQ(game::to_upper_case(text, culture), upper);
        EXPECT_EQ(builtin::to_lower(text, culture), lower);
        EXPECT_EQ(builtin::to_upper(text, culture), upper);
#if defined(REDLINE_CASE_MAPPING_ICU)
        EXPECT_EQ(game::icu_case::to_lower(text, culture), lower) << "ICU changed: regenerate the fixture";
        EXPECT_EQ(game::icu_case::to_upper(text, culture), upper) << "ICU changed: regenerate the fixture";
#endif
    }
    // The template rule: a Russian device writes the lower-cased screen texts as its keys.
    std::vector<std::string> shown;
    for (const auto& key : table.word_keys) shown.push_back(game::to_upper_case(key, "ru"));
    const std::vector<std::string> keys = game::template_keys(shown, "ru");
    for (const std::string& key : keys) EXPECT_EQ(builtin::to_lower(key, "ru"), key);
    EXPECT_FALSE(keys.empty());
}

// The rules beyond one letter to one letter, in both builds.
TEST(CaseMapping, BuiltinMapsSpecialAndContextualCases) {
    struct Case {
        std::string text, locale, lower, upper;
    };
    const std::vector<Case> cases = {
        {"straße", "de", "straße", "STRASSE"},
        {"ﬁnale", "en", "ﬁnale", "FINALE"},
        {"Iyi", "tr", "ıyi", "IYİ"},
        {"İstanbul", "tr", "istanbul", "İSTANBUL"},
        {"I\xCC\x87", "az", "i", "I\xCC\x87"},
        {"İ", "en", "i\xCC\x87", "İ"},
        {"ΟΔΟΣ ΣΟΦΟΣ.", "el_GR", "οδος σοφος.", "ΟΔΟΣ ΣΟΦΟΣ."},
        {"Σ", "", "σ", "Σ"},
        {"ГАРАЖ ёж", "ru", "гараж ёж", "ГАРАЖ ЁЖ"},
        {"a\xFF", "en", "a\xEF\xBF\xBD", "A\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " in " + c.locale);
        EXPECT_EQ(builtin::to_lower(c.text, c.locale), c.lower);
        EXPECT_EQ(builtin::to_upper(c.text, c.locale), c.upper);
    }
}

#if defined(REDLINE_CASE_MAPPING_ICU)
std::string utf8(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

TEST(CaseMapping, BuiltinMatchesIcuForEveryCodePointAlone) {
    int differences = 0;
    for (char32_t c = 0; c <= 0x10FFFF && differences < 10; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        const std::string s = utf8(c);
        for (const char* locale : {"", "ru", "tr"}) {
            const bool same = builtin::to_lower(s, locale) == game::icu_case::to_lower(s, locale) &&
                              builtin::to_upper(s, locale) == game::icu_case::to_upper(s, locale);
            if (!same) {
                ++differences;
                ADD_FAILURE() << "U+" << std::hex << static_cast<uint32_t>(c) << " in \"" << locale << "\"";
            }
        }
    }
}

// Greek final sigma looks past case-ignorable letters to a cased one; Turkic I and dot above look past
// accents below. Every code point of the basic plane stands once in each place those rules look.
TEST(CaseMapping, BuiltinMatchesIcuInTheContextsItsRulesLookAt) {
    int differences = 0;
    for (char32_t c = 0x20; c < 0x10000 && differences < 10; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        const std::string x = utf8(c);
        const std::pair<std::string, const char*> texts[] = {{"ΑΣ" + x, ""},
                                                             {"Α" + x + "Σ", ""},
                                                             {x + "Σ", "el"},
                                                             {"I" + x + "\xCC\x87", "tr"},
                                                             {"I" + x, "tr"}};
        for (const auto& [text, locale] : texts)
            if (builtin::to_lower(text, locale) != game::icu_case::to_lower(text, locale)) {
                ++differences;
                ADD_FAILURE() << "U+" << std::hex << static_cast<uint32_t>(c) << " in " << text;
            }
    }
}

TEST(CaseMapping, BuiltinRepairsBytesAsIcuDoes) {
    std::mt19937 gen(17u);
    const unsigned char interesting[] = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF,
                                         0xC0, 0xC1, 0xC2, 0xDF, 0xE0, 0xE1, 0xEC, 0xED, 0xEE,
                                         0xEF, 0xF0, 0xF1, 0xF3, 0xF4, 0xF5, 0xFE, 0xFF};
    for (int i = 0; i < 50000; ++i) {
        std::string bytes(gen() % 9, '\0');
        for (char& b : bytes) b = static_cast<char>(interesting[gen() % sizeof interesting]);
        ASSERT_EQ(builtin::valid_utf8(bytes), game::icu_case::valid_utf8(bytes))
            << testing::PrintToString(bytes);
        ASSERT_EQ(builtin::to_upper(bytes, "ru"), game::icu_case::to_upper(bytes, "ru"));
    }
}
#endif

}  // namespace
