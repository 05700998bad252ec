// The time-trial list: one button per race scene, "StartTimeTrial 1_NightCity" and so on, each with the
// selected car's best on that strip.
#include <string>

#include "game/garage/main_menu.h"
#include "game/maps/best_line.h"
#include "game/race/medal_line.h"
#include "game/scenes/garage_layout.h"

namespace game::garage_layout {

using engine::GameObject;
using engine::TextAnchor;

namespace {

// scene is the identifier passed to StartTimeTrial and BestLine and used in object names; title is
// only what the button shows.
struct TrialScene {
    const char* scene;
    const char* title;
};
// The card has room for three: a fourth button would start at 740 and run past the card's 760.
constexpr TrialScene kScenes[] = {
    {"1_NightCity", "NIGHT CITY"}, {"2_Miami", "MIAMI"}, {"3_ViceCity", "VICE CITY"}};

}  // namespace

void build_time_trial_list(GameObject* canvas, main_menu& menu) {
    GameObject* panel = screen_panel(canvas, "TimeTrialTab", 0.55f);
    menu.TimeTrialTab = panel;
    GameObject* card = card_of(panel);
    back_button(card, menu);
    GameObject* box = rect(card, "TimeTrialCard", {1, 0}, {1, 0}, {-kMargin, 196}, {860, 842});
    panel_look(box, 24);
    label(rect(box, "Title", {0.5f, 0}, {0.5f, 0}, {0, 40}, {760, 90}), "TIME TRIAL", kTitle);
    label(rect(box, "Note", {0.5f, 0}, {0.5f, 0}, {0, 130}, {760, 40}), "RACE YOUR GHOST \u00B7 NO PRIZE",
          kSmall, TextAnchor::MiddleCenter, kMuted);
    float y = 200;
    for (const TrialScene& s : kScenes) {
        const std::string name = std::string("StartTimeTrial ") + s.scene;
        engine::Button* b =
            button(box, name, s.title, {0.5f, 0}, {0.5f, 0}, {0, y}, {704, 120}, ButtonStyle::Primary, 48);
        b->on_click.add_listener([m = engine::Ref<main_menu>(&menu), scene = std::string(s.scene)] {
            if (m) m->StartTimeTrial(scene);
        });
        GameObject* best = rect(box, name + " Best", {0.5f, 0}, {0.5f, 0}, {0, y + 124}, {704, 40});
        label(best, "", kSmall, TextAnchor::MiddleCenter, kMuted);
        best->add_component<BestLine>()->scene = s.scene;
        // The selected car's medal times on this strip ("MEDALS …" while they are worked out).
        GameObject* medals = rect(box, name + " Medals", {0.5f, 0}, {0.5f, 0}, {0, y + 164}, {800, 40});
        label(medals, "", kSmall, TextAnchor::MiddleCenter, kWarning);
        medals->add_component<MedalLine>()->scene = s.scene;
        y += 214;
    }
    panel->set_active(false);
}

// Adds the same kind of line to a page the caller has built. It spans 812 to 856 from the page's
// top, so the page must keep that strip free.
void add_map_best_line(GameObject* page, const std::string& scene) {
    // Under the ladder's second row of tiles.
    GameObject* line = rect(page, "BestTime", {0.5f, 0}, {0.5f, 0}, {0, 812}, {1200, 44});
    label(line, "", kSmall, TextAnchor::MiddleCenter, kMuted);
    line->add_component<BestLine>()->scene = scene;
}

}  // namespace game::garage_layout
