#pragma once
// Scaling a car that is already built. The physics shapes and the wheel joints are made in the car's
// frame when the car is created, so a later scale (the computer cars' 0.85, the traffic's mirror) has to
// rebuild the colliders and move the joints' anchors with it; the wheel bodies follow their scaled
// transforms at the next physics step.
#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace game {

/// Multiplies the car's local scale by `factor` (a negative x mirrors it) and refits its physics.
void scale_car(engine::GameObject& car_root, engine::Vec3 factor);

}  // namespace game
