#pragma once
// The command line of redline.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/application.h"

namespace app {

struct Options {
    bool headless = false;
    bool help = false;
    std::optional<std::string> script;  ///< FILE, or "-" for standard input
    bool echo = false;                  ///< print each script command ("> LINE") before its result
    std::optional<std::string> data_dir;
    std::optional<engine::PlatformCode> platform;
    std::optional<std::string> language;
    std::optional<unsigned> seed;
    std::optional<std::string> clock;  ///< "dd/MM/yyyy HH:mm:ss"
    std::optional<std::string> ads;    ///< advert stand-in mode
    std::optional<std::string> scene;  ///< start in this scene once the persistent objects exist
    bool autopilot = false;
    std::optional<int> demo;
    std::optional<int> soak;  ///< races of the long headless run that checks the store between races
    std::optional<std::string> export_save;     ///< write every progress value to FILE, then exit
    std::optional<std::string> import_save;     ///< replace the progress with FILE's, then exit
    std::optional<std::pair<int, int>> window;  ///< --window WxH: the window's size in points
    bool fullscreen = false;
    std::optional<int> fps;  ///< --fps N: frames a second for the whole run (window and headless)
};

struct ParseResult {
    Options options;
    std::string error;  ///< non-empty when the command line is wrong
};

ParseResult parse_command_line(const std::vector<std::string>& args);
/// The --help text: every option on its own line.
std::string usage_text();

}  // namespace app
