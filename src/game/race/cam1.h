#pragma once
// cam1: the race camera follows the player's car every fixed step and zooms out briefly on a perfect
// shift. Once the results are up it holds where it stands: the backdrop and the road stop scrolling
// behind the panel while the cars roll on out of the picture.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {
class Camera;
}

namespace game {

class cam1 : public engine::Component {
  public:
    engine::Ref<engine::GameObject> car;  ///< the car being followed
    float xoffset = 0, yoffset = 0;       ///< camera offset from the car
    bool cinematic = false;               ///< development fly-by
    bool held = false;                    ///< the results are up: the camera no longer follows
    engine::Ref<engine::Camera> thisCam;
    engine::RoutineHandle corutineCaeraPushBack;

    void awake() override;
    void fixed_update() override;
    void update() override;
    /// Restarts the zoom: size 6, then out toward 8 over 10 frames, back toward 6 over 100.
    void CameraAnimation();
    /// Stops following for the rest of the race (a zoom under way still runs out).
    void hold() { held = true; }

  private:
    engine::Routine zoom_routine();
};

}  // namespace game
