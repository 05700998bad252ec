#pragma once
// The build settings (service ids and keys, the store's key material, the font), read once from
// data/settings.json with REDLINE_<KEY> environment overrides.
#include "game/content/settings.h"

namespace game {

/// The loaded settings; an unreadable file gives empty settings (and one log line).
const Settings& build_settings();

}  // namespace game
