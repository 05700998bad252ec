/*
 * Loads the car roster from JSON and gives access to the one list through a cached lookup. Each
 * car is added to data and carList in the same step, which keeps their indices matched.
 */
#include "game/shell/boot/car_list.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/car/car_template.h"
#include "game/content/data_paths.h"

namespace game {
namespace {
engine::Ref<CarList> g_instance;
}

CarList* CarList::Instance() {
    if (!g_instance && engine::Engine::exists()) g_instance = engine::find_object_of_type<CarList>();
    return g_instance.get();
}

void CarList::awake() {
    load_if_empty();
    engine::Engine::get().scenes().keep_across_loads(&game_object());
}

void CarList::load_if_empty() {
    // Makes repeated calls harmless; after a failed load the list is still empty, so the next call
    // tries again.
    if (!carList.empty()) return;
    auto roster = load_car_templates(data_path("cars.json"));
    if (!roster) return;
    for (const CarTemplateData& d : *roster) {
        auto shared = std::make_shared<const CarTemplateData>(d);
        data.push_back(shared);
        carList.push_back(make_car_template(shared));
    }
}

size_t CarList::clamp_index(int index) const {
    if (carList.empty()) return 0;
    // Both directions fall back to car 0, not to the nearest end: with 5 cars, index 7 gives 0.
    if (index < 0 || index >= static_cast<int>(carList.size())) {
        engine::log_line("car index ", index, " is not in the roster of ", carList.size(),
                         " cars; using car 0");
        return 0;
    }
    return static_cast<size_t>(index);
}

}  // namespace game
