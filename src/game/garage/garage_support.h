#pragma once
// Small helpers shared by the garage controller's sources.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/look/number_format.h"
#include "game/shell/store/progress_store.h"

namespace game::garage {

inline ProgressStore& store() {
    return ProgressStore::instance();
}

/// Shows or hides a scene object that may be missing.
inline void show(const engine::Ref<engine::GameObject>& obj, bool shown) {
    if (obj) obj->set_active(shown);
}

/// A float in its shortest form without an exponent (look/number_format.h).
using game::short_float;

/// The paint mix as a colour: hue in degrees 0..360, saturation and value 0..1.
engine::Color hsv_color(float h, float s, float v);

}  // namespace game::garage
