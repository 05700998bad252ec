#pragma once
// MapLevelManager: one map page. It sets up the page's ladder of eight level buttons from the stored
// progress and the power of the car on the garage stand, opens the start popup for a level and starts
// the race of the chosen level. A ladder is completed once its eighth level is won: the next map of the
// chain is then open (its progress at least 1), so the last tile wears the won look too and the card
// says COMPLETED.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace game {

class main_menu;

class MapLevelManager : public engine::Component {
  public:
    static constexpr int levelCount = 8;

    int ExpectHP1 = 0;         ///< power to enter level 1 while it is the newest level
    int ExpectHP2 = 0;         ///< power to enter level 5 while it is the newest level
    std::string mapBuildName;  ///< the race scene this map loads
    std::string mapName;       ///< display name and progress-key prefix
    int mapIndex = 0;
    std::vector<engine::Ref<engine::GameObject>> levelObjects;  ///< the level buttons, level 1 first
    engine::Ref<engine::GameObject> RacePopup;
    engine::Ref<engine::Text> MapText;
    std::string nextMapName;  ///< the chain's next map, whose opening marks this one done; "" for the last
    engine::Ref<engine::GameObject> MapCompleted;  ///< the card's COMPLETED badge

    /// Whether the ladder's eighth level has been won, read from the ladder keys.
    bool completed() const;

    void OpenStartPopup(int level);
    void OnStartLevel();
    /// The ladder: title, stored progress and each button's look.
    void MapSetUp();

    void on_enable() override;
    void start() override;

  private:
    void read_car_power();

    int raceSelectedLevel = 0;
    engine::Ref<main_menu> mainmenu;  ///< the garage controller, on the main camera
    float carHP = 0;                  ///< power of the car on the stand
};

}  // namespace game
