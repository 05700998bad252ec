#include "game/race/medal_line.h"

#include "engine/core/engine.h"
#include "engine/ui/text.h"
#include "game/race/medal_times.h"
#include "game/race/race_hud.h"
#include "game/race/race_mode.h"
#include "game/shell/boot/car_list.h"
#include "game/shell/localization/run_time_text.h"
#include "game/shell/store/progress_store.h"

namespace game {

void MedalLine::update() {
    if (trial_only && !race_mode::time_trial()) {
        show("");
        return;
    }
    if (result_line && result_et <= 0) return;
    medal_board::work();
    // Empty from green on, but still working the search, so the results find the times ready.
    if (until_green)
        if (auto* hud = engine::find_object_of_type<race_hud>(); hud && hud->Started) {
            show("");
            return;
        }
    CarList* list = CarList::Instance();
    if (!list || list->data.empty()) return;
    // An index outside the roster (an edited save) shows car 0's, as the race races car 0 then.
    const int selected = ProgressStore::instance().GetInt("Car");
    const size_t car = selected >= 0 && static_cast<size_t>(selected) < list->data.size()
                           ? static_cast<size_t>(selected)
                           : 0;
    std::string strip = scene;
    if (strip.empty())
        if (engine::Scene* active = engine::Engine::get().scenes().active_scene()) strip = active->name();
    const std::optional<MedalTimes> times = medal_board::times_for(car, strip);
    if (!times) {
        show(medal_times_pending());
        return;
    }
    if (result_et <= 0) {
        show(medal_times_line(*times));
        return;
    }
    if (records && !recorded_) {
        recorded_ = true;
        const std::string& name = list->data[car]->name;
        const bool had_finish = gold_finish_unlocked(name);
        record_medal(name, strip, medal_for(result_et, *times));
        unlocked_now_ = !had_finish && gold_finish_unlocked(name);
    }
    const std::string standing = medal_standing(result_et, *times);
    show(unlocked_now_ ? standing + "\n" + run_time_text("GOLD FINISH UNLOCKED!") : standing);
}

void MedalLine::show(const std::string& text) {
    if (text == shown_) return;
    shown_ = text;
    if (auto* label = get_component<engine::Text>()) label->text = text;
}

}  // namespace game
