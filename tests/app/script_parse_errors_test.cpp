// Scripts the parser must refuse before anything runs, with the line that is wrong.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/script_runner.h"

namespace {

struct BadScript {
    std::string text;
    std::string message;
};

// In two cases a good line comes first, so the message must carry the counted line number and not
// just 1.
TEST(ScriptParseErrors, BadLinesAreRefusedNamingTheLine) {
    const std::vector<BadScript> cases = {
        {"run 1\n\"\"\n", "line 2: empty command name"},
        {"  \"\"   \"\" tap\n", "line 1: empty command name"},
        {"run 1\nget \"unclosed\n", "line 2: unclosed quote"},
    };
    for (const BadScript& bad : cases) {
        std::istringstream in(bad.text);
        try {
            // Coming back without an exception is the failure here. The whole message is compared,
            // line number included, and an exception of another type is not caught.
            app::parse_script(in);
            ADD_FAILURE() << "accepted: " << bad.text;
        } catch (const app::ScriptError& error) {
            EXPECT_EQ(error.what(), bad.message) << bad.text;
        }
    }
}

// Quotes group text but are not kept: the name is tap without them, and the argument follows as
// usual.
TEST(ScriptParseErrors, AQuotedNameWithTextIsStillACommand) {
    std::istringstream in("\"tap\" GoGarage\n");
    const std::vector<app::ScriptCommand> commands = app::parse_script(in);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].name, "tap");
    EXPECT_EQ(commands[0].args, std::vector<std::string>{"GoGarage"});
}

}  // namespace
