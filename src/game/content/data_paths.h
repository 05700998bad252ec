#pragma once
// Where the game's shipped content lives: the folder that holds data/ (JSON) and assets/ (SVG art).
// Not to be confused with the user's data folder (--data-dir), where progress is kept.
#include <filesystem>
#include <string_view>

namespace game {

/// The content root, chosen in this order: the environment variable REDLINE_DATA_ROOT; the install prefix
/// the program runs from (PREFIX/share/redline); the source tree the build came from (REDLINE_SOURCE_ROOT),
/// when it holds data/cars.json; the nearest folder at or above the working directory that holds
/// data/cars.json; else the working directory (Redline's identity, redline_identity.h).
std::filesystem::path content_root();

/// content_root()/data/FILE, e.g. data_path("cars.json").
std::filesystem::path data_path(std::string_view file);

/// The SVG file of an art id: content_root()/assets/ID.svg, e.g. asset_path("ui/gem").
std::filesystem::path asset_path(std::string_view art_id);

}  // namespace game
