#pragma once
// loading: the controller of the loading scene. At creation it makes the global manager (once per run
// of the game) and starts the sound bank on the roster's engine voices; when first active it fills the
// bar in 100 steps of 0.03 s, starts the outside services and opens the garage 0.1 s later. Its frames
// are where the single-threaded build makes the sounds, one a frame.
#include "engine/core/component.h"
#include "engine/core/object_template.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace game {

/// The name the boot gives the global manager.
inline constexpr const char* kGlobalManagerName = "Global_Manager";

class loading : public engine::Component {
    float progress = 0;  // fill of the bar, 0.01 per update

  public:
    static constexpr int kUpdates = 100;
    static constexpr float kFillPerUpdate = 0.01f;
    static constexpr double kUpdateWaitSeconds = 0.03;
    static constexpr double kGarageDelaySeconds = 0.1;

    /// The bar; its horizontal scale is the fill.
    engine::Ref<engine::RectTransform> progress_bar;
    /// The percentage label ("37%").
    engine::Ref<engine::Text> progress_text;
    /// Instantiated once per run of the game as "Global_Manager", kept across loads; the loading scene's
    /// builder hands it (global_manager_template in scenes/).
    engine::ObjectTemplate global_manager;

    /// Creates the global manager unless one already exists.
    void awake() override;
    /// Starts the bar routine.
    void start() override;
    /// Moves the sound bank on (the single-threaded build makes one clip here).
    void update() override;

  private:
    engine::Routine fill_bar();
    void show_progress();
};

}  // namespace game
