/*
 * Reads a word table into two parallel lists, finds which entry's translation a text ends up
 * showing, and builds the template for translators. split_word_table expects text that has been
 * through normalise_separators, because it drops no spaces itself. Its two vectors feed a
 * TableMatcher, which indexes the keys once and then remembers each rewrite and each chain of
 * rewrites it works out. Case mapping and UTF-8 repair are delegated to the case_mapping namespace
 * picked at build time.
 */
#include "game/shell/localization/translation_table.h"

#include <algorithm>
#include <unordered_set>

// The case mapping is chosen at build time: ICU on the desktop, the builtin tables in the web build.
#if defined(REDLINE_CASE_MAPPING_ICU)
#include "game/shell/localization/icu_case_mapping.h"
namespace case_mapping = game::icu_case;
#else
#include "game/shell/localization/builtin_case_mapping.h"
namespace case_mapping = game::builtin_case;
#endif

namespace game {
namespace {

// UTF-8 marks the second and later bytes of a character as 10xxxxxx. Counting the other bytes
// therefore counts code points: C3 A9 is two bytes but one character.
bool is_continuation_byte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

std::string valid_utf8(std::string_view bytes) {
    return case_mapping::valid_utf8(bytes);
}

std::string decode_text_file(std::string_view bytes) {
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    // substr shortens its count to what is there, so a text of fewer than three bytes compares
    // unequal instead of throwing.
    if (bytes.substr(0, kBom.size()) == kBom) bytes.remove_prefix(kBom.size());
    return valid_utf8(bytes);
}

size_t utf8_length(std::string_view text) {
    return static_cast<size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return !is_continuation_byte(c); }));
}

bool has_ascii_digit(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string to_lower_case(std::string_view text, const std::string& locale_id) {
    return case_mapping::to_lower(text, locale_id);
}

std::string to_upper_case(std::string_view text, const std::string& locale_id) {
    return case_mapping::to_upper(text, locale_id);
}

std::string normalise_separators(std::string_view data) {
    std::string out;
    out.reserve(data.size());
    for (size_t i = 0; i < data.size(); ++i) {
        out += data[i];
        // Skips one space at most: "a;  b" keeps its second space and becomes "a; b".
        if (data[i] == ';' && i + 1 < data.size() && data[i + 1] == ' ') ++i;
    }
    return out;
}

WordTable split_word_table(std::string_view normalised) {
    WordTable table;
    size_t start = 0;
    while (true) {
        // The last piece has no separator after it, so find gives npos and min turns that into the
        // end of the text. An empty text therefore yields one empty entry.
        const size_t end = std::min(normalised.find(';', start), normalised.size());
        const std::string_view piece = normalised.substr(start, end - start);
        const size_t first = piece.find('=');
        table.word_keys.emplace_back(piece.substr(0, first));
        if (first == std::string_view::npos) {
            table.translated_words.emplace_back();
        } else {
            const std::string_view rest = piece.substr(first + 1);
            // A second "=" ends the translation: "a=b=c" gives key "a" and translation "b".
            table.translated_words.emplace_back(rest.substr(0, rest.find('=')));
        }
        if (end == normalised.size()) break;
        start = end + 1;
    }
    return table;
}

std::vector<std::string> template_keys(const std::vector<std::string>& texts, const std::string& locale_id) {
    std::vector<std::string> keys;
    std::unordered_set<std::string> seen;
    for (const std::string& text : texts) {
        std::string key = to_lower_case(text, locale_id);
        if (has_ascii_digit(key) || utf8_length(key) <= 1) continue;
        if (!seen.insert(key).second) continue;
        keys.push_back(std::move(key));
    }
    return keys;
}

std::string template_file_text(const std::vector<std::string>& keys) {
    std::string out = "\xEF\xBB\xBF";
    for (const std::string& key : keys) {
        out += key;
        out += "= ;";
    }
    return out;
}

// The index holds views into the strings of word_keys, so that vector must stay unchanged as well
// as alive. Entries without a translation are not indexed and so can never match or end a chain.
TableMatcher::TableMatcher(const std::vector<std::string>& word_keys,
                           const std::vector<std::string>& translated_words, std::string locale_id)
    : keys_(word_keys), translations_(translated_words), locale_(std::move(locale_id)) {
    const size_t entries = std::min(keys_.size(), translations_.size());
    // Going upwards keeps each index list ascending, which the binary search in next_match relies
    // on.
    for (size_t j = 0; j < entries; ++j)
        if (!translations_[j].empty()) entries_by_key_[keys_[j]].push_back(j);
}

std::optional<size_t> TableMatcher::next_match(const std::string& lower_text, size_t from) const {
    const auto found = entries_by_key_.find(lower_text);
    if (found == entries_by_key_.end()) return std::nullopt;
    const std::vector<size_t>& indices = found->second;  // ascending
    const auto it = std::lower_bound(indices.begin(), indices.end(), from);
    if (it == indices.end()) return std::nullopt;
    return *it;
}

// Entries are never removed from rewritten_, and an unordered_map keeps its elements in place when
// it grows, so the returned reference stays good for the matcher's lifetime. `j` is not
// range-checked.
const std::string& TableMatcher::rewritten(size_t j) {
    auto it = rewritten_.find(j);
    if (it == rewritten_.end()) it = rewritten_.emplace(j, to_upper_case(translations_[j], locale_)).first;
    return it->second;
}

// With 0 "a=b", 1 "b=c" and 2 "a=d", entry 0 writes "B", which matches entry 1; that writes "C",
// which matches nothing later, so the end is 1. Entry 2 is passed over because the text no longer
// reads "a". Each step searches from current + 1, so the walk always finishes.
size_t TableMatcher::chain_end(size_t j) {
    // Walked iteratively: a hostile table can chain a rewrite through every one of its entries.
    std::vector<size_t> walked;
    size_t current = j;
    size_t end = j;
    while (true) {
        // A walk that runs into an entry solved earlier shares its end, since a rewrite replaces
        // the whole text and what follows depends on the entry alone.
        if (const auto known = chain_end_.find(current); known != chain_end_.end()) {
            end = known->second;
            break;
        }
        walked.push_back(current);
        const std::optional<size_t> next =
            next_match(to_lower_case(rewritten(current), locale_), current + 1);
        if (!next) {
            end = current;
            break;
        }
        current = *next;
    }
    for (size_t step : walked) chain_end_[step] = end;
    return end;
}

std::optional<size_t> TableMatcher::final_entry(std::string_view text) {
    const std::optional<size_t> first = next_match(to_lower_case(text, locale_), 0);
    if (!first) return std::nullopt;
    return chain_end(*first);
}

}  // namespace game
