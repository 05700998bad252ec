#include "game/content/settings.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/core/log.h"
#include "game/content/json_read.h"

namespace game {
namespace {

bool all_of(std::string_view s, int (*pred)(int)) {
    // The cast to unsigned char is required: the C character tests are undefined for negative char
    // values. An empty string passes, so callers check the length themselves.
    return std::all_of(s.begin(), s.end(),
                       [pred](char c) { return pred(static_cast<unsigned char>(c)) != 0; });
}

bool hex_digits(std::string_view s, size_t n) {
    return s.size() == n && all_of(s, isxdigit);
}

bool guid(std::string_view s) {
    if (s.size() != 36) return false;
    for (size_t i = 0; i < s.size(); ++i) {
        // The four dashes split the 32 hexadecimal digits into groups of 8, 4, 4, 4 and 12.
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? s[i] != '-' : !std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
    }
    return true;
}

bool upper_alnum_32(std::string_view s) {
    return s.size() == 32 && std::all_of(s.begin(), s.end(), [](char c) {
               return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
           });
}

// One required setting. `valid` must reject the empty string, because parse uses an empty value to
// mark a known setting that the file did not supply.
struct Known {
    std::string_view key;
    bool secret;
    bool (*valid)(std::string_view);
    std::string_view format;
};

// Adding a row makes that setting mandatory, in the file or in the environment. `format` completes
// the phrase "must be ..." in messages.
const Known kKnown[] = {
    {"push_app_id", true, guid, "a GUID of 36 characters"},
    {"attribution_api_key", true, upper_alnum_32, "32 upper-case letters and digits"},
    {"ads_app_key_ios", true, [](std::string_view s) { return hex_digits(s, 8); }, "8 hexadecimal digits"},
    {"ads_app_key_android", true, [](std::string_view s) { return hex_digits(s, 8); },
     "8 hexadecimal digits"},
    {"store_key", true, [](std::string_view s) { return hex_digits(s, 64); }, "64 hexadecimal digits"},
    {"font_path", false, [](std::string_view s) { return !s.empty(); }, "a file path"},
};

const Known* known(std::string_view key) {
    for (const Known& k : kKnown)
        if (k.key == key) return &k;
    return nullptr;
}

/// Settings the game does not know are treated as secret when their name says key, id or secret.
bool looks_secret(std::string_view key) {
    // Leans towards hiding: a name such as "keyboard_layout" counts as secret because it contains
    // "key". The match is case-sensitive.
    return key.find("key") != std::string_view::npos || key.ends_with("_id") ||
           key.find("secret") != std::string_view::npos;
}

LoadResult<Settings> fail(std::string message) {
    engine::Log::write("content: " + message);
    return LoadResult<Settings>::failure(std::move(message));
}

}  // namespace

std::optional<std::string> Settings::process_env(const std::string& name) {
    // A variable that is set but empty comes back as an empty string, not nullopt, so it counts as
    // an override. The copy matters because later environment changes may overwrite getenv's
    // storage.
    const char* v = std::getenv(name.c_str());
    if (!v) return std::nullopt;
    return std::string(v);
}

std::string Settings::env_name(std::string_view key) {
    std::string out = "REDLINE_";
    for (char c : key) out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

LoadResult<Settings> Settings::load(const std::filesystem::path& file, const EnvLookup& env) {
    std::string error;
    const auto text = json_read::read_file(file, error);
    if (!text) return fail(error);
    return parse(*text, file.string(), env);
}

LoadResult<Settings> Settings::parse(std::string_view json_text, std::string_view source,
                                     const EnvLookup& env) {
    const std::string src(source);
    std::string error;
    const auto doc = json_read::parse(json_text, error);
    if (!doc) return fail(src + ": " + error);
    if (!doc->is_object()) return fail(src + ": must be an object of settings");

    Settings s;
    for (const auto& [key, v] : doc->items()) {
        if (!v.is_string()) return fail(src + ": \"" + key + "\" must be a string, not " + v.type_name());
        const Known* k = known(key);
        const std::string value = v.get<std::string>();
        if (k && !k->valid(value)) return fail(src + ": \"" + key + "\" must be " + std::string(k->format));
        // Unknown settings are kept without a format check, with their secrecy judged by name.
        s.entries_[key] = {value, k ? k->secret : looks_secret(key), false};
    }
    for (const Known& k : kKnown) {
        const std::string key(k.key);
        // An empty EnvLookup means no overrides; calling it without this test would throw.
        const auto override_value = env ? env(env_name(key)) : std::nullopt;
        if (!s.entries_.contains(key) && !override_value) return fail(src + ": \"" + key + "\" is missing");
        // An empty placeholder lets the last pass, which walks only existing entries, reach a
        // setting given by the environment alone.
        if (!s.entries_.contains(key)) s.entries_[key] = {"", k.secret, false};
    }
    for (auto& [key, entry] : s.entries_) {
        const auto override_value = env ? env(env_name(key)) : std::nullopt;
        if (!override_value) continue;
        const Known* k = known(key);
        if (k && !k->valid(*override_value)) {
            engine::Log::write("settings: " + env_name(key) + " ignored: it must be " +
                               std::string(k->format));
            // A bad override is harmless when the file gave a value, but here the entry is still
            // the placeholder, so nothing usable remains and loading fails.
            if (entry.value.empty()) return fail(src + ": \"" + key + "\" is missing");
            continue;
        }
        entry.value = *override_value;
        entry.from_env = true;
    }
    return LoadResult<Settings>::success(std::move(s));
}

std::optional<std::string> Settings::get(std::string_view key) const {
    // The map's transparent comparator (std::less<>) lets find take the string_view without
    // building a string.
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        engine::Log::write("settings: no setting \"" + std::string(key) + "\"");
        return std::nullopt;
    }
    return it->second.value;
}

std::string Settings::get_or(std::string_view key, std::string_view fallback) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? std::string(fallback) : it->second.value;
}

bool Settings::is_secret(std::string_view key) const {
    auto it = entries_.find(key);
    // A key that is not loaded is still judged by its name, so callers can ask before printing it.
    return it == entries_.end() ? looks_secret(key) : it->second.secret;
}

bool Settings::from_environment(std::string_view key) const {
    auto it = entries_.find(key);
    return it != entries_.end() && it->second.from_env;
}

std::vector<std::string> Settings::keys() const {
    std::vector<std::string> out;
    for (const auto& [key, entry] : entries_) out.push_back(key);
    return out;
}

std::string Settings::describe(std::string_view key) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return std::string(key) + " unset";
    const Entry& e = it->second;
    const std::string shown =
        e.secret ? "<hidden, " + std::to_string(e.value.size()) + " characters>" : e.value;
    return std::string(key) + " = " + shown + (e.from_env ? " (environment)" : " (file)");
}

void Settings::log_summary() const {
    for (const auto& [key, entry] : entries_) engine::Log::write("settings: " + describe(key));
}

std::string Settings::ads_app_key(engine::PlatformCode platform) const {
    if (platform == engine::PlatformCode::IPhone) return value("ads_app_key_ios");
    if (platform == engine::PlatformCode::Android) return value("ads_app_key_android");
    return "";
}

std::string Settings::value(std::string_view key) const {
    // Unlike get, a missing key gives an empty string and logs nothing.
    auto it = entries_.find(key);
    return it == entries_.end() ? std::string() : it->second.value;
}

}  // namespace game
