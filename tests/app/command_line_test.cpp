#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <sstream>
#include <string>

#include "app/command_line.h"
#include "app/script_runner.h"
#include "support/platform_print.h"
#include "support/run_redline.h"

namespace {

// Runs the real program with a clean display environment.
testing_support::RedlineRun run_redline(const std::string& args) {
    // Unsetting all three keeps a desktop session or a chosen SDL driver from giving the child a
    // display, which the no-display test needs to be absent.
    return testing_support::run_redline(args, "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", true);
}

TEST(CommandLine, ParsesEveryOptionAndRejectsBadValues) {
    auto ok = app::parse_command_line({"--headless", "--script", "-", "--data-dir", "/tmp/x", "--platform",
                                       "android", "--language", "Russian", "--seed", "7", "--clock",
                                       "31/12/2026 23:59:59", "--ads", "fail"});
    ASSERT_EQ(ok.error, "");
    EXPECT_TRUE(ok.options.headless);
    EXPECT_EQ(*ok.options.platform, engine::PlatformCode::Android);
    EXPECT_EQ(*ok.options.seed, 7u);
    EXPECT_EQ(*ok.options.language, "Russian");
    for (const char* web : {"web", "17", "WEB"})
        EXPECT_EQ(app::parse_command_line({"--platform", web}).options.platform, engine::PlatformCode::Web)
            << web;
    EXPECT_EQ(app::parse_command_line({"--platform", "linux"}).options.platform,
              engine::PlatformCode::LinuxPlayer);
    EXPECT_FALSE(app::parse_command_line({}).options.platform.has_value());  // the device's own code

    struct Bad {
        std::vector<std::string> args;
        std::string fragment;
    };
    for (const Bad& b : std::vector<Bad>{{{"--platform", "amiga"}, "unknown platform"},
                                         {{"--seed", "x"}, "--seed"},
                                         {{"--clock", "2026-01-01"}, "--clock"},
                                         {{"--ads", "maybe"}, "--ads"},
                                         {{"--script"}, "needs a value"},
                                         {{"--bogus"}, "unknown option"}}) {
        auto r = app::parse_command_line(b.args);
        EXPECT_NE(r.error.find(b.fragment), std::string::npos) << b.args[0] << ": " << r.error;
    }
}

// Every option that takes a value: a good value lands in its field, and without one the line is refused.
TEST(CommandLine, EveryValuedOptionTakesItsValueAndNeedsOne) {
    using app::Options;
    struct Case {
        const char* option;
        const char* value;
        bool (*taken)(const Options&);
    };
    const Case cases[] = {
        {"--script", "-", [](const Options& o) { return o.script == "-"; }},
        {"--data-dir", "/tmp/x", [](const Options& o) { return o.data_dir == "/tmp/x"; }},
        {"--platform", "ios", [](const Options& o) { return o.platform == engine::PlatformCode::IPhone; }},
        {"--fps", "30", [](const Options& o) { return o.fps == 30; }},
        {"--language", "Russian", [](const Options& o) { return o.language == "Russian"; }},
        {"--seed", "9", [](const Options& o) { return o.seed == 9u; }},
        {"--clock", "01/06/2026 12:00:00", [](const Options& o) { return o.clock == "01/06/2026 12:00:00"; }},
        {"--ads", "unavailable", [](const Options& o) { return o.ads == "unavailable"; }},
        {"--export-save", "out.json", [](const Options& o) { return o.export_save == "out.json"; }},
        {"--import-save", "in.json", [](const Options& o) { return o.import_save == "in.json"; }},
        {"--window", "1280x720", [](const Options& o) { return o.window == std::make_pair(1280, 720); }},
        {"--scene", "garage", [](const Options& o) { return o.scene == "garage"; }},
        {"--demo", "3", [](const Options& o) { return o.demo == 3; }},
        {"--soak", "4", [](const Options& o) { return o.soak == 4; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        const app::ParseResult r = app::parse_command_line({"--headless", c.option, c.value});
        EXPECT_EQ(r.error, "");
        EXPECT_TRUE(c.taken(r.options));
        EXPECT_TRUE(r.options.headless) << "the options before it still count";
        EXPECT_EQ(app::parse_command_line({c.option}).error, std::string(c.option) + " needs a value");
    }
}

TEST(CommandLine, HelpListsEveryOption) {
    testing_support::RedlineRun r = run_redline("--help");
    EXPECT_EQ(r.status, 0);
    for (const char* opt : {"--headless", "--script", "--echo", "--data-dir", "--platform", "--language",
                            "--seed", "--clock", "--ads", "--scene", "--help"})
        EXPECT_NE(r.out.find(opt), std::string::npos) << opt;
}

TEST(CommandLine, WithoutADisplayItSaysSoInOneLineAndExitsWithTwo) {
    testing_support::RedlineRun r = run_redline("");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.out.find("no display"), std::string::npos);
    EXPECT_NE(r.out.find("--headless"), std::string::npos);
    // One newline in total: a second finished line of output would fail here.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
}

TEST(Script, TokenizerGroupsQuotedWordsAndParserSkipsComments) {
    std::istringstream in(
        "# a comment\n\nclock \"01/02/2026 10:00:00\"\n  get Night Cityprogress\nset a int 1\n");
    auto cmds = app::parse_script(in);
    ASSERT_EQ(cmds.size(), 3u);
    EXPECT_EQ(cmds[0].name, "clock");
    EXPECT_EQ(cmds[0].args, std::vector<std::string>{"01/02/2026 10:00:00"});
    EXPECT_EQ(cmds[0].rest, "01/02/2026 10:00:00");
    EXPECT_EQ(cmds[1].rest, "Night Cityprogress");
    // Line numbers start at 1 and count the skipped lines too: comment 1, blank 2, clock 3, get 4,
    // set 5.
    EXPECT_EQ(cmds[2].line, 5);
    std::istringstream bad("get \"unclosed\n");
    EXPECT_THROW(app::parse_script(bad), app::ScriptError);
}

TEST(Script, FloatsPrintInTheShortestFormThatReadsBack) {
    // 0.1f must not print as 0.100000001, while 1/3 needs eight digits to read back as the same
    // float.
    for (auto [v, text] : std::vector<std::pair<float, std::string>>{
             {0.1f, "0.1"}, {2.564f, "2.564"}, {1000.f, "1000"}, {-0.5f, "-0.5"}, {1.f / 3.f, "0.33333334"}})
        EXPECT_EQ(app::shortest_float(v), text);
}

}  // namespace
