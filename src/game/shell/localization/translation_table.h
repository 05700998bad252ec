#pragma once
// The word table behind the localization manager, kept free of the engine so it can be fuzzed.
//
// A table is one UTF-8 text: entries separated by ";" (one space may follow a separator), each entry
// key "=" translation. The key is everything before the first "=", the translation everything between
// the first and a second "="; nothing is trimmed. The template for translators uses the same syntax
// with empty translations. Case mapping follows a culture given as an ICU locale id ("en", "ru", "tr").
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace game {

/// The bytes as valid UTF-8: every ill-formed sequence becomes U+FFFD.
std::string valid_utf8(std::string_view bytes);
/// A text file's content as read for the table: a leading UTF-8 byte-order mark dropped, then valid_utf8.
std::string decode_text_file(std::string_view bytes);
/// Number of characters (code points) of a valid UTF-8 text.
size_t utf8_length(std::string_view text);
/// True when the text holds an ASCII digit (0 to 9).
bool has_ascii_digit(std::string_view text);

/// `text` in lower / upper case by the rules of the culture `locale_id` ("" is the root culture).
std::string to_lower_case(std::string_view text, const std::string& locale_id);
std::string to_upper_case(std::string_view text, const std::string& locale_id);

/// Every "; " becomes ";", so the separator may be followed by one space.
std::string normalise_separators(std::string_view data);

struct WordTable {
    std::vector<std::string> word_keys;
    /// Parallel to word_keys; empty for an entry without "=".
    std::vector<std::string> translated_words;
};
/// Splits normalised table text at ";" (a trailing ";" yields a final empty entry), then each piece at "=".
WordTable split_word_table(std::string_view normalised);

/// The template's keys: each text lower-cased, those with a digit or of one character or less left out,
/// each distinct key once, in the order first seen.
std::vector<std::string> template_keys(const std::vector<std::string>& texts, const std::string& locale_id);
/// The template file: a UTF-8 byte-order mark, then key + "= ;" for every key, with nothing between them.
std::string template_file_text(const std::vector<std::string>& keys);

/// Applies a table to texts: a text is compared, lower-cased, with every entry in table order; a match
/// with a translation rewrites it to the translation in upper case, and later entries are compared with
/// the rewritten text. Entries are indexed by key and each entry's rewrite is worked out once, so a large
/// table costs one pass however many texts it is applied to. The table vectors must outlive the matcher.
class TableMatcher {
  public:
    TableMatcher(const std::vector<std::string>& word_keys, const std::vector<std::string>& translated_words,
                 std::string locale_id);

    /// Index of the last entry that rewrites a text reading `text`; nullopt when no entry does.
    std::optional<size_t> final_entry(std::string_view text);
    /// What entry `j` writes: its translation in upper case.
    const std::string& rewritten(size_t j);

  private:
    /// First entry at or after `from` with this key and a translation.
    std::optional<size_t> next_match(const std::string& lower_text, size_t from) const;
    /// The last entry of the chain of rewrites that starts with entry j.
    size_t chain_end(size_t j);

    const std::vector<std::string>& keys_;
    const std::vector<std::string>& translations_;
    std::string locale_;
    std::unordered_map<std::string_view, std::vector<size_t>> entries_by_key_;
    // Worked out on first use only: most entries of a big table never match a text on screen.
    std::unordered_map<size_t, std::string> rewritten_;
    std::unordered_map<size_t, size_t> chain_end_;
};

}  // namespace game
