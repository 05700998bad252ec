#include "engine/platform/paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {

bool holds_content(const std::filesystem::path& dir) {
    std::error_code ec;
    return std::filesystem::is_regular_file(dir / "data" / "cars.json", ec);
}

}  // namespace

std::string content_root() {
    // The environment first, then the source tree the build came from, then the nearest folder at or
    // above the working directory that holds the content, else the working directory.
    if (const char* env = std::getenv("REDLINE_DATA_ROOT"); env && *env) return env;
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

std::string asset_path(const std::string& relative) { return content_root() + "/assets/" + relative; }
std::string data_path(const std::string& relative) { return content_root() + "/data/" + relative; }

}  // namespace engine
