/*
 * Loads settings.json on the first call and returns the same constant object afterwards, so later
 * edits to the file need a restart.
 */
#include "game/shell/boot/build_settings.h"

#include "game/content/data_paths.h"

namespace game {

const Settings& build_settings() {
    static const Settings settings = [] {
        auto loaded = Settings::load(data_path("settings.json"));
        if (loaded) return *loaded;
        auto empty = Settings::parse("{}", "defaults");
        return empty ? *empty : Settings{};
    }();
    return settings;
}

}  // namespace game
