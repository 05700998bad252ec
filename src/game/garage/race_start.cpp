// The way to a race: the map screen, the race selection screen and the race start itself.
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "game/car/car.h"
#include "game/garage/garage_support.h"
#include "game/garage/main_menu.h"
#include "game/race/race_mode.h"
#include "game/services/platform_traits.h"

namespace game {

using garage::show;
using garage::store;

namespace {}

void main_menu::OpenMap() {
    MapMode = true;
    MenuBool = false;
    Tone1();
}

void main_menu::GoRaces() {
    price = 0;
    RaceSelectBool = true;
    MenuBool = false;
    if (game::car* c = stand_car()) c->LoadGearBox();
    show(RaceSelect, true);
    show(Menu, false);
    Click1();
}

void main_menu::Race(const std::string& area) {
    ProgressStore& progress = store();
    if (platform_traits().loading_cover) show(loadingScreen, true);
    // Single precision, the roster index divided as a real number, the fraction dropped on storing.
    const float r = engine::Random::range(50.f, 100.f);
    const float level = static_cast<float>(progress.GetInt("Level"));
    const float car_index = static_cast<float>(progress.GetInt("Car"));
    progress.SetIntFromFloat("Prize", r + level * 50.f * (car_index / 3.f + 1.f));
    progress.SetInt("Network", 0);  // a race against the computer
    race_mode::set_time_trial(false);
    Click1();
    // The garage stays until the race is ready. A scene name the build does not know is logged by the
    // scene manager; the garage then stays usable instead of waiting behind the overlay.
    auto load = engine::Engine::get().scenes().load_scene_async(area);
    if (load && load->is_done) show(loadingScreen, false);
}

}  // namespace game
