#include "app/command_line.h"

#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <system_error>

#include "engine/core/clock.h"
#include "engine/platform/application.h"

namespace app {
namespace {
template <typename T>
bool parse_number(const std::string& s, T& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// Why a script path cannot be run, or empty when it names a readable file (or "-" for standard input).
// Pipes such as /dev/stdin or a shell's <(...) are files to read too.
std::string script_problem(const std::string& path) {
    if (path == "-") return "";
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (path.empty() || !std::filesystem::exists(status)) return "--script: no such file: \"" + path + "\"";
    if (std::filesystem::is_directory(status)) return "--script: " + path + " is a folder, not a script";
    if (::access(path.c_str(), R_OK) != 0) return "--script: cannot read " + path;
    return "";
}
}  // namespace

std::string usage_text() {
    return "usage: redline [options]\n"
           "  --headless              run without a window or sound device, on simulated time\n"
           "  --script FILE|-         run an automation script (one command a line; - reads stdin)\n"
           "  --echo                  print each script command (\"> LINE\") before its result\n"
           "  --data-dir DIR          keep progress and logs in DIR (default $XDG_DATA_HOME/redline)\n"
           "  --platform CODE|NAME    platform branch: 13 linux (the default: the Linux desktop game),\n"
           "                          0 dev (the development host), 1 mac, 2 windows, 7 windows-editor,\n"
           "                          8 ios, 11 android, 17 web\n"
           "  --language NAME         device language (English, Russian, ...)\n"
           "  --seed N                seed of the random source\n"
           "  --clock \"dd/MM/yyyy HH:mm:ss\"  set the device clock at start\n"
           "  --ads MODE              advert stand-in: ok, unavailable or fail\n"
           "  --scene NAME            start in the named scene (development and tests)\n"
           "  --autopilot             drive races by themselves\n"
           "  --demo N                play N races headless with the autopilot and report each\n"
           "  --soak N                play N races headless through garage, shop and rewards, checking the\n"
           "                          store between races\n"
           "  --window WxH            open the window at W x H points (remembered, as are its place and\n"
           "                          full screen)\n"
           "  --fullscreen            start in full screen (F11 switches)\n"
           "  --fps N                 N frames a second (10 to 240) in place of the settings' choice;\n"
           "                          headless, each frame is 1/N s (1/60 without it)\n"
           "  --export-save FILE      write every progress value to FILE (sealed, with a checksum) and exit\n"
           "  --import-save FILE      replace the progress with an exported FILE and exit; a damaged,\n"
           "                          foreign or newer file is refused and the progress kept\n"
           "  --help                  show this text\n"
           "\n"
           "controls (keyboard / game controller):\n"
           "  race    gas Space / A or right trigger (held); shift up Left Shift / right shoulder or X;\n"
           "          shift down Left Ctrl / left shoulder; nitrous N / B or left trigger (held)\n"
           "  menus   move the focus with the arrows / D-pad or left stick; press Enter / A; back Esc / B;\n"
           "          a focused slider moves with left and right\n"
           "  window  F11 full screen\n"
           "\n"
           "exit status: 0 success, 1 export or import refused, 2 wrong command line or no display,\n"
           "  3 a script command failed, 4 another copy of the game is open on the data folder (headless;\n"
           "  in a window the second copy plays without saving), 5 a headless run whose progress could\n"
           "  not be saved\n";
}

ParseResult parse_command_line(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless")
            o.headless = true;
        else if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--autopilot")
            o.autopilot = true;
        else if (a == "--fullscreen")
            o.fullscreen = true;
        else if (a == "--echo")
            o.echo = true;
        else if (a == "--script") {
            if (!value(v)) break;
            r.error = script_problem(v);
            if (!r.error.empty()) break;
            o.script = v;
        } else if (a == "--data-dir") {
            if (!value(v)) break;
            if (v.empty()) {
                r.error = "--data-dir needs a folder name";
                break;
            }
            o.data_dir = v;
        } else if (a == "--platform") {
            if (!value(v)) break;
            o.platform = engine::Application::parse_platform(v);
            if (!o.platform) {
                r.error = "unknown platform: " + v;
                break;
            }
        } else if (a == "--fps") {
            if (!value(v)) break;
            unsigned n = 0;
            if (!parse_number(v, n) || n < 10 || n > 240) {
                r.error = "--fps needs a whole number from 10 to 240";
                break;
            }
            o.fps = static_cast<int>(n);
        } else if (a == "--language") {
            if (!value(v)) break;
            o.language = v;
        } else if (a == "--seed") {
            if (!value(v)) break;
            unsigned s = 0;
            if (!parse_number(v, s)) {
                r.error = "--seed needs a whole number";
                break;
            }
            o.seed = s;
        } else if (a == "--clock") {
            if (!value(v)) break;
            if (!engine::parse_timestamp(v)) {
                r.error = "--clock needs \"dd/MM/yyyy HH:mm:ss\"";
                break;
            }
            o.clock = v;
        } else if (a == "--ads") {
            if (!value(v)) break;
            if (v != "ok" && v != "unavailable" && v != "fail") {
                r.error = "--ads takes ok, unavailable or fail";
                break;
            }
            o.ads = v;
        } else if (a == "--export-save" || a == "--import-save") {
            if (!value(v)) break;
            if (v.empty()) {
                r.error = a + " needs a file name";
                break;
            }
            (a == "--export-save" ? o.export_save : o.import_save) = v;
        } else if (a == "--window") {
            if (!value(v)) break;
            const size_t x = v.find('x');
            int w = 0, h = 0;
            if (x == std::string::npos || !parse_number(v.substr(0, x), w) ||
                !parse_number(v.substr(x + 1), h) || w < 320 || h < 240 || w > 8192 || h > 8192) {
                r.error = "--window needs WIDTHxHEIGHT between 320x240 and 8192x8192, such as 1280x720";
                break;
            }
            o.window = std::make_pair(w, h);
        } else if (a == "--scene") {
            if (!value(v)) break;
            o.scene = v;
        } else if (a == "--demo") {
            if (!value(v)) break;
            int n = 0;
            if (!parse_number(v, n) || n < 1) {
                r.error = "--demo needs a number of races";
                break;
            }
            o.demo = n;
        } else if (a == "--soak") {
            if (!value(v)) break;
            int n = 0;
            if (!parse_number(v, n) || n < 1) {
                r.error = "--soak needs a number of races";
                break;
            }
            o.soak = n;
        } else {
            r.error = "unknown option: " + a;
            break;
        }
    }
    if (r.error.empty() && o.export_save && o.import_save)
        r.error = "--export-save and --import-save cannot be given together";
    return r;
}

}  // namespace app
