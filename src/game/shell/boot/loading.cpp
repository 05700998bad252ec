#include "game/shell/boot/loading.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/platform/application.h"
#include "game/content/sound_bank.h"
#include "game/shell/boot/car_list.h"
#include "game/shell/boot/service_startup.h"

namespace game {

namespace {

/// Every engine voice of the roster, each once.
std::vector<EngineCharacter> roster_voices() {
    std::vector<EngineCharacter> voices;
    if (CarList* list = CarList::Instance())
        for (const auto& car : list->data) {
            const EngineCharacter voice{car->engine_sound.cylinders, car->engine_sound.roughness,
                                        car->engine_sound.brightness, car->engine_sound.seed};
            if (std::find(voices.begin(), voices.end(), voice) == voices.end()) voices.push_back(voice);
        }
    return voices;
}

}  // namespace

void loading::awake() {
    // The loading scene opens once per run; should it open again, the kept manager stays the only one.
    if (engine::find_object(kGlobalManagerName, /*include_inactive=*/true)) return;
    engine::GameObject* manager = engine::instantiate(global_manager, {0, 0, 0}, 0);
    if (!manager) return;
    manager->set_name(kGlobalManagerName);
    engine::Engine::get().scenes().keep_across_loads(manager);
    start_sound_preparation(engine::Application::persistent_data_path(), roster_voices());
}

void loading::update() {
    sound_bank().step();
}

void loading::start() {
    start_routine(fill_bar());
}

engine::Routine loading::fill_bar() {
    int updates = 0;
    co_await engine::wait_seconds(kUpdateWaitSeconds);
    for (;;) {
        progress += kFillPerUpdate;
        show_progress();
        if (++updates >= kUpdates) break;
        co_await engine::wait_seconds(kUpdateWaitSeconds);
    }
    start_services();
    co_await engine::wait_seconds(kGarageDelaySeconds);
    engine::Engine::get().scenes().load_scene("garage");
}

void loading::show_progress() {
    if (progress_bar) progress_bar->game_object().transform().set_local_scale({progress, 1, 1});
    // No decimals: a hundred additions of 0.01 land within a millionth of 1, far from a rounding edge.
    if (progress_text) progress_text->text = std::to_string(std::lround(progress * 100)) + "%";
}

}  // namespace game
