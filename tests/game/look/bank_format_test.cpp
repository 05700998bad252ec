// Money as every screen writes it: the amount grouped by the device culture's separator, then "$".
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/application.h"
#include "game/look/bank_format.h"

namespace {

TEST(CashText, GroupsTheThousandsByTheDeviceCultureThenTheDollar) {
    struct Case {
        const char* language;
        long long amount;
        const char* shown;
    };
    const std::string before = engine::Application::system_language();
    for (const Case& c : {Case{"English", 0, "0$"}, Case{"English", 999, "999$"},
                          Case{"English", 1701, "1,701$"}, Case{"English", 28000, "28,000$"},
                          Case{"English", -1380, "-1,380$"}, Case{"German", 28000, "28.000$"},
                          Case{"Russian", 1701, "1\u00A0701$"}, Case{"Klingon", 1234567, "1,234,567$"}}) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.amount));
        engine::Application::set_system_language(c.language);
        EXPECT_EQ(game::cash_text(c.amount), c.shown);
    }
    engine::Application::set_system_language(before);
}

}  // namespace
