// The time-trial list: the race scenes, each started as a trial against the ghost of the player's best
// run with the selected car. A trial pays nothing and leaves the prize, cash, experience, race count
// and ladder as they are.
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/garage/garage_support.h"
#include "game/garage/main_menu.h"
#include "game/race/race_mode.h"
#include "game/services/platform_traits.h"

namespace game {

using garage::show;
using garage::store;

namespace {
constexpr const char* kTrialScenes[] = {"1_NightCity", "2_Miami", "3_ViceCity"};
}  // namespace

void main_menu::GoTimeTrial() {
    MenuBool = false;
    TimeTrialMode = true;
    Click1();
}

void main_menu::StartTimeTrial(const std::string& scene) {
    bool known = false;
    for (const char* name : kTrialScenes) known |= scene == name;
    if (!known) {
        engine::log_line("time trial: ", scene, " is not a race scene");
        return;
    }
    race_mode::set_time_trial(true);
    store().SetInt("Network", 0);  // the single-player race, as a career race has it
    if (platform_traits().loading_cover) show(loadingScreen, true);
    Click1();
    auto load = engine::Engine::get().scenes().load_scene_async(scene);
    if (load && load->is_done) show(loadingScreen, false);
}

}  // namespace game
