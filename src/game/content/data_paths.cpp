/*
 * Joins file names and art ids onto the content root the engine supplies, without checking here
 * that the resulting file exists.
 */
#include "game/content/data_paths.h"

#include <string>

#include "engine/platform/paths.h"

namespace game {

std::filesystem::path content_root() {
    return engine::content_root();
}

std::filesystem::path data_path(std::string_view file) {
    return content_root() / "data" / std::string(file);
}

std::filesystem::path asset_path(std::string_view art_id) {
    return content_root() / "assets" / (std::string(art_id) + ".svg");
}

}  // namespace game
