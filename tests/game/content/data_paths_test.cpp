// Finding the shipped data/ and assets/ folders.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "game/content/data_paths.h"

namespace game {
namespace {

// Checks how file paths are built from one root. data_path joins a file name under data/, while
// asset_path takes an id without an extension, places it under assets/ and appends .svg.
// REDLINE_DATA_ROOT replaces the root for both.
TEST(ContentPaths, TheBuildFindsTheShippedFolders) {
    EXPECT_TRUE(std::filesystem::is_regular_file(data_path("cars.json"))) << content_root();
    EXPECT_TRUE(std::filesystem::is_regular_file(asset_path("ui/gem"))) << content_root();
    EXPECT_EQ(asset_path("ui/gem").filename(), "gem.svg");
}

TEST(ContentPaths, EnvironmentChoosesAnotherRoot) {
    const char* old = std::getenv("REDLINE_DATA_ROOT");
    // Copied into a string before setenv runs, since changing the environment may invalidate the
    // pointer from getenv.
    const std::string saved = old ? old : "";
    setenv("REDLINE_DATA_ROOT", "/opt/redline", 1);
    EXPECT_EQ(content_root(), std::filesystem::path("/opt/redline"));
    EXPECT_EQ(data_path("maps.json"), std::filesystem::path("/opt/redline/data/maps.json"));
    EXPECT_EQ(asset_path("cars/kestrel_wagon/body"),
              std::filesystem::path("/opt/redline/assets/cars/kestrel_wagon/body.svg"));
    // Only the pointer's nullness is tested here, so a variable that was unset becomes unset again
    // instead of empty.
    if (old)
        setenv("REDLINE_DATA_ROOT", saved.c_str(), 1);
    else
        unsetenv("REDLINE_DATA_ROOT");
}

}  // namespace
}  // namespace game
