/*
 * Polls the stored car choice and rewrites the label with that car's best for the scene. Polling
 * means a newly chosen car or new best appears without any notification, up to one refresh
 * interval late.
 */
#include "game/maps/best_line.h"

#include "engine/core/engine.h"
#include "engine/ui/text.h"
#include "game/race/personal_bests.h"
#include "game/shell/boot/car_list.h"
#include "game/shell/store/progress_store.h"

namespace game {

void BestLine::update() {
    const float now = static_cast<float>(engine::time().unscaled_time);
    if (now < next_refresh_) return;
    // The deadline moves before the checks below, so a missing label or car list is retried at the
    // next interval, not every frame.
    next_refresh_ = now + kRefreshSeconds;
    auto* label = get_component<engine::Text>();
    CarList* list = CarList::Instance();
    if (!label || !list || list->carList.empty()) return;
    const size_t index = list->clamp_index(ProgressStore::instance().GetInt("Car"));
    const std::string text = best_line(read_best(list->carList[index].name, scene));
    if (label->text != text) label->text = text;
}

}  // namespace game
