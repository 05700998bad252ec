// The race scenes "1_NightCity", "2_Miami" and "3_ViceCity": one strip each, with its own backdrop, the
// race director race1 at the start line, the camera cam1, the hidden two-player lobby and the HUD.
#include <string>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "game/content/data_paths.h"
#include "game/content/sound_bank.h"
#include "game/look/palette.h"
#include "game/look/ui_kit.h"
#include "game/look/ui_scale.h"
#include "game/race/cam1.h"
#include "game/race/drag_strip.h"
#include "game/race/race1.h"
#include "game/race/race_hud.h"
#include "game/scenes/race_hud_layout.h"
#include "game/scenes/race_scene_world.h"
#include "game/scenes/scene_builders.h"
#include "game/scenes/scene_localization.h"
#include "game/shell/store/player_settings.h"

namespace game {
namespace {

using engine::GameObject;

/// What differs between the race scenes besides their art.
struct RaceLook {
    const char* scene;
    bool traffic;         ///< oncoming cars in the opponent's lane
    engine::Color verge;  ///< the ground below the road
    engine::Color clear;  ///< the camera's background, behind the sky
};

constexpr RaceLook kLooks[] = {
    {"1_NightCity", false, palette::kNightCityVerge, palette::kNightCitySky},
    {"2_Miami", false, palette::kMiamiVerge, palette::kMiamiSky},
    {"3_ViceCity", true, palette::kViceCityVerge, palette::kViceCitySky},
};

// The player's car stands where the strip's numbers put it (drag_strip.h); the opponent, smaller, with
// its bumper level with the player's. Both drop a few centimetres onto their springs.
using drag_strip::kPlayerStartHeight;
using drag_strip::kPlayerStartX;
constexpr float kBotStartX = -3.9f;
constexpr float kBotStartHeight = 1.3f;

// The camera centre sits this far ahead of and above the player's car (cam1 adds 3 to x): the car a
// little left of centre with the road ahead in view, the road in the lower part of the screen with the
// ground under it left for the gauges, both lanes fully visible.
constexpr float kCameraXOffset = 0;
constexpr float kCameraYOffset = 1.2f;
constexpr float kCameraSize = 6;

const RaceLook& look_of(const std::string& scene_name) {
    for (const RaceLook& look : kLooks)
        if (scene_name == look.scene) return look;
    return kLooks[0];
}

void add_camera(engine::Scene& scene, const RaceLook& look, const RaceStrip& strip) {
    GameObject* obj = scene.create_object("Main Camera");
    obj->transform().set_local_position(
        {kPlayerStartX + kCameraXOffset + 3, strip.ground_y + kPlayerStartHeight + kCameraYOffset, -10});
    auto* camera = obj->add_component<engine::Camera>();
    camera->orthographic_size = kCameraSize;
    camera->background_color = look.clear;
    auto* follow = obj->add_component<cam1>();
    follow->xoffset = kCameraXOffset;
    follow->yoffset = kCameraYOffset;
}

/// The panel of the local two-player mode: shown only when a race does not start against the computer.
GameObject* add_lobby(engine::Scene& scene) {
    GameObject* lobby = scene.create_object("lobby");
    lobby->add_component<engine::Canvas>()->set_sort_order(30);
    GameObject* panel = ui_kit::pinned(lobby, "Panel", {0.5f, 0.5f}, {0, 0}, {1000, 320});
    ui_kit::fill(panel, palette::kPanel, 18);
    ui_kit::label(ui_kit::stretched(panel, "Title", 40, 40, 40, 160), "TWO-PLAYER LOBBY", ui_kit::kTitle);
    ui_kit::label(ui_kit::stretched(panel, "Status", 40, 180, 40, 40), "WAITING FOR THE OTHER PLAYER",
                  ui_kit::kBody, engine::TextAnchor::MiddleCenter, palette::kMuted);
    return lobby;
}

race1* add_director(engine::Scene& scene, const RaceLook& look, const RaceStrip& strip) {
    GameObject* spawn = scene.create_object("bot_spawn");
    spawn->transform().set_local_position({kBotStartX, strip.ground_bot_y + kBotStartHeight, 0});
    GameObject* obj = scene.create_object("race1");
    obj->transform().set_local_position({kPlayerStartX, strip.ground_y + kPlayerStartHeight, 0});
    auto* director = obj->add_component<race1>();
    director->bot_spawn = spawn;
    director->traffic = look.traffic;
    director->lobby = add_lobby(scene);
    return director;
}

}  // namespace

void build_race_scene(engine::Scene& scene, const std::string& scene_name) {
    // The layouts below grow their controls on a phone's screen (or at the player's LARGE).
    look::apply_ui_scale(player_settings().ui_size);
    // Any roster car may join a race (the traffic picks them as it goes): its engine loop and effects
    // must be ready before the first frame, never made while the race runs.
    wait_for_prepared_sounds();
    auto maps = load_maps(data_path("maps.json"));
    if (!maps) {
        engine::log_line("race scene ", scene_name, ": ", maps.error);
        return;
    }
    const RaceLook& look = look_of(scene_name);
    const SceneArt* art = maps->find_scene(scene_name);
    const RaceStrip strip = race_strip(maps->track, drag_strip::kFinishDistance);

    set_race_layers(scene);
    add_camera(scene, look, strip);
    if (art)
        build_backdrop(scene, *art, strip, look.verge);
    else
        engine::log_line("race scene ", scene_name, ": no scene art in maps.json");
    GameObject* finish = build_track(scene, maps->track, strip);
    race1* director = add_director(scene, look, strip);
    // The data may switch traffic on for any scene as well.
    if (art && art->traffic) director->traffic = true;

    if (GameObject* hud = build_race_hud(scene, finish)) director->hud = hud->get_component<race_hud>();

    // Last: it translates the texts built above; the results are written as they open, so they are
    // translated again then.
    localization_manager* localization = add_localization(scene);
    if (director->hud) localize_when_panel_shown(director->hud->FinishTab.get(), localization);
}

}  // namespace game
