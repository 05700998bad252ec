#include "app/race_loop.h"

#include "engine/core/engine.h"
#include "engine/platform/application.h"
#include "game/car/car.h"
#include "game/maps/map_level_manager.h"
#include "game/shell/store/progress_store.h"

namespace app {
namespace {

int progress_of(const game::MapLevelManager& page) {
    // With nothing saved, the map with index 0 starts open at level 1; the others read 0, which
    // choose_level takes as closed.
    const int fallback = page.mapIndex == 0 ? 1 : 0;
    return game::ProgressStore::instance().GetInt(page.mapName + "progress", fallback);
}

}  // namespace

bool run_until(engine::Engine& e, double limit, const std::function<bool()>& done) {
    const double start = e.time().unscaled_time;
    while (!done()) {
        if (e.time().unscaled_time - start > limit || engine::Application::quit_requested()) return false;
        e.frame(engine::Application::headless_frame_seconds());
    }
    return true;
}

bool in_scene(engine::Engine& e, const char* name) {
    engine::Scene* s = e.scenes().active_scene();
    return s && s->name() == name && s->started();
}

game::MapLevelManager* choose_level(int& level) {
    game::MapLevelManager* best = nullptr;
    for (game::MapLevelManager* page : engine::find_objects_of_type_all<game::MapLevelManager>())
        if (progress_of(*page) > 0 && (!best || page->mapIndex > best->mapIndex)) best = page;
    if (!best) return nullptr;
    level = progress_of(*best);
    float hp = 0;
    if (engine::GameObject* stand = engine::find_with_tag("Player"))
        if (auto* c = stand->get_component<game::car>()) hp = c->HP;
    const bool gated = (level == 1 && hp < best->ExpectHP1) || (level == 5 && hp < best->ExpectHP2);
    // Only levels 1 and 5 have a power gate: a closed level 5 gives 4.
    if (gated && level > 1) --level;
    return best;
}

}  // namespace app
