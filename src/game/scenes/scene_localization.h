#pragma once
// The localization of a scene: one localization_manager per scene, set up for English (the language the
// texts are written in) and Russian, which translates the scene's texts once everything is built.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/shell/localization/localization_manager.h"

namespace game {

/// Invokes the scene's Load_Localization at its start: after every object of the scene has been built
/// and awoken, so every fixed text of the scene is there to be translated.
class localize_on_start : public engine::Component {
  public:
    engine::Ref<localization_manager> manager;
    void start() override;
};

/// Translates again one frame after its object is shown: for a panel whose texts are written as it
/// opens (the race results), long after the scene's start.
class localize_when_shown : public engine::Component {
  public:
    engine::Ref<localization_manager> manager;
    void on_enable() override;

  private:
    engine::Routine translate_next_frame();
};

/// Adds the object "localization_manager" to the scene: languages English then Russian, fonts "" and
/// DejaVu Sans. Add it last in a scene builder: its template lists the texts that exist when it wakes.
localization_manager* add_localization(engine::Scene& scene);

/// Makes `panel` translate its texts each time it is shown.
void localize_when_panel_shown(engine::GameObject* panel, localization_manager* manager);

}  // namespace game
