#pragma once
// Unicode case mapping and UTF-8 repair without ICU, for the web build (ICU is megabytes of download for
// the two calls the game makes). Tables generated from ICU (scripts/case-tables); the native tests
// compare every result with ICU's. Same rules as ICU's full case mapping: one character may become
// several (ß → SS), the Greek capital sigma lowers to ς at a word's end, and Turkish and Azeri map the
// dotted and dotless i. Lithuanian's extra dots and Greek's accent removal in upper case are left out:
// the game ships no text in either language.
#include <string>
#include <string_view>

namespace game::builtin_case {

/// The bytes as valid UTF-8: each ill-formed sequence (its longest well-formed start) becomes U+FFFD.
std::string valid_utf8(std::string_view bytes);
/// `text` in lower / upper case by the rules of the culture `locale_id` ("tr", "ru_RU", "" for root).
std::string to_lower(std::string_view text, std::string_view locale_id);
std::string to_upper(std::string_view text, std::string_view locale_id);

}  // namespace game::builtin_case
