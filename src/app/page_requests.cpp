#include "app/page_requests.h"

#include "app/game_app.h"
#include "app/script_runner.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/focus_navigation.h"
#include "game/shell/localization/localization_manager.h"

namespace app {

std::string active_scene_name() {
    if (!engine::Engine::exists()) return "";
    const engine::Scene* scene = engine::Engine::get().scenes().active_scene();
    return scene ? scene->name() : "";
}

PageBack press_page_back() {
    if (active_scene_name() == "garage" && !engine::FocusNavigator::instance().can_go_back())
        return {true, page_text("PRESS BACK AGAIN TO LEAVE")};
    // Between frames: the next frame reads it as a key pressed and let go, as a tap on Esc.
    engine::Input::key_event(engine::Key::Escape, true);
    engine::Input::key_event(engine::Key::Escape, false);
    return {};
}

std::string page_text(const std::string& english) {
    if (!engine::Engine::exists()) return english;
    const auto* manager = engine::find_object_of_type<game::localization_manager>();
    return manager ? manager->translated(english) : english;
}

void add_page_commands(ScriptRunner& runner) {
    runner.add("page", [](const ScriptCommand& c) -> std::vector<std::string> {
        if (c.rest == "back") {
            const PageBack back = press_page_back();
            return {back.at_root ? "back at the root: " + back.notice : "back pressed"};
        }
        throw ScriptError("page back");
    });
}

}  // namespace app
