#pragma once
// RectMask: clips the drawing and the pointer of its children to its own rect (axis-aligned bounds),
// for scrolling rows.
#include "engine/core/component.h"

namespace engine {

class RectMask : public Component {};

}  // namespace engine
