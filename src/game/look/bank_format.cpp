#include "game/look/bank_format.h"

#include <array>
#include <utility>

#include "engine/platform/application.h"

namespace game {
namespace {

constexpr std::string_view kComma = ",";
constexpr std::string_view kPeriod = ".";
constexpr std::string_view kNoBreakSpace = "\u00A0";
constexpr std::string_view kNarrowNoBreakSpace = "\u202F";

// Names must match exactly, including case. Languages that use the comma need no row, because a
// failed search ends in the comma.
constexpr std::array<std::pair<std::string_view, std::string_view>, 33> kSeparators = {{
    {"German", kPeriod},
    {"Spanish", kPeriod},
    {"Italian", kPeriod},
    {"Dutch", kPeriod},
    {"Portuguese", kPeriod},
    {"Danish", kPeriod},
    {"Greek", kPeriod},
    {"Turkish", kPeriod},
    {"Indonesian", kPeriod},
    {"Vietnamese", kPeriod},
    {"Romanian", kPeriod},
    {"Icelandic", kPeriod},
    {"Catalan", kPeriod},
    {"Basque", kPeriod},
    {"Faroese", kPeriod},
    {"Slovenian", kPeriod},
    {"SerboCroatian", kPeriod},
    {"Russian", kNoBreakSpace},
    {"Ukrainian", kNoBreakSpace},
    {"Belarusian", kNoBreakSpace},
    {"Bulgarian", kNoBreakSpace},
    {"Polish", kNoBreakSpace},
    {"Czech", kNoBreakSpace},
    {"Slovak", kNoBreakSpace},
    {"Swedish", kNoBreakSpace},
    {"Norwegian", kNoBreakSpace},
    {"Finnish", kNoBreakSpace},
    {"Hungarian", kNoBreakSpace},
    {"Estonian", kNoBreakSpace},
    {"Latvian", kNoBreakSpace},
    {"Lithuanian", kNoBreakSpace},
    {"Afrikaans", kNoBreakSpace},
    {"French", kNarrowNoBreakSpace},
}};

}  // namespace

std::string_view group_separator(std::string_view language) {
    for (const auto& [name, separator] : kSeparators)
        if (name == language) return separator;
    return kComma;
}

std::string group_thousands(int64_t value, std::string_view separator) {
    // Work on the magnitude as unsigned so the most negative value has one too.
    const bool negative = value < 0;
    // Unsigned subtraction wraps, so -1000 gives 1000 and the lowest int64_t gives 2^63, which a
    // signed negation could not hold.
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    const std::string digits = std::to_string(magnitude);
    std::string out;
    // The first group takes the one to three digits left over. "1234567" has seven digits, so lead
    // is 1 and the groups are 1, 234 and 567; six digits give a lead of 3, which avoids an empty
    // group and a leading separator.
    const size_t lead = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    out.append(digits, 0, lead);
    for (size_t i = lead; i < digits.size(); i += 3) {
        out.append(separator);
        out.append(digits, i, 3);
    }
    return negative ? "-" + out : out;
}

std::string cash_text(long long amount) {
    return group_thousands(amount, group_separator(engine::Application::system_language())) + "$";
}

}  // namespace game
