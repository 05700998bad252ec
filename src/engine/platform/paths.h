#pragma once
// Where the shipped data/ and assets/ folders are: $REDLINE_DATA_ROOT, else the source tree the build
// came from, else the nearest folder at or above the working directory that holds data/cars.json.
#include <string>

namespace engine {

/// The folder holding data/ and assets/.
std::string content_root();
/// content_root() + "/assets/" + relative.
std::string asset_path(const std::string& relative);
/// content_root() + "/data/" + relative.
std::string data_path(const std::string& relative);

}  // namespace engine
