/*
 * Checks coloured text in stages: parse_color_tags() splits marked-up text into coloured runs,
 * layout_text() breaks runs into lines and places them in a box, and a Text component carries its
 * text through to the painter. The first two are called directly on plain data, while the Text
 * test needs a UiWorld and reads back the recorded draw calls. Layout takes its measuring function
 * as an argument, so a fixed width per character gives exact positions.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_layout.h"
#include "ui_test_support.h"

using namespace engine;

namespace {

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kRed{1, 0, 0, 1};
// Written as byte / 255, the way two hex digits become a channel, because whole runs are compared
// for equality.
constexpr Color kGreen{0x3D / 255.f, 0xDC / 255.f, 0x84 / 255.f, 1};

TEST(UiColorTags, ParseIntoColouredRunsOrPlainText) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<TextRun> runs;
    };
    // Parsing is all or nothing: in these cases a nested, unclosed or malformed tag leaves the
    // entire string, tags included, as one run in the default colour. Neighbouring runs of one
    // colour are joined, so the empty tag gives "xy", and empty text gives no run at all.
    const std::vector<Case> cases = {
        {"plain", "SHIFT NOW", {{"SHIFT NOW", kWhite}}},
        {"empty", "", {}},
        {"one tag",
         "Prize <color=#FF0000>500$</color> won",
         {{"Prize ", kWhite}, {"500$", kRed}, {" won", kWhite}}},
        {"lower-case hex", "<color=#3ddc84>PERFECT</color>", {{"PERFECT", kGreen}}},
        {"two tags",
         "<color=#FF0000>a</color>-<color=#3DDC84>b</color>",
         {{"a", kRed}, {"-", kWhite}, {"b", kGreen}}},
        {"an empty tag", "x<color=#FF0000></color>y", {{"xy", kWhite}}},
        {"unclosed", "LV <color=#FF0000>3", {{"LV <color=#FF0000>3", kWhite}}},
        {"nested",
         "<color=#FF0000>a<color=#3DDC84>b</color>c</color>!",
         {{"<color=#FF0000>a<color=#3DDC84>b</color>c</color>!", kWhite}}},
        {"nested, never closed",
         "<color=#FF0000>a<color=#3DDC84>b",
         {{"<color=#FF0000>a<color=#3DDC84>b", kWhite}}},
        {"malformed hex", "<color=#FF00ZZ>x</color>", {{"<color=#FF00ZZ>x</color>", kWhite}}},
        {"short hex", "<color=#F00>x</color>", {{"<color=#F00>x</color>", kWhite}}},
        {"no hash", "<color=FF0000>x</color>", {{"<color=FF0000>x</color>", kWhite}}},
        {"a stray closing tag", "a</color>b", {{"a</color>b", kWhite}}},
        {"an opening tag without its >", "a<color=#FF0000", {{"a<color=#FF0000", kWhite}}},
    };
    for (const Case& c : cases) EXPECT_EQ(parse_color_tags(c.text, kWhite), c.runs) << c.what;
}

TEST(UiColorTags, AlphaDigitsAreRead) {
    const auto runs = parse_color_tags("<color=#FF000080>x</color>", kWhite);
    ASSERT_EQ(runs.size(), 1u);
    // Hex 80 is 128, so alpha is about 0.502; six-digit colours get an alpha of 1.
    EXPECT_NEAR(runs[0].color.a, 128 / 255.f, 1e-6);
}

TEST(UiText, KeepsTheTextAsSetAndDrawsTagsAsColours) {
    ui_test::UiWorld w;
    Text* t = w.rect(nullptr, "Prize", 0, 0, 800, 100)->add_component<Text>();
    t->text = "Prize <color=#FF0000>500$</color>";
    t->alignment = TextAnchor::MiddleLeft;
    EXPECT_EQ(t->text, "Prize <color=#FF0000>500$</color>");
    EXPECT_EQ(t->displayed_text(), "Prize 500$");

    ui_test::RecordingPainter painter;
    draw_ui(painter);
    const auto texts = painter.of_kind("text");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "Prize ");
    EXPECT_EQ(texts[0].color, kWhite);
    EXPECT_EQ(texts[1].text, "500$");
    EXPECT_EQ(texts[1].color, kRed);
    EXPECT_FLOAT_EQ(texts[1].rect.x, texts[0].rect.x + texts[0].rect.w);  // the runs follow on
}

// Every character 10 wide, lines 20 high.
Vec2 fixed_measure(const std::string& s) {
    // Counts bytes, so the layout tests keep to ASCII text.
    return {10.f * static_cast<float>(s.size()), 20.f};
}

TEST(UiTextLayout, EmptyTextLaysOutNothing) {
    for (const std::vector<TextRun>& runs : {std::vector<TextRun>{}, std::vector<TextRun>{{"", kWhite}}}) {
        // fixed_measure() gives even an empty string a height of 20, so the zero size below shows
        // that an empty run makes no line.
        const TextLayout l = layout_text(runs, {200, 100}, TextAnchor::MiddleCenter, true, fixed_measure);
        EXPECT_TRUE(l.runs.empty());
        EXPECT_EQ(l.lines, 0);
        EXPECT_EQ(l.size, (Vec2{0, 0}));
    }
}

TEST(UiTextLayout, AlignsLinesInTheBox) {
    struct Case {
        TextAnchor anchor;
        Vec2 first_line_at;
    };
    // "ab\ncdef": lines 20 and 40 wide, block 40 high, in a 100 × 100 box.
    for (const Case& c : std::vector<Case>{{TextAnchor::UpperLeft, {0, 0}},
                                           {TextAnchor::MiddleCenter, {40, 30}},
                                           {TextAnchor::LowerRight, {80, 60}}}) {
        const TextLayout l = layout_text({{"ab\ncdef", kWhite}}, {100, 100}, c.anchor, false, fixed_measure);
        ASSERT_EQ(l.runs.size(), 2u);
        // Each line is aligned by its own width, and the block as a whole by its height. Centred,
        // "ab" starts at x = (100 - 20) / 2 = 40 and y = (100 - 40) / 2 = 30.
        EXPECT_EQ(l.runs[0].position, c.first_line_at);
        EXPECT_EQ(l.runs[1].text, "cdef");
        EXPECT_EQ(l.size, (Vec2{40, 40}));
    }
}

TEST(UiTextLayout, WrapsAtSpacesKeepingColours) {
    // "one two " is 80 wide and fits in 90; adding "three" would make 130, so it moves to the
    // second line at y = 20. The space at the break stays with the first line.
    const TextLayout l = layout_text({{"one two ", kWhite}, {"three", kRed}}, {90, 100},
                                     TextAnchor::UpperLeft, true, fixed_measure);
    ASSERT_EQ(l.lines, 2);
    ASSERT_EQ(l.runs.size(), 2u);
    EXPECT_EQ(l.runs[0].text, "one two ");
    EXPECT_EQ(l.runs[1].text, "three");
    EXPECT_EQ(l.runs[1].position, (Vec2{0, 20}));
    EXPECT_EQ(l.runs[1].color, kRed);
}

}  // namespace
