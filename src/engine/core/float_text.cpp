#include "engine/core/float_text.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

// A positive decimal d.ddd × 10^exponent.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

std::string scientific_text(const Decimal& d) {
    std::string s(1, d.digits[0]);
    if (d.digits.size() > 1) s += "." + d.digits.substr(1);
    char exp[16];
    std::snprintf(exp, sizeof exp, "e%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
    return s + exp;
}

bool reads_back(const Decimal& d, float value) {
    return std::strtof(scientific_text(d).c_str(), nullptr) == value;
}

// "%.*e" output, "1.250e+03", as digits and exponent.
Decimal from_printf(const char* text) {
    Decimal d;
    const char* p = text;
    for (; *p && *p != 'e'; ++p)
        if (*p != '.') d.digits += *p;
    d.exponent = std::atoi(p + 1);
    return d;
}

// The decimal of as many digits one unit in the last place from `d`, on the other side of `x`.
Decimal neighbour_across(const Decimal& d, double x) {
    const auto width = static_cast<int>(d.digits.size());
    uint64_t n = std::strtoull(d.digits.c_str(), nullptr, 10);
    uint64_t lowest = 1;
    for (int i = 1; i < width; ++i) lowest *= 10;
    Decimal out{d.digits, d.exponent};
    if (std::strtod(scientific_text(d).c_str(), nullptr) < x) {
        if (++n == lowest * 10) {
            n = lowest;
            ++out.exponent;
        }
    } else if (n == lowest) {
        n = lowest * 10 - 1;  // 1.000e5 steps down to 9.999e4
        --out.exponent;
    } else {
        --n;
    }
    out.digits = std::to_string(n);
    return out;
}

// The fewest digits that read back as `value` (finite, above zero), the closest to it of those.
Decimal shortest_digits(float value) {
    const double x = value;
    char buf[64];
    Decimal found;
    for (int width = 1; width <= 9; ++width) {
        std::snprintf(buf, sizeof buf, "%.*e", width - 1, x);
        found = from_printf(buf);
        if (reads_back(found, value)) break;
        // Just above a power of two the float below is nearer, so the interval that reads back is
        // lopsided and the correctly rounded decimal can miss it while its neighbour is inside.
        const Decimal other = neighbour_across(found, x);
        if (reads_back(other, value)) {
            found = other;
            break;
        }
    }
    while (found.digits.size() > 1 && found.digits.back() == '0') found.digits.pop_back();
    return found;
}

std::string fixed_text(const Decimal& d, float magnitude) {
    const auto width = static_cast<int>(d.digits.size());
    if (d.exponent >= width - 1) {
        // A whole number: written out exactly, as printf("%.0f") does, not as its digits and zeros.
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(magnitude));
        return buf;
    }
    if (d.exponent >= 0) return d.digits.substr(0, d.exponent + 1) + "." + d.digits.substr(d.exponent + 1);
    return "0." + std::string(static_cast<size_t>(-d.exponent - 1), '0') + d.digits;
}

// inf, nan and zero, which have no digits to search; empty for the rest.
std::string special_text(float value) {
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isnan(value)) return sign + "nan";
    if (std::isinf(value)) return sign + "inf";
    if (value == 0) return sign + "0";
    return {};
}

bool equals_lower(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) return false;
    for (size_t i = 0; i < text.size(); ++i)
        if ((text[i] | 0x20) != word[i]) return false;
    return true;
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// The text is a number as from_chars reads one, to its last character.
bool is_number_text(std::string_view s) {
    if (!s.empty() && s[0] == '-') s.remove_prefix(1);
    if (equals_lower(s, "inf") || equals_lower(s, "infinity") || equals_lower(s, "nan")) return true;
    if (s.size() >= 5 && equals_lower(s.substr(0, 4), "nan(") && s.back() == ')') {
        for (char c : s.substr(4, s.size() - 5))
            if (!is_digit(c) && !((c | 0x20) >= 'a' && (c | 0x20) <= 'z') && c != '_') return false;
        return true;
    }
    size_t i = 0, digits = 0;
    for (; i < s.size() && is_digit(s[i]); ++i) ++digits;
    if (i < s.size() && s[i] == '.')
        for (++i; i < s.size() && is_digit(s[i]); ++i) ++digits;
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        const size_t start = i;
        for (; i < s.size() && is_digit(s[i]); ++i) {
        }
        if (i == start) return false;
    }
    return i == s.size();
}

template <typename T, typename Read>
bool parse_with(std::string_view text, T& out, Read read) {
    if (!is_number_text(text)) return false;
    const std::string copy(text);
    errno = 0;
    T v = read(copy.c_str());
    // Some C libraries drop the sign of "-nan"; from_chars keeps it.
    if (std::isnan(v) && text[0] == '-') v = std::copysign(v, T(-1));
    // Too large, or a non-zero text that comes out as zero; a tiny value that stays above zero is fine.
    if (errno == ERANGE && (std::isinf(v) || v == 0)) return false;
    out = v;
    return true;
}

}  // namespace

std::string format_shortest(float value) {
    if (std::string s = special_text(value); !s.empty()) return s;
    const Decimal d = shortest_digits(std::fabs(value));
    const std::string sign = value < 0 ? "-" : "";
    const std::string sci = scientific_text(d);
    const std::string fixed = fixed_text(d, std::fabs(value));
    return sign + (sci.size() < fixed.size() ? sci : fixed);
}

std::string format_shortest_fixed(float value) {
    if (std::string s = special_text(value); !s.empty()) return s;
    return (value < 0 ? "-" : "") + fixed_text(shortest_digits(std::fabs(value)), std::fabs(value));
}

bool parse_float(std::string_view text, float& out) {
    return parse_with(text, out, [](const char* s) { return std::strtof(s, nullptr); });
}

bool parse_double(std::string_view text, double& out) {
    return parse_with(text, out, [](const char* s) { return std::strtod(s, nullptr); });
}

}  // namespace engine
