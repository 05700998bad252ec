/*
 * Keeps one map page active and moves through the list in either direction. Enabling restores the
 * saved index, and the arrow handlers change it; all three paths end in show_page, which switches
 * the pages, saves the index and rests the arrows. The animator is told separately, before the
 * page changes.
 */
#include "game/maps/map_select.h"

#include "engine/core/log.h"
#include "game/shell/store/plain_prefs.h"

namespace game {

namespace {
constexpr const char* kLastPageKey = "menuLastMapSelected";
constexpr double kArrowRest = 0.5;  // seconds
}  // namespace

void MapSelect::awake() {
    mapAnim = game_object().get_component_in_children<engine::Animator>(true);
}

void MapSelect::on_enable() {
    actualMap = PlainPrefs::instance().GetInt(kLastPageKey, 0);
    // A remembered page beyond the chain (an older or edited file) opens the first page.
    if (actualMap < 0 || actualMap >= static_cast<int>(maps.size())) actualMap = 0;
    engine::log_line("Actual map ID ", actualMap);
    // The animator counts pages from 1, while actualMap counts from 0.
    if (mapAnim) mapAnim->set_integer("MapNumber", actualMap + 1);
    show_page();
}

void MapSelect::OnNextMap() {
    if (mapAnim) mapAnim->set_trigger("ForwardTrigger");
    actualMap += 1;
    // With three pages, stepping on from index 2 gives 3, which wraps to 0.
    if (actualMap >= static_cast<int>(maps.size())) actualMap = 0;
    show_page();
}

void MapSelect::OnPreviousMap() {
    if (mapAnim) mapAnim->set_trigger("BackwardsTrigger");
    actualMap -= 1;
    // With three pages, stepping back from index 0 gives -1, which wraps to 2.
    if (actualMap < 0) actualMap = static_cast<int>(maps.size()) - 1;
    show_page();
}

void MapSelect::show_page() {
    // With no pages, nothing is saved and the arrows are left as they are.
    if (maps.empty()) return;
    for (size_t i = 0; i < maps.size(); ++i)
        if (maps[i]) maps[i]->set_active(static_cast<int>(i) == actualMap);
    PlainPrefs::instance().SetInt(kLastPageKey, actualMap);
    if (nextButton) nextButton->interactable = false;
    if (previousButton) previousButton->interactable = false;
    start_routine(arrows_rest());
}

engine::Routine MapSelect::arrows_rest() {
    co_await engine::wait_seconds(kArrowRest);
    if (nextButton) nextButton->interactable = true;
    if (previousButton) previousButton->interactable = true;
}

}  // namespace game
