#include "app/command_line.h"

#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/core/clock.h"
#include "engine/platform/application.h"

namespace app {
namespace {
// Succeeds only when the whole string is one decimal number that fits T. Empty text, a leading
// space or plus sign, "12x" and values out of range all return false, without throwing. On failure
// out may already have changed, as "12x" leaves 12 in it, so callers use it only after true.
template <typename T>
bool parse_number(const std::string& s, T& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// Why a script path cannot be run, or empty when it names a readable file (or "-" for standard input).
// Pipes such as /dev/stdin or a shell's <(...) are files to read too.
std::string script_problem(const std::string& path) {
    // Decided before the disk is consulted, so a file really named "-" has to be given as "./-".
    if (path == "-") return "";
    std::error_code ec;
    // The error_code overload reports failure through the returned status instead of throwing, so
    // a missing path ends in the message below rather than an exception.
    const auto status = std::filesystem::status(path, ec);
    if (path.empty() || !std::filesystem::exists(status)) return "--script: no such file: \"" + path + "\"";
    if (std::filesystem::is_directory(status)) return "--script: " + path + " is a folder, not a script";
    // access() asks without opening the path, so a pipe loses none of its content to this check.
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

namespace {

// The switches: options that take no value.
bool set_switch(const std::string& a, Options& o) {
    struct Switch {
        const char* name;
        bool Options::*field;
    };
    static const Switch switches[] = {
        {"--headless", &Options::headless},
        {"--help", &Options::help},
        {"-h", &Options::help},
        {"--autopilot", &Options::autopilot},
        {"--fullscreen", &Options::fullscreen},
        {"--echo", &Options::echo},
    };
    for (const Switch& s : switches)
        if (a == s.name) {
            o.*s.field = true;
            return true;
        }
    return false;
}

bool takes_value(const std::string& a) {
    static const char* const names[] = {
        "--script", "--data-dir",    "--platform",    "--fps",    "--language", "--seed", "--clock",
        "--ads",    "--export-save", "--import-save", "--window", "--scene",    "--demo", "--soak"};
    for (const char* name : names)
        if (a == name) return true;
    return false;
}

// What the game starts with: the script, the data folder, the platform, language, seed, clock, adverts
// and first scene. Returns the error (empty when `v` is fine), or nothing when `a` is none of these.
std::optional<std::string> set_start_option(const std::string& a, const std::string& v, Options& o) {
    if (a == "--script") {
        if (std::string problem = script_problem(v); !problem.empty()) return problem;
        o.script = v;
    } else if (a == "--data-dir") {
        if (v.empty()) return "--data-dir needs a folder name";
        o.data_dir = v;
    } else if (a == "--platform") {
        o.platform = engine::Application::parse_platform(v);
        if (!o.platform) return "unknown platform: " + v;
    } else if (a == "--language") {
        o.language = v;
    } else if (a == "--seed") {
        unsigned s = 0;
        if (!parse_number(v, s)) return "--seed needs a whole number";
        o.seed = s;
    } else if (a == "--clock") {
        if (!engine::parse_timestamp(v)) return "--clock needs \"dd/MM/yyyy HH:mm:ss\"";
        o.clock = v;
    } else if (a == "--ads") {
        if (v != "ok" && v != "unavailable" && v != "fail") return "--ads takes ok, unavailable or fail";
        o.ads = v;
    } else if (a == "--scene") {
        o.scene = v;
    } else {
        return std::nullopt;
    }
    return "";
}

// How the run goes: its frame rate and window, or one job done and exit (a save exported or imported,
// demo or soak races). Returns the error (empty when `v` is fine), or nothing when `a` is none of these.
std::optional<std::string> set_run_option(const std::string& a, const std::string& v, Options& o) {
    if (a == "--fps") {
        unsigned n = 0;
        if (!parse_number(v, n) || n < 10 || n > 240) return "--fps needs a whole number from 10 to 240";
        o.fps = static_cast<int>(n);
    } else if (a == "--window") {
        const size_t x = v.find('x');
        int w = 0, h = 0;
        if (x == std::string::npos || !parse_number(v.substr(0, x), w) || !parse_number(v.substr(x + 1), h) ||
            w < 320 || h < 240 || w > 8192 || h > 8192)
            return "--window needs WIDTHxHEIGHT between 320x240 and 8192x8192, such as 1280x720";
        o.window = std::make_pair(w, h);
    } else if (a == "--export-save" || a == "--import-save") {
        if (v.empty()) return a + " needs a file name";
        (a == "--export-save" ? o.export_save : o.import_save) = v;
    } else if (a == "--demo" || a == "--soak") {
        int n = 0;
        if (!parse_number(v, n) || n < 1) return a + " needs a number of races";
        (a == "--demo" ? o.demo : o.soak) = n;
    } else {
        return std::nullopt;
    }
    return "";
}

}  // namespace

ParseResult parse_command_line(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    for (size_t i = 0; i < args.size() && r.error.empty(); ++i) {
        const std::string& a = args[i];
        if (set_switch(a, o)) continue;
        if (!takes_value(a)) {
            r.error = "unknown option: " + a;
        } else if (i + 1 >= args.size()) {
            r.error = a + " needs a value";
        } else {
            const std::string& v = args[++i];
            std::optional<std::string> error = set_start_option(a, v, o);
            if (!error) error = set_run_option(a, v, o);
            r.error = error.value_or("");
        }
    }
    if (r.error.empty() && o.export_save && o.import_save)
        r.error = "--export-save and --import-save cannot be given together";
    return r;
}

}  // namespace app
