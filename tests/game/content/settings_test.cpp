// Build settings: shipped defaults, environment overrides and keeping secrets out of the log.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/log.h"
#include "game/content/data_paths.h"
#include "game/content/settings.h"
#include "support/platform_print.h"

namespace game {
namespace {

// Tests how Settings merges a JSON file with environment variables and what it writes to the log.
// The environment is passed in as a lookup function, so these tests use a map in place of the
// process environment. Most of them parse kValid with a few overrides, then read the values back
// or collect the log lines written since a remembered sequence number.
Settings::EnvLookup fake_env(std::map<std::string, std::string> vars) {
    // The lambda owns the map, so the lookup stays valid after this function returns.
    return [vars = std::move(vars)](const std::string& name) -> std::optional<std::string> {
        auto it = vars.find(name);
        // An absent variable gives nullopt rather than an empty string, so unset and set-but-empty
        // stay distinct.
        if (it == vars.end()) return std::nullopt;
        return it->second;
    };
}

// A complete file in which every setting is well formed. The malformed cases below cut and replace
// parts of this text by searching it, so they depend on its key order and two-space indentation.
const char* kValid = R"({
  "push_app_id": "4e8d1f60-72ab-4c9e-8b13-0fa6d2c57e94",
  "attribution_api_key": "HPRDUXNAL7GQ2KTVBMWEYCZF4SJOIXRA",
  "ads_app_key_ios": "7e1fa0d2",
  "ads_app_key_android": "a52b86ce",
  "store_key": "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff",
  "font_path": "/fonts/Bold.ttf"
})";

TEST(ShippedSettings, DefaultsAreTheServiceExamplesAndTheBoldFont) {
    engine::Log::set_echo(false);
    const auto s = Settings::load(data_path("settings.json"), fake_env({}));
    ASSERT_TRUE(s.ok()) << s.error;
    EXPECT_EQ(s->push_app_id(), "4e8d1f60-72ab-4c9e-8b13-0fa6d2c57e94");
    EXPECT_EQ(s->attribution_api_key(), "HPRDUXNAL7GQ2KTVBMWEYCZF4SJOIXRA");
    EXPECT_EQ(s->ads_app_key(engine::PlatformCode::IPhone), "7e1fa0d2");
    EXPECT_EQ(s->ads_app_key(engine::PlatformCode::Android), "a52b86ce");
    using enum engine::PlatformCode;
    for (engine::PlatformCode platform : {DesktopDevHost, MacPlayer, WindowsPlayer, WindowsDevHost, Web})
        EXPECT_EQ(s->ads_app_key(platform), "") << platform;
    EXPECT_EQ(s->store_key().size(), 64u);
    EXPECT_EQ(s->font_path(), "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
}

TEST(Settings, EnvironmentOverridesEachSetting) {
    engine::Log::set_echo(false);
    const auto s = Settings::parse(kValid, "settings.json",
                                   fake_env({{"REDLINE_ADS_APP_KEY_ANDROID", "0badf00d"},
                                             {"REDLINE_FONT_PATH", "/other/Font.ttf"},
                                             {"REDLINE_STORE_KEY", std::string(64, 'f')}}));
    ASSERT_TRUE(s.ok()) << s.error;
    EXPECT_EQ(s->ads_app_key(engine::PlatformCode::Android), "0badf00d");
    EXPECT_EQ(s->font_path(), "/other/Font.ttf");
    EXPECT_EQ(s->store_key(), std::string(64, 'f'));
    EXPECT_TRUE(s->from_environment("font_path"));
    EXPECT_FALSE(s->from_environment("push_app_id"));
    EXPECT_EQ(s->ads_app_key(engine::PlatformCode::IPhone), "7e1fa0d2");
    EXPECT_EQ(Settings::env_name("attribution_api_key"), "REDLINE_ATTRIBUTION_API_KEY");
}

TEST(Settings, BadlyFormedOverrideIsIgnoredAndNamedWithoutItsValue) {
    engine::Log::set_echo(false);
    // Read before parse, because the warning about the bad override is logged during parsing.
    const uint64_t before = engine::Log::sequence();
    const auto s =
        Settings::parse(kValid, "settings.json", fake_env({{"REDLINE_PUSH_APP_ID", "not-a-guid-SECRET"}}));
    ASSERT_TRUE(s.ok()) << s.error;
    // A rejected override leaves the file's value in force, and loading still succeeds.
    EXPECT_EQ(s->push_app_id(), "4e8d1f60-72ab-4c9e-8b13-0fa6d2c57e94");
    const auto lines = engine::Log::since(before, nullptr);
    // Exactly one line is expected, so a successful parse must log nothing besides the warning.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("REDLINE_PUSH_APP_ID ignored"), std::string::npos);
    EXPECT_EQ(lines[0].find("SECRET"), std::string::npos);
}

TEST(Settings, SecretValuesNeverReachTheLog) {
    engine::Log::set_echo(false);
    const std::string env_key = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
    const auto s =
        Settings::parse(kValid, "settings.json", fake_env({{"REDLINE_ATTRIBUTION_API_KEY", env_key}}));
    ASSERT_TRUE(s.ok()) << s.error;
    // Taken after parse, so the lines examined come only from the summary and the lookups below.
    const uint64_t before = engine::Log::sequence();
    s->log_summary();
    // Reads every known setting, since a lookup must not log the value it returns.
    for (const std::string& key : s->keys()) (void)s->get(key);
    (void)s->get("no_such_setting");
    const auto lines = engine::Log::since(before, nullptr);
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    // The beginnings of the values are enough to search for, and they also catch a value that was
    // logged cut short. The last one belongs to the override.
    for (const char* secret :
         {"4e8d1f60", "HPRDUXNAL7GQ", "7e1fa0d2", "a52b86ce", "00112233445566", "ABCDEFGHIJ"})
        EXPECT_EQ(all.find(secret), std::string::npos) << secret << " leaked:\n" << all;
    // A hidden setting still shows its length and its source; the override has 32 characters.
    EXPECT_NE(all.find("attribution_api_key = <hidden, 32 characters> (environment)"), std::string::npos)
        << all;
    EXPECT_NE(all.find("font_path = /fonts/Bold.ttf (file)"), std::string::npos) << all;
    EXPECT_NE(all.find("settings: no setting \"no_such_setting\""), std::string::npos) << all;
    EXPECT_EQ(s->get("font_path"), "/fonts/Bold.ttf");
    EXPECT_EQ(s->get_or("no_such_setting", "fallback"), "fallback");
}

TEST(Settings, MalformedFilesGiveAnErrorThatNamesTheKeyOnly) {
    engine::Log::set_echo(false);
    struct Case {
        std::string text;
        const char* message;
    };
    std::string bad_guid = kValid;
    // Swaps 13 characters for 13, so the length stays 36 and only the first dash is wrong. The
    // check must therefore look at the format as well as the length.
    bad_guid.replace(bad_guid.find("4e8d1f60-72ab"), 13, "4e8d1f60=72ab");
    std::string no_store = kValid;
    // Removes everything from the store_key line up to the font_path line. Another entry still
    // follows the cut, so the remaining text is valid JSON.
    no_store.erase(no_store.find("  \"store_key\""),
                   no_store.find("  \"font_path\"") - no_store.find("  \"store_key\""));
    const std::vector<Case> cases = {
        {"", "settings.json: "},
        {"{", "settings.json: "},
        {"[]", "must be an object of settings"},
        {R"({"font_path": 12})", "\"font_path\" must be a string"},
        {bad_guid, "\"push_app_id\" must be a GUID of 36 characters"},
        {no_store, "\"store_key\" is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto s = Settings::parse(c.text, "settings.json", fake_env({}));
        ASSERT_FALSE(s.ok());
        EXPECT_NE(s.error.find(c.message), std::string::npos) << s.error;
        // An error about a malformed value must name its key without quoting the value.
        EXPECT_EQ(s.error.find("4e8d1f60"), std::string::npos) << "a value leaked: " << s.error;
    }
    // A setting missing from the file may come from the environment alone.
    const auto from_env =
        Settings::parse(no_store, "settings.json", fake_env({{"REDLINE_STORE_KEY", std::string(64, 'a')}}));
    // The same text failed above as missing its store_key, so a setting counts as missing only
    // when neither the file nor the environment supplies it.
    ASSERT_TRUE(from_env.ok()) << from_env.error;
    EXPECT_EQ(from_env->store_key(), std::string(64, 'a'));
}

}  // namespace
}  // namespace game
