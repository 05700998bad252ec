#pragma once
// CarList: the roster of car templates in roster order ("Car" in the progress store indexes it). It
// lives on the global manager and survives every scene load.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object_template.h"
#include "game/content/car_templates.h"

namespace game {

class CarList : public engine::Component {
  public:
    /// The single instance, found lazily in the loaded scenes and cached; nullptr when there is none.
    static CarList* Instance();

    /// The car templates, in roster order.
    std::vector<engine::ObjectTemplate> carList;
    /// The data each template was made from, same order (names, prices, power without building a car).
    std::vector<std::shared_ptr<const CarTemplateData>> data;

    /// Fills the roster from data/cars.json when empty (the global manager template leaves it empty).
    void awake() override;
    /// The same filling, for a reader that may come before awake (a scene built in the same frame as
    /// the list): the file is read once per list, whoever asks first.
    void load_if_empty();

    /// Roster index `index` clamped into the list (an edited "Car" must not read past it); logged.
    size_t clamp_index(int index) const;
};

}  // namespace game
