#pragma once
// GameManager: in-memory flags that last until the game is closed. Lives on the global manager.
#include "engine/core/component.h"

namespace game {

class GameManager : public engine::Component {
  public:
    /// The single instance, found lazily and cached; nullptr when there is none.
    static GameManager* Instance();

    /// The advert-car popup has been offered once in this run of the game.
    bool CarPopupHasShown = false;

    /// Sets haptic feedback as the player chose (on unless switched off) and keeps the object across scene
    /// loads.
    void awake() override;
};

}  // namespace game
