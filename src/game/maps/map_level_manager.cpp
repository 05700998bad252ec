#include "game/maps/map_level_manager.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "game/car/car.h"
#include "game/garage/main_menu.h"
#include "game/maps/level.h"
#include "game/shell/store/progress_store.h"

namespace game {

namespace {
constexpr const char* kFirstMap = "Night City";  // the only map open from the start
ProgressStore& store() {
    return ProgressStore::instance();
}
}  // namespace

void MapLevelManager::on_enable() {
    read_car_power();
    MapSetUp();
}

void MapLevelManager::start() {
    if (engine::Camera* cam = engine::Camera::main()) mainmenu = cam->get_component<main_menu>();
    MapSetUp();
}

// Without a player object or car component, carHP keeps its previous value, which is 0 at first,
// so a level with a positive power requirement stays locked.
void MapLevelManager::read_car_power() {
    if (engine::GameObject* player = engine::find_with_tag("Player"))
        if (auto* c = player->get_component<game::car>()) carHP = c->HP;
}

void MapLevelManager::OpenStartPopup(int level) {
    store().SetInt("MapIndex", mapIndex);
    if (RacePopup) RacePopup->set_active(true);
    raceSelectedLevel = level;
}

// Relies on OpenStartPopup having run first, because that call sets raceSelectedLevel. The level
// and map name are stored before Race is called.
void MapLevelManager::OnStartLevel() {
    store().SetInt(mapName + "level", raceSelectedLevel);
    store().SetString("MapName", mapName);
    // The lookup is repeated here in case the main camera or its menu was not available in start.
    if (!mainmenu)
        if (engine::Camera* cam = engine::Camera::main()) mainmenu = cam->get_component<main_menu>();
    if (mainmenu) mainmenu->Race(mapBuildName);
}

bool MapLevelManager::completed() const {
    // Winning the eighth level is what opens the next map; nothing else does. The chain's last map
    // opens nothing, and no key records its end.
    if (nextMapName.empty()) return false;
    const int count = store().GetInt(mapName + "progress", mapName == kFirstMap ? 1 : 0);
    return count >= levelCount && store().GetInt(nextMapName + "progress") >= 1;
}

void MapLevelManager::MapSetUp() {
    if (MapText) MapText->text = mapName;
    const std::string key = mapName + "progress";
    int count = 0;
    if (mapName == kFirstMap) {
        count = store().GetInt(key, 1);
        store().SetInt(key, count);
    } else {
        count = store().GetInt(key, 0);
    }
    engine::log_line("Map progress ", count, " ", store().GetInt(key));
    if (levelObjects.size() != static_cast<size_t>(levelCount))
        engine::log_line("map page ", mapName, " has ", levelObjects.size(), " level buttons instead of ",
                         levelCount);

    const bool done = completed();
    if (MapCompleted) MapCompleted->set_active(done);
    for (int j = 1; j <= levelCount && j <= static_cast<int>(levelObjects.size()); ++j) {
        Level* button = levelObjects[static_cast<size_t>(j - 1)]
                            ? levelObjects[static_cast<size_t>(j - 1)]->get_component<Level>()
                            : nullptr;
        if (!button) continue;
        // Only the newest level is ever power-locked; older levels stay open whatever the car.
        // Two branches open the level alike; they stay apart so the chain reads in the order of the rule.
        if (j > count)
            button->DeactivateMap();
        else if (j < count)
            button->ActivateMap();  // NOLINT(bugprone-branch-clone)
        else if (j == 1 && carHP < static_cast<float>(ExpectHP1))
            button->DeactivateMap(std::to_string(ExpectHP1));
        else if (j == 5 && carHP < static_cast<float>(ExpectHP2))
            button->DeactivateMap(std::to_string(ExpectHP2));
        else
            button->ActivateMap();
        button->ShowWon(j < count || (done && j == count));
    }
}

}  // namespace game
