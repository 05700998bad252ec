#include "game/content/data_paths.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace game {
namespace {

bool holds_content(const std::filesystem::path& dir) {
    std::error_code ec;
    return std::filesystem::is_regular_file(dir / "data" / "cars.json", ec);
}

}  // namespace

std::filesystem::path content_root() {
    if (const char* env = std::getenv("REDLINE_DATA_ROOT"); env && *env) return env;
#ifdef REDLINE_SOURCE_ROOT
    if (holds_content(REDLINE_SOURCE_ROOT)) return REDLINE_SOURCE_ROOT;
#endif
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::current_path(ec);
    if (ec) return ".";
    for (auto d = dir; !d.empty(); d = d.parent_path()) {
        if (holds_content(d)) return d;
        if (d == d.parent_path()) break;
    }
    return dir;
}

std::filesystem::path data_path(std::string_view file) {
    return content_root() / "data" / std::string(file);
}

std::filesystem::path asset_path(std::string_view art_id) {
    return content_root() / "assets" / (std::string(art_id) + ".svg");
}

}  // namespace game
