#pragma once
// Unicode case mapping and UTF-8 repair through ICU: the desktop build's (REDLINE_CASE_MAPPING=icu).
// The web build uses builtin_case_mapping.h instead, which the native tests hold to these results.
#include <string>
#include <string_view>

namespace game::icu_case {

/// The bytes as valid UTF-8: every ill-formed sequence becomes U+FFFD.
std::string valid_utf8(std::string_view bytes);
/// `text` in lower / upper case by the rules of the ICU locale `locale_id` ("" is the root culture).
std::string to_lower(std::string_view text, std::string_view locale_id);
std::string to_upper(std::string_view text, std::string_view locale_id);

}  // namespace game::icu_case
