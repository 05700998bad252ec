// The platform codes: each name a player or a script may give, and the code a build runs as when none
// is given.
#include "engine/platform/application.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

TEST(Application, EveryPlatformNameAndCodeParsesAndOthersAreRefused) {
    struct Case {
        std::vector<std::string> names;
        int code;  // -1: refused
    };
    const std::vector<Case> cases = {
        {{"0", "dev", "desktop", "DEV"}, 0},  // the development host, only ever asked for by name
        {{"1", "mac", "osx"}, 1},
        {{"2", "windows", "Windows"}, 2},
        {{"7", "windows-editor", "windows-dev"}, 7},
        {{"8", "ios", "iphone"}, 8},
        {{"11", "android"}, 11},
        {{"13", "linux", "Linux"}, 13},
        {{"17", "web", "WEB"}, 17},
        {{"", "3", "amiga", "linux-dev", "13 "}, -1},
    };
    for (const Case& c : cases)
        for (const std::string& name : c.names) {
            const std::optional<engine::PlatformCode> parsed = engine::Application::parse_platform(name);
            EXPECT_EQ(parsed ? static_cast<int>(*parsed) : -1, c.code) << name;
        }
}

TEST(Application, WithoutAChoiceTheBuildRunsAsItsPlayersPlatform) {
#if defined(__EMSCRIPTEN__)
    EXPECT_EQ(engine::Application::native_platform(), engine::PlatformCode::Web);
#else
    EXPECT_EQ(engine::Application::native_platform(), engine::PlatformCode::LinuxPlayer);
    EXPECT_EQ(static_cast<int>(engine::Application::native_platform()), 13);
#endif
}

}  // namespace
