/*
 * Decides whether a control may react to input: its own switches first, then the enabled
 * CanvasGroups from its own object up to the root.
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"

namespace engine {

bool Selectable::is_interactable() const {
    if (!interactable || !is_active_and_enabled()) return false;
    for (const GameObject* g = &game_object(); g; g = g->parent())
        for (auto* group : g->get_components<CanvasGroup>())
            if (group->enabled() && !group->interactable) return false;
    return true;
}

}  // namespace engine
