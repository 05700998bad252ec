/*
 * Converts UTF-8 to ICU's UTF-16 strings, lets ICU change the case or replace ill-formed bytes,
 * and converts the result back.
 */
#include "game/shell/localization/icu_case_mapping.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <climits>

namespace game::icu_case {
namespace {

bool is_continuation_byte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

icu::UnicodeString from_utf8(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string to_utf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

}  // namespace

std::string valid_utf8(std::string_view bytes) {
    // ICU decodes in pieces of at most INT32_MAX bytes; each piece ends before a lead byte so no
    // well-formed character is cut in two.
    constexpr size_t kPiece = INT32_MAX;
    std::string out;
    out.reserve(bytes.size());
    while (!bytes.empty()) {
        size_t size = std::min(bytes.size(), kPiece);
        // Steps back at most three bytes, the most continuation bytes a character has, until the
        // next piece would begin on a lead byte. Keeping size above 0 means each pass removes
        // something, so the loop ends.
        if (size < bytes.size())
            for (size_t back = 0; back < 3 && size > 1 && is_continuation_byte(bytes[size]); ++back) --size;
        from_utf8(bytes.substr(0, size)).toUTF8String(out);
        bytes.remove_prefix(size);
    }
    return out;
}

std::string to_lower(std::string_view text, std::string_view locale_id) {
    // The string copy supplies the terminating null that a string_view need not have and
    // icu::Locale reads up to.
    return to_utf8(from_utf8(text).toLower(icu::Locale(std::string(locale_id).c_str())));
}

std::string to_upper(std::string_view text, std::string_view locale_id) {
    return to_utf8(from_utf8(text).toUpper(icu::Locale(std::string(locale_id).c_str())));
}

}  // namespace game::icu_case
