#pragma once
// CanvasGroup: settings for a whole subtree. Alpha multiplies the children's drawing; interactable
// false makes every control below it ignore the pointer (and draw at the disabled opacity) while it
// still catches the pointer; blocks_raycasts false lets the pointer pass through the subtree.
#include "engine/core/component.h"

namespace engine {

class CanvasGroup : public Component {
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocks_raycasts = true;
};

}  // namespace engine
