#pragma once
// Level: one level button of a map page. Its label numbers on across maps ("LV " + level + 8 × the
// map's index) and it has four looks: open, won (open with a check mark), locked until the level before
// is won (a lock and "WIN LV n FIRST"), and power-locked (the needed power instead of the number).
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace game {

class MapLevelManager;

class Level : public engine::Component {
  public:
    int level = 1;  ///< 1 to 8 on its page
    engine::Ref<engine::Text> lvText;
    engine::Ref<engine::GameObject> enable;   ///< the open look
    engine::Ref<engine::GameObject> disable;  ///< the locked look
    engine::Ref<engine::GameObject> won;      ///< the check mark and edge of a level already won
    engine::Ref<engine::Text> lockNote;       ///< why a locked level is locked

    void ActivateMap();
    void DeactivateMap();
    void DeactivateMap(const std::string& LockCondition);
    /// Shows or hides the won look (over the open one).
    void ShowWon(bool shown);

    /// The number on the label.
    int number() const { return level + 8 * mapIndex; }

    void awake() override;
    void start() override;

  private:
    void set_look(bool open);
    MapLevelManager* page() const;

    int mapIndex = 1;  ///< the page's index, copied when the button wakes up
};

}  // namespace game
