#include "engine/platform/paths.h"

#include <cstdlib>

namespace engine {

std::string content_root() {
    if (const char* env = std::getenv("REDLINE_DATA_ROOT"); env && *env) return env;
    return REDLINE_SOURCE_ROOT;
}

std::string asset_path(const std::string& relative) { return content_root() + "/assets/" + relative; }
std::string data_path(const std::string& relative) { return content_root() + "/data/" + relative; }

}  // namespace engine
