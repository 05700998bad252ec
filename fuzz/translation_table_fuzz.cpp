// Fuzzes the word table parser with arbitrary ru.txt bytes. Besides crashes and sanitizer reports it
// checks what the parser promises: the table it reads is valid UTF-8, keys and translations hold no
// separator, the template lists distinct keys, and the indexed matcher rewrites a text exactly as the
// plain walk over every entry in order does. Where ICU is built in, the builtin case mapping (the web
// build's) must give ICU's texts for the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "game/shell/localization/builtin_case_mapping.h"
#include "game/shell/localization/translation_table.h"
#if defined(REDLINE_CASE_MAPPING_ICU)
#include "game/shell/localization/icu_case_mapping.h"
#endif

namespace {

void check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "translation_table_fuzz: %s\n", what);
    std::abort();
}

/// The rewrite of one text done the plain way: every entry in order, against the text as it stands.
std::optional<std::string> walk_every_entry(std::string text, const game::WordTable& table,
                                            const std::string& culture) {
    std::optional<std::string> rewritten;
    for (size_t j = 0; j < table.word_keys.size(); ++j) {
        if (table.translated_words[j].empty()) continue;
        if (game::to_lower_case(text, culture) != table.word_keys[j]) continue;
        text = game::to_upper_case(table.translated_words[j], culture);
        rewritten = text;
    }
    return rewritten;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The first byte picks the culture, so Turkish and Russian case rules get exercised too.
    static const char* const kCultures[] = {"en", "ru", "tr", "de", ""};
    const std::string culture = size ? kCultures[data[0] % 5] : "en";

#if defined(REDLINE_CASE_MAPPING_ICU)
    check(game::builtin_case::valid_utf8(bytes) == game::icu_case::valid_utf8(bytes),
          "builtin repair is not ICU's");
    check(game::builtin_case::to_lower(bytes, culture) == game::icu_case::to_lower(bytes, culture),
          "builtin lower case is not ICU's");
    check(game::builtin_case::to_upper(bytes, culture) == game::icu_case::to_upper(bytes, culture),
          "builtin upper case is not ICU's");
#endif
    const std::string decoded = game::decode_text_file(bytes);
    check(game::valid_utf8(decoded) == decoded, "decoded text is not valid UTF-8");
    const std::string normalised = game::normalise_separators(decoded);
    check(normalised.size() <= decoded.size(), "normalisation grew the text");
    const game::WordTable table = game::split_word_table(normalised);
    check(table.word_keys.size() == table.translated_words.size(), "keys and translations differ in number");
    size_t separators = 0;
    for (char c : normalised) separators += c == ';';
    check(table.word_keys.size() == separators + 1, "one entry per separator plus one");
    for (size_t j = 0; j < table.word_keys.size(); ++j) {
        check(table.word_keys[j].find_first_of(";=") == std::string::npos, "a key holds a separator");
        check(table.translated_words[j].find_first_of(";=") == std::string::npos,
              "a translation holds a separator");
    }

    // The keys as screen texts: the template and the matcher both see them.
    std::vector<std::string> texts(table.word_keys.begin(), table.word_keys.end());
    for (const std::string& word : table.translated_words)
        texts.push_back(game::to_upper_case(word, culture));
    const std::vector<std::string> keys = game::template_keys(texts, culture);
    std::unordered_set<std::string> distinct(keys.begin(), keys.end());
    check(distinct.size() == keys.size(), "a template key is listed twice");
    for (const std::string& key : keys)
        check(!game::has_ascii_digit(key) && game::utf8_length(key) > 1,
              "a template key should have been skipped");
    const std::string file = game::template_file_text(keys);
    check(file.rfind("\xEF\xBB\xBF", 0) == 0, "the template has no byte-order mark");

    // The plain walk costs entries × texts case conversions: compare on small tables only.
    if (table.word_keys.size() <= 64) {
        game::TableMatcher matcher(table.word_keys, table.translated_words, culture);
        for (const std::string& text : texts) {
            const std::optional<size_t> entry = matcher.final_entry(text);
            const std::optional<std::string> expected = walk_every_entry(text, table, culture);
            check(entry.has_value() == expected.has_value(), "matcher and plain walk disagree on a match");
            if (entry)
                check(matcher.rewritten(*entry) == *expected, "matcher and plain walk disagree on the text");
        }
    }
    return 0;
}
