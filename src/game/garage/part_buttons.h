#pragma once
// The body kit screen's parts as controls: one round button over each tappable part area of the stand
// car ("SetTuningPart hood", ...), following it on screen. A touch or click on the car picks a part as
// before; these let the arrows, the D-pad and the stick reach the parts with the focus ring, and Enter
// or A pick one. Drawn as nothing (the pulsing dots mark the parts); the ring shows the focused one.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class Camera;
}

namespace game {

class main_menu;

class PartButtons : public engine::Component {
  public:
    engine::Ref<main_menu> menu;

    void on_enable() override;
    void late_update() override;

  private:
    struct Spot {
        engine::Ref<engine::GameObject> button, part;
    };
    static engine::Vec2 screen_point(const Spot& spot, const engine::Camera& camera);
    static void place(const Spot& spot, engine::Vec2 point, float size);
    std::vector<Spot> spots_;
};

}  // namespace game
