// The game's identity: a second game linked against the engine alone (tests/tiny_game) finds its own
// content and keeps its data, its log and its title under its own names, even run inside a Redline tree
// with Redline's variables set; with no identity handed in the engine refuses rather than guess.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/game_identity.h"
#include "support/temp_dir.h"

#ifdef TINY_GAME_BINARY
#include "support/run_redline.h"
#endif

namespace {

namespace fs = std::filesystem;

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void touch(const fs::path& path) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "x";
}

#ifdef TINY_GAME_BINARY

// Runs the tiny game in `cwd` with the variables given (every variable either game reads is cleared
// first, so only the case's own are set).
std::string run_tiny_game(const fs::path& cwd, const std::string& variables, const std::string& args = "") {
    const std::string cmd =
        "cd '" + cwd.string() +
        "' && env -u XDG_DATA_HOME -u REDLINE_DATA_ROOT -u REDLINE_FONT -u TINY_DATA_ROOT "
        "-u TINY_FONT " +
        variables + " " + TINY_GAME_BINARY + " " + args + " 2>&1";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return "cannot start the tiny game";
    char buf[512];
    while (fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
    return out;
}

TEST(GameIdentity, ASecondGameFindsItsOwnContentAndWritesOnlyIntoItsOwnDataFolder) {
    testing_support::TempDir dir("identity");
    const fs::path root = fs::canonical(dir.path());
    // The tiny game's content, and inside it a Redline tree (nearer to where the game runs), its marker
    // the one the engine once looked for.
    touch(root / "tiny/levels/first.level");
    touch(root / "tiny/redline/data/cars.json");
    touch(root / "own/levels/first.level");
    fs::create_directories(root / "tiny/redline/sub");
    const std::string redline_vars =
        "REDLINE_DATA_ROOT='" + (root / "tiny/redline").string() + "' REDLINE_FONT=/fonts/Redline.ttf ";
    const std::string kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    struct Case {
        const char* what;
        std::string variables;
        fs::path content, data;
        std::string font;
    };
    const std::vector<Case> cases = {
        {"Redline's variables set, run inside Redline's tree",
         redline_vars + "HOME='" + (root / "home").string() + "' XDG_DATA_HOME='" + (root / "xdg").string() +
             "'",
         root / "tiny", root / "xdg/tiny-game", kDefaultFont},
        {"its own variables",
         redline_vars + "HOME='" + (root / "home").string() + "' TINY_DATA_ROOT='" + (root / "own").string() +
             "' TINY_FONT=/fonts/Tiny.ttf",
         root / "own", root / "home/.local/share/tiny-game", "/fonts/Tiny.ttf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string out = run_tiny_game(root / "tiny/redline/sub", c.variables);
        EXPECT_EQ(out, "content " + c.content.string() + "\ndata " + c.data.string() +
                           "\ntitle Tiny Game\nfont " + c.font + "\n");
        EXPECT_NE(read_file(c.data / "tiny.log").find("tiny game started"), std::string::npos);
        EXPECT_FALSE(fs::exists(c.data / "redline.log"));
        EXPECT_FALSE(fs::exists(c.data.parent_path() / "redline")) << "Redline's data folder made";
    }
    // Redline's tree is left as it was: only its marker, no log, no data.
    std::vector<std::string> in_redline_tree;
    for (const auto& entry : fs::recursive_directory_iterator(root / "tiny/redline"))
        in_redline_tree.push_back(fs::relative(entry.path(), root / "tiny/redline").string());
    std::sort(in_redline_tree.begin(), in_redline_tree.end());
    EXPECT_EQ(in_redline_tree, (std::vector<std::string>{"data", "data/cars.json", "sub"}));
}

TEST(GameIdentity, AGameThatHandsInNoIdentityIsRefusedAndWritesNothing) {
    testing_support::TempDir dir("no-identity");
    const fs::path root = fs::canonical(dir.path());
    touch(root / "data/cars.json");
    const std::string out =
        run_tiny_game(root,
                      "HOME='" + (root / "home").string() + "' XDG_DATA_HOME='" + (root / "xdg").string() +
                          "' REDLINE_DATA_ROOT='" + root.string() + "'",
                      "--no-identity");
    EXPECT_EQ(out, "refused: no game identity: the game calls engine::set_game_identity at start\n");
    EXPECT_FALSE(fs::exists(root / "xdg"));
    EXPECT_FALSE(fs::exists(root / "home"));
}

#endif  // TINY_GAME_BINARY

// Names that would reach outside the game's folders, or be no name at all, are refused when handed in;
// the identity in force stays.
TEST(GameIdentity, AnIdentityWithAnEmptyOrPathLikeNameIsRefused) {
    ASSERT_TRUE(engine::has_game_identity());
    // A copy, not a reference: the test hands in other identities and puts this one back at the end.
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization)
    const engine::GameIdentity before = engine::game_identity();
    const engine::GameIdentity good{.content_marker = "levels/first.level",
                                    .data_folder = "tiny-game",
                                    .title = "Tiny Game",
                                    .log_name = "tiny",
                                    .env_prefix = "TINY",
                                    .source_root = ""};
    struct Case {
        const char* what;
        void (*spoil)(engine::GameIdentity&);
    };
    const Case cases[] = {
        {"no content marker", [](engine::GameIdentity& g) { g.content_marker.clear(); }},
        {"no data folder", [](engine::GameIdentity& g) { g.data_folder.clear(); }},
        {"a data folder with a slash", [](engine::GameIdentity& g) { g.data_folder = "../redline"; }},
        {"the data folder ..", [](engine::GameIdentity& g) { g.data_folder = ".."; }},
        {"no title", [](engine::GameIdentity& g) { g.title.clear(); }},
        {"a log name with a slash", [](engine::GameIdentity& g) { g.log_name = "logs/tiny"; }},
        {"no prefix", [](engine::GameIdentity& g) { g.env_prefix.clear(); }},
    };
    for (const Case& c : cases) {
        engine::GameIdentity spoilt = good;
        c.spoil(spoilt);
        EXPECT_THROW(engine::set_game_identity(spoilt), std::invalid_argument) << c.what;
        EXPECT_EQ(engine::game_identity().data_folder, before.data_folder) << c.what;
    }
}

}  // namespace
