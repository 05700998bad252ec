/*
 * Plays races by calling the game's menu and race objects directly, with no pointer input. Each
 * round starts in the garage, opens and starts a level, then runs frames until the race HUD
 * reports its reward. Returning to the garage closes the round, because the next one picks its
 * level there. A wait that runs out ends the whole run.
 */
#include "app/demo_runner.h"

#include <cstdio>
#include <ostream>

#include "app/race_loop.h"
#include "engine/core/engine.h"
#include "game/maps/map_level_manager.h"
#include "game/race/autopilot.h"
#include "game/race/race_hud.h"
#include "game/shell/store/progress_store.h"

namespace app {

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
        // The HUD is looked up again on each check, since it does not exist until the race is up.
        const bool raced = run_until(e, 90, [&] {
            hud = engine::find_object_of_type<game::race_hud>();
            return hud && hud->Rewarded;
        });
        if (!raced) {
            out << "error: race " << i << " did not finish\n";
            return 3;
        }
        char line[200];
        std::snprintf(line, sizeof line, "race %d: %s level %d %s prize %d$ time %.3f s 0-100 %.3f s", i,
                      map.c_str(), level, hud->Win ? "WIN" : "LOSE",
                      game::ProgressStore::instance().GetInt("Prize"), hud->timer, hud->timer100);
        // The result is read and flushed before leaving the race, so it survives a later hang.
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
