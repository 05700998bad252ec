// The map ladder after a win, the power gate of the next race and the way to it: the next prize and
// the scene to load.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/car/car.h"
#include "game/content/data_paths.h"
#include "game/content/maps_data.h"
#include "game/race/race_hud.h"
#include "game/race/race_hud_support.h"
#include "game/shell/boot/car_list.h"
#include "game/shell/localization/run_time_text.h"

namespace game {
namespace {

using race_hud_support::set_shown;
using race_hud_support::store;

constexpr int kLevelsPerMap = 8;

// The map chain, read once from data/maps.json; nullptr (logged) when the file cannot be read.
const MapsData* map_chain() {
    static const std::optional<MapsData> chain = [] {
        auto loaded = load_maps(data_path("maps.json"));
        return loaded ? std::optional<MapsData>(*loaded) : std::nullopt;
    }();
    return chain ? &*chain : nullptr;
}

int chain_length() {
    const MapsData* chain = map_chain();
    return chain ? static_cast<int>(chain->maps.size()) : 0;
}

// "MapIndex" as a place in the chain; an edited value outside it reads as the first map.
int stored_map_index() {
    const int index = store().GetInt("MapIndex");
    if (index >= 0 && index < chain_length()) return index;
    engine::log_line("MapIndex ", index, " is not a map of the chain; reading it as map 0");
    return 0;
}

// "Car" as a roster index; one outside the roster reads as the first car (CarList logs it).
int stored_car_index() {
    const int index = store().GetInt("Car");
    if (CarList* list = CarList::Instance()) return static_cast<int>(list->clamp_index(index));
    if (index >= 0) return index;
    engine::log_line("car index ", index, " is not in the roster; using car 0");
    return 0;
}

void log_won(const std::string& map) {
    const int progress = store().GetInt(map + "progress", 1);
    const int level = store().GetInt(map + "level", progress);
    engine::log_line("WON scene : ", map, "  progress ", progress, " level ", level);
}

// The three race scenes serve the maps in turn; a new map moves on to the next scene.
std::optional<int> next_scene_index(std::string_view scene_name) {
    if (scene_name == "1_NightCity") return 3;
    if (scene_name == "2_Miami") return 4;
    if (scene_name == "3_ViceCity") return 2;
    return std::nullopt;
}

}  // namespace

void race_hud::advance_ladder() {
    const std::string map = store().GetString("MapName");
    const MapsData* chain = map_chain();
    if (!chain || !chain->find_map(map)) engine::log_line("MapName \"", map, "\" is not a map of the chain");

    const int progress = store().GetInt(map + "progress", 1);
    const int level = store().GetInt(map + "level", progress);
    log_won(map);
    if (level < progress) {  // an older level was replayed
        store().SetInt(map + "level", level + 1);
    } else if (level == progress && level < kLevelsPerMap) {  // the newest level was won
        store().SetInt(map + "level", level + 1);
        store().SetInt(map + "progress", progress + 1);
    } else if (level == progress && level == kLevelsPerMap) {  // the map's last level was won
        const MapData* next = chain ? chain->next_map(map) : nullptr;
        if (next)
            MapToProgress(next->mapName);
        else
            engine::log_line("Add maps to progress");
        RestartScene = false;
    }
    log_won(map);
}

void race_hud::MapToProgress(const std::string& nextMap) {
    engine::log_line("Unlock ", nextMap);
    store().SetString("MapName", nextMap);
    const int index = store().GetInt("MapIndex");
    if (index >= 0 && index < chain_length()) {
        store().SetInt("MapIndex", index + 1);
    } else {
        const MapsData* chain = map_chain();
        const MapData* next = chain ? chain->find_map(nextMap) : nullptr;
        engine::log_line("MapIndex ", index, " is not a map of the chain; storing the index of ", nextMap);
        store().SetInt("MapIndex", next ? next->mapIndex : 0);
    }
    store().SetInt(nextMap + "level", 1);
    if (store().GetInt(nextMap + "progress") == 0) store().SetInt(nextMap + "progress", 1);
}

engine::Routine race_hud::ShowNextRaceButton() {
    set_shown(NextRaceButton, false);
    set_shown(BackButton, false);
    co_await engine::wait_seconds(3);

    // The map screen's level-1 and level-5 power locks, on the way to the next race.
    const std::string map = store().GetString("MapName");
    const int level = store().GetInt(map + "level", 0);
    const int map_index = stored_map_index();
    const int gate = level == 5 ? 20 * map_index + 150 : level == 1 ? 20 * map_index + 140 : 0;
    engine::GameObject* player = engine::find_with_tag("Player");
    const game::car* player_code = player ? player->get_component<game::car>() : nullptr;
    if (player_code && player_code->HP < static_cast<float>(gate)) {
        if (notEnoughtHPPopup) {
            if (engine::Transform* message = notEnoughtHPPopup->transform().find("Panel/Message"))
                if (auto* text = message->game_object().get_component<engine::Text>())
                    text->text = run_time_text("The next race needs # HP", {std::to_string(gate)});
        }
        set_shown(notEnoughtHPPopup, true);
    } else {
        set_shown(NextRaceButton, true);
    }
    set_shown(BackButton, true);
}

void race_hud::NextRace() {
    if (time_trial) {  // another go at the same strip: no prize to roll
        start_routine(reload_scene());
        return;
    }
    const float level = static_cast<float>(store().GetInt("Level"));
    const float car_index = static_cast<float>(stored_car_index());
    const float roll = engine::Random::range(50.f, 100.f);  // both ends included
    store().SetIntFromFloat("Prize", roll + level * 50.f * (car_index / 3.f + 1.f));
    start_routine(reload_scene());
}

engine::Routine race_hud::reload_scene() {
    co_await engine::wait_seconds(0);
    engine::SceneManager& scenes = engine::Engine::get().scenes();
    engine::Scene* active = scenes.active_scene();
    if (!active) co_return;
    if (RestartScene) {
        scenes.load_scene(active->build_index());
    } else if (auto next = next_scene_index(active->name())) {
        scenes.load_scene(*next);
    } else {
        engine::log_line("no race scene follows ", active->name());
    }
}

}  // namespace game
