// The race selection screen (career or local race) and the map screen: the carousel over the fifteen
// map pages, each with its title, its ladder of eight level buttons and its start popup.
#include "engine/core/log.h"
#include "engine/ui/animator.h"
#include "engine/ui/canvas_group.h"
#include "game/content/data_paths.h"
#include "game/content/maps_data.h"
#include "game/garage/main_menu.h"
#include "game/look/ui_scale.h"
#include "game/maps/level.h"
#include "game/maps/map_level_manager.h"
#include "game/maps/map_select.h"
#include "game/scenes/garage_layout.h"
#include "game/shell/localization/run_time_text.h"

namespace game::garage_layout {

using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;

namespace {

// The touch layout's narrower canvas keeps the ladder clear of the carousel's arrows.
Vec2 level_size() {
    return {look::ui_scale().touch ? 330.f : 360.f, 160};
}
constexpr float kLevelGap = 24;
constexpr float kLadderTop = 420, kLadderRowGap = 56;

// A button on the race selection card that leaves it for another screen.
void choice(GameObject* card, const char* name, const char* caption, const char* note, float y,
            ButtonStyle style, main_menu& menu, void (main_menu::*open)()) {
    engine::Button* b = button(card, name, caption, {0.5f, 0}, {0.5f, 0}, {0, y}, {704, 140}, style, 52);
    // Back() runs first so that it acts on this card's screen; after the other call it would act
    // on the screen just opened. Two calls in a fixed order are also why this needs its own
    // listener instead of on_click.
    b->on_click.add_listener([m = engine::Ref<main_menu>(&menu), open] {
        if (!m) return;
        m->Back();
        (m.get()->*open)();
    });
    // The note starts 10 below the 140 tall button and ends at y + 186, so choices need to be at
    // least that far apart. build_race_select spaces them by 190.
    label(rect(card, std::string(name) + "Note", {0.5f, 0}, {0.5f, 0}, {0, y + 150}, {704, 36}), note, kSmall,
          TextAnchor::MiddleCenter, kMuted);
}

GameObject* level_button(GameObject* page, int level, Vec2 pos) {
    // An opaque plate under the tile: a locked tile draws faded, and the scene behind must not show through.
    fill(rect(page, "Level " + std::to_string(level) + " Plate", {0.5f, 0}, {0.5f, 0}, pos, level_size()),
         {kPanel.r, kPanel.g, kPanel.b, 1}, 18, false);
    GameObject* obj = rect(page, "Level " + std::to_string(level), {0.5f, 0}, {0.5f, 0}, pos, level_size());
    fill(obj, {0, 0, 0, 0});  // catches the pointer; the looks below draw the button
    obj->add_component<engine::Button>();
    auto* lv = obj->add_component<Level>();
    lv->level = level;

    GameObject* locked = stretched(obj, "disable");
    panel_look(locked, 18);
    icon(locked, "Lock", "ui/lock.svg", {1, 0}, {1, 0}, {-14, 14}, {40, 40});
    GameObject* open = stretched(obj, "enable");
    fill(open, kAccent, 18, false);
    // Won: the open tile darkened, with a green edge and a check mark, so the next open one stands out.
    GameObject* won = stretched(obj, "won");
    fill(won, kPanel, 18, false);
    engine::Image* edge = fill(stretched(won, "Edge"), kSuccess, 18, false);
    edge->outline_width = 4;
    icon(won, "Check", "ui/check.svg", {1, 0}, {1, 0}, {-14, 14}, {40, 40});
    won->set_active(false);
    lv->disable = locked;
    lv->enable = open;
    lv->won = won;
    lv->lvText = label_child(obj, "lvText", run_time_text("LV #", {std::to_string(level)}), 38);
    GameObject* note = rect(obj, "lockNote", {0.5f, 1}, {0.5f, 1}, {0, -14}, {level_size().x - 32, 34});
    lv->lockNote = label(note, "", kSmall - 4, TextAnchor::MiddleCenter, kMuted);
    note->set_active(false);
    return obj;
}

void start_popup(GameObject* page, MapLevelManager& manager, const std::string& map_title) {
    GameObject* popup = stretched(page, "RacePopup");
    fill(popup, kDim);
    GameObject* window = rect(popup, "Window", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {860, 480});
    panel_look(window, 24);
    engine::Text* title =
        label(rect(window, "PopupTitle", {0.5f, 0}, {0.5f, 0}, {0, 50}, {800, 90}), "", kTitle);
    label(rect(window, "PopupText", {0.5f, 0}, {0.5f, 0}, {0, 150}, {800, 60}),
          map_title + "  \u00B7  START THE RACE?", kBody, TextAnchor::MiddleCenter, kMuted);
    engine::Button* start = button(window, "OnStartLevel", "START", {0.5f, 1}, {1, 1}, {-12, -50}, {340, 130},
                                   ButtonStyle::Primary);
    start->on_click.add_listener([m = engine::Ref<MapLevelManager>(&manager)] {
        if (m) m->OnStartLevel();
    });
    engine::Button* cancel = button(window, "CloseRacePopup", "CANCEL", {0.5f, 1}, {0, 1}, {12, -50},
                                    {340, 130}, ButtonStyle::Secondary);
    cancel->on_click.add_listener([p = engine::Ref<GameObject>(popup)] {
        if (p) p->set_active(false);
    });
    cancel->backs_out = true;
    manager.RacePopup = popup;

    // The popup's title names the level pressed (the level's own click opens the popup after this).
    for (auto& obj : manager.levelObjects) {
        auto* lv = obj->get_component<Level>();
        obj->get_component<engine::Button>()->on_click.add_listener(
            [t = engine::Ref<engine::Text>(title), l = engine::Ref<Level>(lv)] {
                if (t && l) t->text = run_time_text("LV #", {std::to_string(l->number())});
            });
    }
    popup->set_active(false);
}

GameObject* map_page(GameObject* pages, const MapData& map, const MapData* next, size_t map_count) {
    GameObject* page = stretched(pages, map.mapName);
    auto* manager = page->add_component<MapLevelManager>();
    manager->mapName = map.mapName;
    manager->mapIndex = map.mapIndex;
    manager->mapBuildName = map.mapBuildName;
    manager->ExpectHP1 = map.ExpectHP1;
    manager->ExpectHP2 = map.ExpectHP2;
    if (next) manager->nextMapName = next->mapName;

    manager->MapText =
        label(rect(page, "MapText", {0.5f, 0}, {0.5f, 0}, {0, 190}, {1200, 96}), map.mapName, kTitle);
    label(rect(page, "MapCount", {0.5f, 0}, {0.5f, 0}, {0, 286}, {1200, 40}),
          run_time_text("MAP # OF #", {std::to_string(map.mapIndex + 1), std::to_string(map_count)}), kSmall,
          TextAnchor::MiddleCenter, kMuted);
    // The card's mark of a finished ladder, between the count and the tiles.
    GameObject* done = rect(page, "MapCompleted", {0.5f, 0}, {0.5f, 0}, {0, 334}, {340, 60});
    fill(done, kPanel, 30, false);
    fill(stretched(done, "Edge"), kSuccess, 30, false)->outline_width = 3;
    icon(done, "Check", "ui/check.svg", {0, 0.5f}, {0, 0.5f}, {16, 0}, {40, 40});
    label_child(done, "MapCompletedText", "COMPLETED", kSmall, TextAnchor::MiddleCenter, kSuccess)
        ->game_object()
        .get_component<engine::RectTransform>()
        ->stretch(56, 0, 16, 0);
    done->set_active(false);
    manager->MapCompleted = done;

    for (int j = 1; j <= MapLevelManager::levelCount; ++j) {
        const int column = (j - 1) % 4, row = (j - 1) / 4;
        const float x = (static_cast<float>(column) - 1.5f) * (level_size().x + kLevelGap);
        const float y = kLadderTop + static_cast<float>(row) * (level_size().y + kLadderRowGap);
        manager->levelObjects.push_back(level_button(page, j, {x, y}));
    }
    add_map_best_line(page, map.mapBuildName);
    start_popup(page, *manager, map.mapName);
    page->set_active(false);
    return page;
}

// The carousel's animator: each turn slides the new page in from the side it comes from.
void carousel_animator(GameObject* pages) {
    // Sits on the parent of all the pages, so one animator moves and fades whichever page is
    // showing. The group carries the alpha that the states below animate.
    pages->add_component<engine::CanvasGroup>();
    auto* anim = pages->add_component<engine::Animator>();
    anim->add_state({"Idle", 0, false, "", {}, {}});
    // Slides in from 240 to the right in 0.3 seconds while the alpha rises from 0.2 to 1 in the
    // first 0.2, so the page is fully visible before it stops. It then returns to Idle.
    anim->add_state({"Forward",
                     0.3f,
                     false,
                     "Idle",
                     {engine::Animator::anchored_x("", 240, 0, 0, 0.3f, engine::Ease::EaseOut),
                      engine::Animator::alpha("", 0.2f, 1, 0, 0.2f)},
                     {}});
    // The mirror image of Forward, starting 240 to the left. Timings should change in both
    // together, or the two directions will feel different.
    anim->add_state({"Backwards",
                     0.3f,
                     false,
                     "Idle",
                     {engine::Animator::anchored_x("", -240, 0, 0, 0.3f, engine::Ease::EaseOut),
                      engine::Animator::alpha("", 0.2f, 1, 0, 0.2f)},
                     {}});
    anim->add_transition({"", "Forward", "ForwardTrigger", "", 0});
    anim->add_transition({"", "Backwards", "BackwardsTrigger", "", 0});
}

}  // namespace

// Keeps everything in one box at the right edge, so the car stays visible beside it. The last
// choice starts at 610 and its note ends at 796, just inside the box height of 820.
void build_race_select(GameObject* canvas, main_menu& menu) {
    GameObject* panel = screen_panel(canvas, "RaceSelect", 0.55f);
    menu.RaceSelect = panel;
    GameObject* card = card_of(panel);
    back_button(card, menu);
    GameObject* box = rect(card, "RaceCard", {1, 0}, {1, 0}, {-kMargin, 196}, {800, 820});
    panel_look(box, 24);
    label(rect(box, "Title", {0.5f, 0}, {0.5f, 0}, {0, 40}, {700, 90}), "RACE", kTitle);
    GameObject* stats = rect(box, "CarStats", {0.5f, 0}, {0.5f, 0}, {0, 140}, {720, 44});
    label(stats, "", kSmall, TextAnchor::MiddleCenter, kMuted);
    stats->add_component<CarStatsLine>();
    // The counts in this note are fixed text, while the map screen takes its pages from the loaded
    // data and its ladder from levelCount. Adding maps or levels means editing the note as well.
    choice(box, "OpenMap", "CAREER", "15 MAPS  \u00B7  8 LEVELS EACH", 230, ButtonStyle::Primary, menu,
           &main_menu::OpenMap);
    choice(box, "GoLocalRace", "LOCAL RACE", "BET AGAINST A FRIEND NEARBY", 420, ButtonStyle::Secondary, menu,
           &main_menu::GoLocalRace);
    choice(box, "GoTimeTrial", "TIME TRIAL", "RACE YOUR GHOST, NOTHING AT STAKE", 610, ButtonStyle::Secondary,
           menu, &main_menu::GoTimeTrial);
}

void build_map_screen(GameObject* canvas, main_menu& menu) {
    // MapMenu first: its backdrop lies under the carousel, so a page's start popup covers the
    // Back button too.
    GameObject* map_menu = stretched(canvas, "MapMenu");
    fill(stretched(map_menu, "Dim"), kNight);  // the map screen hides the garage
    // Each page's race scene behind it; they sit here, under the Back button, and follow the carousel.
    GameObject* scenes = stretched(map_menu, "ScenePictures");
    auto* backdrops = scenes->add_component<MapBackdrops>();
    auto loaded = load_maps(data_path("maps.json"));
    if (loaded)
        for (const MapData& m : loaded->maps) {
            GameObject* picture = stretched(scenes, m.mapName + " Scene");
            if (const SceneArt* art = loaded->find_scene(m.mapBuildName)) scene_picture(picture, *art);
            backdrops->pictures.push_back(picture);
        }
    back_button(map_menu, menu);
    label(rect(map_menu, "MapHint", {0.5f, 1}, {0.5f, 1}, {0, -70}, {1200, 40}), "PICK AN OPEN LEVEL", kSmall,
          TextAnchor::MiddleCenter, kMuted);
    map_menu->set_active(false);
    menu.MapMenu = map_menu;

    GameObject* map = stretched(canvas, "Map");
    auto* carousel = map->add_component<MapSelect>();
    // The carousel's arrows before the pages, so that a page's start popup dims them with the rest.
    engine::Button* prev = button(map, "previousButton", "\u25C0", {0, 0.5f}, {0, 0.5f}, {kMargin, 40},
                                  {120, 200}, ButtonStyle::Secondary, 56);
    engine::Button* next = button(map, "nextButton", "\u25B6", {1, 0.5f}, {1, 0.5f}, {-kMargin, 40},
                                  {120, 200}, ButtonStyle::Secondary, 56);
    auto* carousel_ref = carousel;
    prev->on_click.add_listener([c = engine::Ref<MapSelect>(carousel_ref)] {
        if (c) c->OnPreviousMap();
    });
    next->on_click.add_listener([c = engine::Ref<MapSelect>(carousel_ref)] {
        if (c) c->OnNextMap();
    });
    carousel->previousButton = prev;
    carousel->nextButton = next;
    GameObject* pages = stretched(map, "Pages");
    carousel_animator(pages);
    backdrops->carousel = carousel;
    if (loaded) {
        for (const MapData& m : loaded->maps)
            carousel->maps.push_back(map_page(pages, m, loaded->next_map(m.mapName), loaded->maps.size()));
    } else {
        engine::log_line("garage: no map pages: ", loaded.error);
    }
    map->set_active(false);
    menu.Map = map;
}

}  // namespace game::garage_layout
