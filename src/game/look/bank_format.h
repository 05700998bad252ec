#pragma once
// The bank's money format "#,##0": a whole number with its thousands grouped by the device culture's
// group separator.
#include <cstdint>
#include <string>
#include <string_view>

namespace game {

/// The thousands separator of the culture of a device language as the game names languages
/// ("English", "Russian", ...; see shell/localization/device_language.h), following the common (CLDR) number
/// rules:
///   ","       English, Chinese, Japanese, Korean, Thai, Hebrew, Arabic (Latin digits), and any
///             language not listed (the invariant culture's separator);
///   "."       German, Spanish, Italian, Dutch, Portuguese, Danish, Greek, Turkish, Indonesian,
///             Vietnamese, Romanian, Icelandic, Catalan, Basque, Faroese, Slovenian, SerboCroatian;
///   U+00A0    (no-break space) Russian, Ukrainian, Belarusian, Bulgarian, Polish, Czech, Slovak,
///             Swedish, Norwegian, Finnish, Hungarian, Estonian, Latvian, Lithuanian, Afrikaans;
///   U+202F    (narrow no-break space) French.
/// The separators are UTF-8 strings.
std::string_view group_separator(std::string_view language);

/// `value` in whole digits grouped by threes with `separator`: 1234567 -> "1,234,567", -1000 -> "-1,000".
std::string group_thousands(int64_t value, std::string_view separator);

/// Money as every screen writes it: the amount grouped by the device culture's separator, then "$":
/// 1380 -> "1,380$" on an English device, "1 380$" (a no-break space) on a Russian one.
std::string cash_text(long long amount);

}  // namespace game
