#include "app/demo_runner.h"

#include <cstdio>
#include <functional>
#include <ostream>

#include "engine/core/engine.h"
#include "engine/platform/application.h"
#include "game/car/car.h"
#include "game/maps/map_level_manager.h"
#include "game/race/autopilot.h"
#include "game/race/race_hud.h"
#include "game/shell/progress_store.h"

namespace app {
namespace {

constexpr float kFrame = 1.f / 60.f;

/// Runs frames until `done` holds; false after `limit` seconds or when the game quits.
bool run_until(engine::Engine& e, double limit, const std::function<bool()>& done) {
    const double start = e.time().unscaled_time;
    while (!done()) {
        if (e.time().unscaled_time - start > limit || engine::Application::quit_requested()) return false;
        e.frame(kFrame);
    }
    return true;
}

bool in_scene(engine::Engine& e, const char* name) {
    engine::Scene* s = e.scenes().active_scene();
    return s && s->name() == name && s->started();
}

int progress_of(const game::MapLevelManager& page) {
    const int fallback = page.mapIndex == 0 ? 1 : 0;
    return game::ProgressStore::instance().GetInt(page.mapName + "progress", fallback);
}

/// The newest open map page and its newest level the car may enter (an older level when the power
/// gate closes the newest one).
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
    if (gated && level > 1) --level;
    return best;
}

}  // namespace

int run_demo(engine::Engine& e, int races, std::ostream& out) {
    game::autopilot::find(true);
    if (!run_until(e, 30, [&] { return in_scene(e, "garage"); })) {
        out << "error: the garage never opened\n";
        return 3;
    }
    for (int i = 1; i <= races; ++i) {
        int level = 1;
        game::MapLevelManager* page = choose_level(level);
        if (!page) {
            out << "error: no open map\n";
            return 3;
        }
        const std::string map = page->mapName;
        page->OpenStartPopup(level);
        page->OnStartLevel();
        game::race_hud* hud = nullptr;
        const bool raced = run_until(e, 90, [&] {
            hud = engine::find_object_of_type<game::race_hud>();
            return hud && hud->Rewarded;
        });
        if (!raced) {
            out << "error: race " << i << " did not finish\n";
            return 3;
        }
        char line[200];
        std::snprintf(line, sizeof line, "race %d: %s level %d %s prize %d$ time %.3f s 0-100 %.3f s", i, map.c_str(),
                      level, hud->Win ? "WIN" : "LOSE", game::ProgressStore::instance().GetInt("Prize"),
                      hud->timer, hud->timer100);
        out << line << std::endl;
        hud->BackToGarage();
        if (!run_until(e, 30, [&] { return in_scene(e, "garage"); })) {
            out << "error: the garage never came back\n";
            return 3;
        }
    }
    return 0;
}

}  // namespace app
