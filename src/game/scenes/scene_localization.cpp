/*
 * Runs the scene's translation at two moments, both through the one manager add_localization
 * creates: when the scene starts, and again one frame after a registered panel is enabled.
 */
#include "game/scenes/scene_localization.h"

namespace game {

void localize_on_start::start() {
    if (manager) manager->Load_Localization();
}

void localize_when_shown::on_enable() {
    start_routine(translate_next_frame());
}

engine::Routine localize_when_shown::translate_next_frame() {
    // The panel is shown first and its texts written right after, in the same frame.
    co_await engine::next_frame();
    if (manager) manager->Load_Localization();
}

localization_manager* add_localization(engine::Scene& scene) {
    engine::GameObject* obj = scene.create_object("localization_manager");
    auto* manager = obj->add_component<localization_manager>();
    manager->languages = {"English", "Russian"};
    manager->fonts = {"", kCyrillicFontPath};
    obj->add_component<localize_on_start>()->manager = manager;
    return manager;
}

void localize_when_panel_shown(engine::GameObject* panel, localization_manager* manager) {
    // A null panel is skipped. With a null manager the component is still added, and its own test
    // then skips the translation.
    if (panel) panel->add_component<localize_when_shown>()->manager = manager;
}

}  // namespace game
