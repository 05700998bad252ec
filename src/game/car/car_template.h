#pragma once
// Turns a roster entry of data/cars.json into the object template a scene instantiates: the painted
// body with its rigid body, the wheels on their joints with one child per rim design and the drag tyre
// last, the part alternatives, the tappable part areas, the sounds, the smoke and flame emitters.
#include <memory>
#include <vector>

#include "engine/core/object_template.h"
#include "game/content/car_templates.h"

namespace game {

/// The template of one car; every instance gets its own tyre materials.
engine::ObjectTemplate make_car_template(std::shared_ptr<const CarTemplateData> data);
/// Templates of the whole roster, in roster order.
std::vector<engine::ObjectTemplate> make_car_templates(const std::vector<CarTemplateData>& roster);

/// The sticker that shows one decal picture (its size is set by the car that places it).
engine::ObjectTemplate sticker_template();
/// The crash effect: a burst of sparks and smoke.
engine::ObjectTemplate boom_template();

/// "cars/x/body" -> "cars/x/body.svg", the renderer's asset path.
std::string sprite_path(const std::string& art_id);

}  // namespace game
