// "garage": the hub. The world holds the stand with the selected car in front of the backdrop of the
// player's tier; the interface holds the top bar, the car line, the menu and the screens. The garage
// controller sits on the main camera.
#include "engine/ui/canvas.h"
#include "game/garage/main_menu.h"
#include "game/garage/settings_screen.h"
#include "game/look/ui_scale.h"
#include "game/scenes/garage_layout.h"
#include "game/scenes/garage_layout_daily_rewards.h"
#include "game/scenes/scene_builders.h"
#include "game/scenes/scene_localization.h"
#include "game/shell/boot/car_list.h"
#include "game/shell/store/player_settings.h"

namespace game {

void build_garage_scene(engine::Scene& scene) {
    build_garage_scene(scene, GarageSceneSettings{});
}

void build_garage_scene(engine::Scene& scene, const GarageSceneSettings& settings) {
    // The layouts below grow their controls on a phone's screen (or at the player's LARGE).
    look::apply_ui_scale(player_settings().ui_size);
    using namespace garage_layout;
    // The boot keeps the roster on the global manager. A garage started on its own (a test, a
    // developer's --scene garage before the boot has run) brings its own, kept the same way.
    if (!CarList::Instance()) scene.create_object("CarList")->add_component<CarList>();

    engine::GameObject* camera = scene.create_object("Main Camera");
    auto* menu = camera->add_component<main_menu>();
    menu->resetStats = settings.resetStats;
    menu->ad_showing = settings.ad_showing;
    menu->video_ad_prize = settings.video_ad_prize;
    build_stand(scene, *menu, camera);

    engine::GameObject* canvas = scene.create_object("GarageCanvas");
    canvas->add_component<engine::Canvas>();
    // Drawing order, bottom first: the car line and menu, the screens, then the top bar and the
    // loading overlay over everything.
    build_car_info(canvas, *menu);
    build_menu(canvas, *menu);
    build_roster(canvas, *menu);
    build_race_select(canvas, *menu);
    build_lobby(canvas, *menu);
    build_time_trial_list(canvas, *menu);
    build_engine_screen(canvas, *menu);
    build_tuning_screens(canvas, *menu);
    build_looks_screens(canvas, *menu);
    build_map_screen(canvas, *menu);
    build_daily_rewards(scene, canvas, *menu);
    build_top_bar(canvas, *menu);
    build_refusal_note(canvas, *menu);
    build_settings_screen(canvas, *camera->add_component<settings_screen>());
    build_install_alert(canvas, *menu);
    build_loading_overlay(canvas, *menu);
    add_localization(scene);  // last: it translates the texts built above
}

}  // namespace game
