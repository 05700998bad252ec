// The platform table: every code a player can choose has a row of its own, so no platform silently
// runs with another one's branches.
#include "game/services/platform_traits.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/platform_print.h"

namespace {

TEST(PlatformTraits, EveryCodeThatCanBeChosenHasItsOwnRow) {
    std::set<int> seen;
    for (const char* name : {"dev", "mac", "windows", "windows-editor", "ios", "android", "linux", "web"}) {
        SCOPED_TRACE(name);
        const std::optional<engine::PlatformCode> code = engine::Application::parse_platform(name);
        ASSERT_TRUE(code.has_value());
        EXPECT_EQ(game::platform_traits(*code).code, *code);
        seen.insert(static_cast<int>(*code));
    }
    EXPECT_EQ(seen.size(), game::platform_rows::kAll.size()) << "one row per code, none twice";
}

}  // namespace
