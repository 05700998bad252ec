#pragma once
// Where the game's shipped data/ and assets/ folders are: $PREFIX_DATA_ROOT, else the install prefix the
// program runs from, else the source tree the build came from, else the nearest folder at or above the
// working directory that holds the game's content marker (all from the game's identity,
// core/game_identity.h).
#include <string>

namespace engine {

/// The folder holding data/ and assets/.
std::string content_root();
/// content_root() + "/assets/" + relative.
std::string asset_path(const std::string& relative);
/// content_root() + "/data/" + relative.
std::string data_path(const std::string& relative);

}  // namespace engine
