#pragma once
// The device language on Linux, read from the locale environment, named as the game names languages
// ("English", "Russian", ...), and the ICU culture of each such name for case mapping.
#include <functional>
#include <string>
#include <string_view>

namespace game {

/// The language a POSIX locale names: "ru_RU.UTF-8" and "ru" are "Russian", "en_US" "English", "de_DE"
/// "German"; "C" and "POSIX" are "English"; a language the game does not name is "Unknown"; an empty
/// locale gives "".
std::string language_from_locale(std::string_view locale);

/// Reads an environment variable; nullptr when it is not set.
using EnvironmentReader = std::function<const char*(const char*)>;

/// The device language from LANGUAGE (its first entry), LC_ALL, LC_MESSAGES and LANG, in that order: the
/// first that is set and not empty wins. "English" when none is.
std::string detect_device_language(const EnvironmentReader& getenv);
/// The same, from the process environment.
std::string detect_device_language();

/// The ICU locale id of a language name for its case rules ("Russian" → "ru", "Turkish" → "tr"); ""
/// (the root rules) for a name not in the list.
std::string culture_of_language(std::string_view language);

}  // namespace game
