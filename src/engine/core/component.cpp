/*
 * Forwards a component's lookups to its owner object and its routine calls to the engine, and
 * turns changes of the enabled flag into paired on_enable() and on_disable() calls.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return owner_->transform();
}
const std::string& Component::name() const {
    return owner_->name();
}

void Component::set_enabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Engine::note_structure_change();
    // Before awake() or under an inactive object only the flag changes; the structure change is
    // already noted, so the cached lists still get rebuilt.
    if (!owner_->active_in_hierarchy() || !awoken_) return;
    if (enabled && !enable_called_) {
        enable_called_ = true;
        on_enable();
    } else if (!enabled && enable_called_) {
        enable_called_ = false;
        on_disable();
    }
}

bool Component::is_active_and_enabled() const {
    return enabled_ && owner_ && owner_->active_in_hierarchy() && !owner_->destroy_pending();
}

RoutineHandle Component::start_routine(Routine routine) {
    return Engine::get().start_routine(this, std::move(routine));
}
void Component::stop_routine(RoutineHandle handle) {
    Engine::get().stop_routine(handle);
}
void Component::stop_all_routines() {
    Engine::get().stop_routines_of(this);
}

}  // namespace engine
