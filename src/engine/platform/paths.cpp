#include "engine/platform/paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"

namespace engine {
namespace {

bool holds_content(const std::filesystem::path& dir) {
    std::error_code ec;
    return std::filesystem::is_regular_file(dir / "data" / "cars.json", ec);
}

// An installed game: PREFIX/bin/redline with its content in PREFIX/share/redline. Looked up once.
const std::string& installed_content() {
    static const std::string dir = [] {
        std::error_code ec;
        const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
        if (ec || exe.empty()) return std::string();
        const std::filesystem::path share = exe.parent_path().parent_path() / "share" / "redline";
        return holds_content(share) ? share.string() : std::string();
    }();
    return dir;
}

void log_once(const std::string& root) {
    static bool logged = false;
    if (logged) return;
    logged = true;
    log_line("content: ", root);
}

}  // namespace

std::string content_root() {
    // The environment first, then the install prefix the program runs from, then the source tree the
    // build came from, then the nearest folder at or above the working directory that holds the content,
    // else the working directory.
    if (const char* env = std::getenv("REDLINE_DATA_ROOT"); env && *env) return env;
    if (const std::string& installed = installed_content(); !installed.empty()) {
        log_once(installed);
        return installed;
    }
    if (holds_content(REDLINE_SOURCE_ROOT)) return REDLINE_SOURCE_ROOT;
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::current_path(ec);
    if (ec) return ".";
    for (auto d = dir; !d.empty(); d = d.parent_path()) {
        if (holds_content(d)) return d.string();
        if (d == d.parent_path()) break;
    }
    return dir.string();
}

std::string asset_path(const std::string& relative) {
    return content_root() + "/assets/" + relative;
}
std::string data_path(const std::string& relative) {
    return content_root() + "/data/" + relative;
}

}  // namespace engine
