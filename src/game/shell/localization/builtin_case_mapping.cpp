/*
 * Decodes UTF-8 to code points, maps them one at a time and encodes the result again. Ill-formed
 * input is replaced during decoding, so the mapping code sees only valid code points. Each
 * character goes through the culture and context rules first, then the table of string results,
 * then the runs of simple offsets; the first that applies wins. The context rules look at
 * neighbours in the decoded source, not at the output written so far. Table lookups are binary
 * searches and need sorted tables.
 */
#include "game/shell/localization/builtin_case_mapping.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

namespace game::builtin_case {
namespace {

// Covers every stride-th code point from first to last, each mapped by adding delta. With first
// 0x100, last 0x12E, delta 1 and stride 2, 0x100 maps to 0x101 while 0x101 is left alone. The
// stride is a divisor, so it cannot be 0.
struct CaseRun {
    char32_t first, last;
    int delta, stride;
};
struct SpecialCase {
    char32_t from;
    const char* to;  // UTF-8
};
struct CodeRange {
    char32_t first, last;
};

#include "game/shell/localization/builtin_case_tables.inc"

constexpr char32_t kReplacement = 0xFFFD;

// ---- UTF-8 ----

// The length of the well-formed start of a sequence at `s` (0 when the first byte cannot begin one),
// and the code point when the whole sequence is well formed.
size_t well_formed_prefix(std::string_view s, char32_t& out, bool& complete) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(0);
    complete = false;
    if (lead < 0x80) {
        out = lead;
        complete = true;
        return 1;
    }
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    // Keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. For E2
    // 82 AC this starts at 2, and the loop makes it 0x82, then 0x20AC.
    char32_t c = lead & (0x7F >> length);
    size_t i = 1;
    for (; i < length && i < s.size(); ++i) {
        const unsigned char b = byte(i);
        if (b < (i == 1 ? low : 0x80) || b > (i == 1 ? high : 0xBF)) break;
        c = (c << 6) | (b & 0x3F);
    }
    if (i == length) {
        out = c;
        complete = true;
    }
    // A short count tells the caller how much to replace: for E2 82 41 it is 2, so 41 is read
    // afresh as the letter A.
    return i;
}

std::vector<char32_t> decode(std::string_view bytes) {
    std::vector<char32_t> out;
    out.reserve(bytes.size());
    while (!bytes.empty()) {
        char32_t c = 0;
        bool complete = false;
        // A byte that cannot begin a sequence gives 0; taking at least one byte keeps the loop
        // moving.
        const size_t used = std::max<size_t>(1, well_formed_prefix(bytes, c, complete));
        out.push_back(complete ? c : kReplacement);
        bytes.remove_prefix(used);
    }
    return out;
}

// Expects a code point up to U+10FFFF that is no surrogate, as decode produces; nothing is checked
// here.
void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// ---- tables ----

template <size_t N>
bool in_ranges(const CodeRange (&ranges)[N], char32_t c) {
    // Finds the first range that starts after c, so the one before it is the only range that can
    // hold c. This needs ranges that are sorted and do not overlap.
    const auto* it = std::upper_bound(std::begin(ranges), std::end(ranges), c,
                                      [](char32_t v, const CodeRange& r) { return v < r.first; });
    return it != std::begin(ranges) && c <= std::prev(it)->last;
}

template <size_t N>
char32_t simple_map(const CaseRun (&runs)[N], char32_t c) {
    const auto* it = std::upper_bound(std::begin(runs), std::end(runs), c,
                                      [](char32_t v, const CaseRun& r) { return v < r.first; });
    if (it == std::begin(runs)) return c;
    const CaseRun& r = *std::prev(it);
    if (c > r.last || (c - r.first) % static_cast<char32_t>(r.stride) != 0) return c;
    return static_cast<char32_t>(static_cast<int64_t>(c) + r.delta);
}

template <size_t N>
const char* special_map(const SpecialCase (&specials)[N], char32_t c) {
    const auto* it = std::lower_bound(std::begin(specials), std::end(specials), c,
                                      [](const SpecialCase& s, char32_t v) { return s.from < v; });
    return it != std::end(specials) && it->from == c ? it->to : nullptr;
}

// ---- context ----

enum class Culture { Root, Turkic };

Culture culture_of(std::string_view locale_id) {
    // Only the part before the first separator counts, so tr_TR is Turkic. The OR with 0x20 below
    // lower-cases an ASCII letter.
    const std::string_view language = locale_id.substr(0, locale_id.find_first_of("_-@."));
    if (language.size() == 2 && (language[0] | 0x20) == 't' && (language[1] | 0x20) == 'r')
        return Culture::Turkic;
    if (language.size() == 2 && (language[0] | 0x20) == 'a' && (language[1] | 0x20) == 'z')
        return Culture::Turkic;
    return Culture::Root;
}

// What the final-sigma rule sees of a letter: skipped (case-ignorable), cased, or neither.
enum class SigmaView { Skip, Cased, Other };
SigmaView sigma_view(char32_t c) {
    // Tested first so that a character in both tables is skipped rather than counted as cased.
    if (in_ranges(kCaseIgnorable, c)) return SigmaView::Skip;
    return in_ranges(kCased, c) ? SigmaView::Cased : SigmaView::Other;
}

bool cased_letter_before(const std::vector<char32_t>& text, size_t i) {
    // The test comes before the decrement, so the scan starts at i - 1 and stops at 0 without
    // wrapping.
    while (i-- > 0)
        if (const SigmaView v = sigma_view(text[i]); v != SigmaView::Skip) return v == SigmaView::Cased;
    return false;
}

bool cased_letter_after(const std::vector<char32_t>& text, size_t i) {
    while (++i < text.size())
        if (const SigmaView v = sigma_view(text[i]); v != SigmaView::Skip) return v == SigmaView::Cased;
    return false;
}

constexpr char32_t kCombiningDotAbove = 0x0307;

// Turkic: a dot above after an I (past accents that do not sit above) only restores the i.
bool follows_capital_i(const std::vector<char32_t>& text, size_t i) {
    while (i-- > 0) {
        if (text[i] == U'I') return true;
        if (!in_ranges(kOtherAccent, text[i])) return false;
    }
    return false;
}

bool dot_above_follows(const std::vector<char32_t>& text, size_t i) {
    while (++i < text.size()) {
        if (text[i] == kCombiningDotAbove) return true;
        if (!in_ranges(kOtherAccent, text[i])) return false;
    }
    return false;
}

}  // namespace

std::string valid_utf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    // Well-formed input comes back byte for byte. A bad byte grows to the three bytes of U+FFFD,
    // so the result can outgrow the reserve.
    for (char32_t c : decode(bytes)) append_utf8(out, c);
    return out;
}

std::string to_lower(std::string_view text, std::string_view locale_id) {
    const std::vector<char32_t> chars = decode(text);
    const Culture culture = culture_of(locale_id);
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i];
        if (culture == Culture::Turkic) {
            if (c == U'\u0130') {
                out += "i";
                continue;
            }
            if (c == kCombiningDotAbove && follows_capital_i(chars, i)) continue;
            if (c == U'I') {
                append_utf8(out, dot_above_follows(chars, i) ? U'i' : U'\u0131');
                continue;
            }
        }
        // A final sigma needs a cased letter before it and none after: ΟΣ gives ος, while a lone Σ
        // gives σ.
        if (c == U'\u03A3') {
            append_utf8(
                out, cased_letter_before(chars, i) && !cased_letter_after(chars, i) ? U'\u03C2' : U'\u03C3');
            continue;
        }
        if (const char* special = special_map(kLowerSpecials, c)) {
            out += special;
            continue;
        }
        append_utf8(out, simple_map(kLowerRuns, c));
    }
    return out;
}

std::string to_upper(std::string_view text, std::string_view locale_id) {
    const std::vector<char32_t> chars = decode(text);
    const Culture culture = culture_of(locale_id);
    std::string out;
    out.reserve(text.size());
    for (const char32_t c : chars) {
        if (culture == Culture::Turkic && c == U'i') {
            append_utf8(out, U'\u0130');
            continue;
        }
        // Specials go before the runs because a run can only yield one code point, too few for ß,
        // which becomes SS.
        if (const char* special = special_map(kUpperSpecials, c)) {
            out += special;
            continue;
        }
        append_utf8(out, simple_map(kUpperRuns, c));
    }
    return out;
}

}  // namespace game::builtin_case
