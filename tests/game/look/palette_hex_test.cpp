// The palette's colours as a text colour tag spells them: what the car line's "<color=#FF3BAB>" shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/look/palette.h"

namespace {

using namespace game::palette;

TEST(PaletteHex, SpellsEachColourAsItsTagDoes) {
    struct Case {
        engine::Color color;
        std::string tag;
    };
    const std::vector<Case> cases = {
        {kAccent, "#FF3BAB"},
        {kCyan, "#27E0FF"},
        {kText, "#FFFFFF"},
        {kNight, "#0E1220"},
        {with_alpha(kMuted, 0.2f), "#A8B0C8"},          // the tag carries no opacity
        {engine::Color{-0.5f, 2, 0.5f, 1}, "#00FF80"},  // out of range clamps; a half rounds up
    };
    for (const Case& c : cases) EXPECT_EQ(hex(c.color), c.tag);
}

}  // namespace
