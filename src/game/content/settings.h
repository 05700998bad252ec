#pragma once
// Build settings from data/settings.json: the outside services' ids and keys, the progress store's key
// material and the font path. Each setting KEY can be overridden by the environment variable
// REDLINE_<KEY in upper case> (REDLINE_STORE_KEY, REDLINE_ADS_APP_KEY_ANDROID, ...). Secret values never
// reach the log.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/application.h"
#include "game/content/content_types.h"

namespace game {

class Settings {
  public:
    /// Looks up an environment variable by name; nullopt when unset.
    using EnvLookup = std::function<std::optional<std::string>(const std::string& name)>;
    /// The process environment.
    static std::optional<std::string> process_env(const std::string& name);
    /// "REDLINE_" + the key in upper case: env_name("store_key") is "REDLINE_STORE_KEY".
    static std::string env_name(std::string_view key);

    /// Reads the file, checks the known settings' formats, then applies the environment. A malformed file, a
    /// missing known setting or a badly formed value is an error (logged, naming the key but never the
    /// value); a badly formed override is logged and ignored.
    static LoadResult<Settings> load(const std::filesystem::path& file, const EnvLookup& env = process_env);
    static LoadResult<Settings> parse(std::string_view json_text, std::string_view source,
                                      const EnvLookup& env = process_env);

    /// The value of a setting; an unknown key logs its name (nothing else) and gives nullopt.
    std::optional<std::string> get(std::string_view key) const;
    std::string get_or(std::string_view key, std::string_view fallback) const;
    bool is_secret(std::string_view key) const;
    bool from_environment(std::string_view key) const;
    std::vector<std::string> keys() const;
    /// "KEY = value (file)" for plain settings, "KEY = <hidden, N characters> (environment)" for secret ones.
    std::string describe(std::string_view key) const;
    /// Writes describe() of every setting to the log.
    void log_summary() const;

    /// The push service's app id (a GUID).
    std::string push_app_id() const { return value("push_app_id"); }
    /// The install-attribution API key (32 upper-case letters and digits).
    std::string attribution_api_key() const { return value("attribution_api_key"); }
    /// The advert service's app key for a platform: iOS and Android have one, the others "".
    std::string ads_app_key(engine::PlatformCode platform) const;
    /// Key material of the progress store (64 hex digits: 32 bytes).
    std::string store_key() const { return value("store_key"); }
    /// The UI font file.
    std::string font_path() const { return value("font_path"); }

  private:
    struct Entry {
        std::string value;
        bool secret = false;
        bool from_env = false;
    };
    std::string value(std::string_view key) const;
    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace game
