// A file's whole path fitted to a message box: as it is when it fits, broken after a '/' when it runs
// wider, its middle given as "..." when it needs more lines than the box has, never cut inside a
// character; and with the real font, the lines of a long path fit the settings message's width.
#include "game/look/path_text.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/render/font_cache.h"

namespace {

// Ten units a character (a UTF-8 character counts once).
engine::Vec2 tens(const std::string& s) {
    float n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return {10 * n, 10};
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

TEST(PathText, APathIsShownWholeWhereItFitsAndShortenedInTheMiddleWhereItDoesNot) {
    struct Case {
        const char* what;
        std::string path;
        float width;
        int max_lines;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"fits one line", "/home/ann/redline/a.rlsave", 300, 2, "/home/ann/redline/a.rlsave"},
        {"broken after a slash", "/home/ann/.local/share/redline/exports/a.rlsave", 250, 2,
         "/home/ann/.local/share/\nredline/exports/a.rlsave"},
        {"four lines where four are allowed", "/home/ann/.local/share/redline/exports/a.rlsave", 160, 4,
         "/home/ann/\n.local/share/\nredline/exports/\na.rlsave"},
        {"the middle left out, the folder and name kept", "/home/ann/.local/share/redline/exports/a.rlsave",
         160, 2, "/home/ann/.lo...\nexports/a.rlsave"},
        {"a name longer than a line runs on", "/d/redline-save-20260601-120000.rlsave", 200, 3,
         "/d/redline-save-2026\n0601-120000.rlsave"},
        {"a name longer than the last line keeps its end", "/d/e/f/g/redline-save-20260601-120000.rlsave",
         200, 2, "/d/e/f/g/redline-...\n260601-120000.rlsave"},
        {"one line: start, dots, end", "/home/ann/.local/share/redline/exports/a.rlsave", 200, 1,
         "/home/a...s/a.rlsave"},
        {"whole characters only", "/дом/аня/сохранения/игра/экспорт/файл.rlsave", 130, 2,
         "/дом/аня/с...\nфайл.rlsave"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string shown = game::fitted_path(c.path, c.width, c.max_lines, tens);
        EXPECT_EQ(shown, c.shown);
        const std::vector<std::string> ls = lines(shown);
        EXPECT_LE(static_cast<int>(ls.size()), c.max_lines);
        for (const std::string& l : ls) EXPECT_LE(tens(l).x, c.width) << l;
    }
}

TEST(PathText, ALongDataFolderFitsTheSettingsMessageInTheGamesFont) {
    engine::FontCache fonts(nullptr);
    const engine::FontStyle small{.path = "", .size_px = 26, .bold = true};
    const auto measure = [&](const std::string& s) { return fonts.measure(s, small); };
    const std::string path =
        "/home/a-player-with-a-long-name/Documents/Games/Racing/Redline saves kept here/data/exports/"
        "redline-save-20260601-120000.rlsave";
    const std::vector<std::string> ls = lines(game::fitted_path(path, 665, 2, measure));
    ASSERT_EQ(ls.size(), 2u);
    for (const std::string& l : ls) EXPECT_LE(measure(l).x, 665) << l;
    EXPECT_EQ(ls[0].rfind("/home/a-player", 0), 0u) << ls[0];
    EXPECT_EQ(ls[0].substr(ls[0].size() - 3), "...");
    EXPECT_EQ(ls[1], "redline-save-20260601-120000.rlsave");
}

}  // namespace
