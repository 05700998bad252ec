// The Russian table the game ships, data/ru.txt: readable as the manager reads it, every entry a
// lower-case key with a translation, nothing that could never match or that would translate twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "game/content/data_paths.h"
#include "game/shell/localization/run_time_text.h"
#include "game/shell/localization/translation_table.h"

namespace {

// The table's case rules are the Russian device's.
constexpr const char* kCulture = "ru";

std::string shipped_bytes() {
    std::ifstream in(game::data_path("ru.txt"), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

game::WordTable shipped_table() {
    return game::split_word_table(game::normalise_separators(game::decode_text_file(shipped_bytes())));
}

TEST(ShippedRussianTable, IsValidUtf8AndParses) {
    const std::string bytes = shipped_bytes();
    ASSERT_FALSE(bytes.empty()) << game::data_path("ru.txt");
    EXPECT_EQ(game::valid_utf8(bytes), bytes) << "ill-formed UTF-8";
    EXPECT_NE(bytes.back(), ';') << "a trailing separator adds an empty entry";

    const game::WordTable table = shipped_table();
    ASSERT_EQ(table.word_keys.size(), table.translated_words.size());
    EXPECT_GT(table.word_keys.size(), 50u);
}

TEST(ShippedRussianTable, EveryEntryIsALowerCaseKeyWithATranslation) {
    const std::string normalised = game::normalise_separators(game::decode_text_file(shipped_bytes()));
    const game::WordTable table = shipped_table();
    std::set<std::string> seen;
    for (size_t k = 0; k < table.word_keys.size(); ++k) {
        const std::string& key = table.word_keys[k];
        const std::string& translation = table.translated_words[k];
        SCOPED_TRACE("entry " + std::to_string(k) + ": \"" + key + "\"");
        EXPECT_EQ(game::to_lower_case(key, kCulture), key) << "keys are the lower-cased texts";
        // A text of one character or with a digit never enters the template: such a key is a typo.
        ASSERT_GT(game::utf8_length(key), 1u);
        EXPECT_FALSE(game::has_ascii_digit(key));
        EXPECT_NE(key.front(), ' ') << "two spaces after a separator";
        EXPECT_TRUE(seen.insert(key).second) << "the key is listed twice";
        ASSERT_NE(translation.find_first_not_of(' '), std::string::npos) << "no translation";
        EXPECT_NE(translation.back(), ' ');
    }
    // Each entry has one "=" only: a second would cut the translation short.
    size_t equals = 0;
    for (char c : normalised) equals += c == '=';
    EXPECT_EQ(equals, table.word_keys.size());
}

TEST(ShippedRussianTable, NoTranslationIsTranslatedAgain) {
    // Later entries are compared with a text already translated: a translation that reads, lower-cased,
    // as a key would be replaced a second time.
    const game::WordTable table = shipped_table();
    const std::set<std::string> keys(table.word_keys.begin(), table.word_keys.end());
    for (const std::string& translation : table.translated_words)
        EXPECT_EQ(keys.count(game::to_lower_case(translation, kCulture)), 0u) << translation;
}

// Every text the game fills with numbers as it runs has its template translated, with as many places
// for the numbers as the English.
TEST(ShippedRussianTable, TranslatesEveryTemplateTheGameFillsWithNumbers) {
    const game::WordTable table = shipped_table();
    for (std::string_view made : game::run_time_templates()) {
        const std::string key = game::to_lower_case(made, kCulture);
        SCOPED_TRACE(key);
        size_t k = 0;
        while (k < table.word_keys.size() && table.word_keys[k] != key) ++k;
        ASSERT_LT(k, table.word_keys.size()) << "no translation";
        const auto places = [](const std::string& t) { return std::count(t.begin(), t.end(), '#'); };
        EXPECT_EQ(places(table.translated_words[k]), places(key));
    }
}

}  // namespace
