/*
 * Gives a level button its label, look and click action. The enclosing map page decides which look
 * applies and calls the public methods; a click travels the other way, up to that page, which
 * opens the start popup. The map index is copied on waking, and the labels are computed from it.
 */
#include "game/maps/level.h"

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "game/look/palette.h"
#include "game/maps/map_level_manager.h"

namespace game {

MapLevelManager* Level::page() const {
    for (engine::GameObject* up = game_object().parent(); up; up = up->parent())
        if (auto* manager = up->get_component<MapLevelManager>()) return manager;
    return nullptr;
}

void Level::awake() {
    if (MapLevelManager* manager = page()) mapIndex = manager->mapIndex;
    if (lvText) lvText->text = "LV " + std::to_string(number());
}

void Level::start() {
    auto* button = get_component<engine::Button>();
    if (!button) return;
    // The listener holds a Ref and tests it, so a click after the component is gone does nothing.
    // The page is looked up at click time.
    button->on_click.add_listener([self = engine::Ref<Level>(this)] {
        if (!self) return;
        if (MapLevelManager* manager = self->page()) manager->OpenStartPopup(self->level);
    });
}

void Level::set_look(bool open) {
    if (auto* button = get_component<engine::Button>()) button->interactable = open;
    if (enable) enable->set_active(open);
    if (disable) disable->set_active(!open);
    if (!open) ShowWon(false);
    if (lvText) lvText->color = open ? palette::kText : palette::kMuted;
    // Every look starts with the note hidden; only the plain lock shows it again afterwards.
    if (lockNote) lockNote->game_object().set_active(false);
}

void Level::ActivateMap() {
    set_look(true);
    // The text is written again because a power lock may have replaced the number.
    if (lvText) lvText->text = "LV " + std::to_string(number());
}

void Level::DeactivateMap() {
    set_look(false);
    if (lvText) lvText->text = "LV " + std::to_string(number());
    // Level 1 with map index 1 is number 9, so its note reads "WIN LV 8 FIRST". Number 1 has no
    // level before it and gets no note.
    if (lockNote && number() > 1) {
        lockNote->text = "WIN LV " + std::to_string(number() - 1) + " FIRST";
        lockNote->game_object().set_active(true);
    }
}

void Level::DeactivateMap(const std::string& LockCondition) {
    engine::log_line("Im here");
    if (lvText) lvText->text = LockCondition + " HP Needed";
    set_look(false);
    // This must follow set_look, which has just set the muted colour.
    if (lvText) lvText->color = palette::kDanger;
}

void Level::ShowWon(bool shown) {
    if (won) won->set_active(shown);
}

}  // namespace game
