#pragma once
// Small helpers shared by the race controller's sources.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/look/number_format.h"
#include "game/services/platform_traits.h"
#include "game/shell/store/progress_store.h"
#include "game/shell/store/saturating_grant.h"

namespace game::race_hud_support {

inline ProgressStore& store() {
    return ProgressStore::instance();
}

/// Shows or hides an object that may be missing from the scene.
inline void set_shown(const engine::Ref<engine::GameObject>& obj, bool shown) {
    if (obj && obj->active_self() != shown) obj->set_active(shown);
}

/// Adds to an int key without wrapping around (an edited save may hold anything).
using game::add_int;

/// Seconds with three decimals (look/number_format.h).
using game::three_decimals;

/// The desktop development hosts (0 and 7), where the dev keys work.
inline bool on_development_host() {
    return platform_traits().development_host;
}

}  // namespace game::race_hud_support
