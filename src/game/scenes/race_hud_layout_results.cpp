// The results screen: the centred dialog (state in large type, then prize, experience and time, then
// the buttons) and the three popups that can open over it.
#include <functional>
#include <string>
#include <utility>

#include "engine/audio/audio_source.h"
#include "game/content/sound_synthesis.h"
#include "game/look/ui_scale.h"
#include "game/race/race_hud.h"
#include "game/race/race_hud_widgets.h"
#include "game/scenes/race_hud_layout_parts.h"
#include "game/shell/boot/car_list.h"
#include "game/shell/boot/roster_constants.h"

namespace game::race_hud_layout {
namespace {

using engine::GameObject;
using engine::Vec2;
using namespace race_hud_widgets;

// Wide enough that the longest state ("TIME TRIAL" in Russian, about 800 at the title size), centred,
// ends short of SLIP in the top right corner.
constexpr Vec2 kDialogSize{1240, 760};
constexpr Vec2 kPopupSize{920, 480};

// A screen that opens with the interface click and dims what lies under it (and catches the pointer).
GameObject* add_backdrop_screen(GameObject* parent, const std::string& name, float dim) {
    GameObject* screen = stretched(parent, name);
    screen->add_component<engine::Image>()->color = {0, 0, 0, dim};
    auto* click = screen->add_component<engine::AudioSource>();
    click->set_clip(synthesized_clip(SoundId::Click1));
    click->play_on_start = true;  // and again every time it is shown
    return screen;
}

GameObject* add_window(GameObject* parent, const std::string& name, Vec2 size, float opacity) {
    GameObject* window = pinned(parent, name, {0.5f, 0.5f}, {0, 0}, size);
    fill(window, {kPanel.r, kPanel.g, kPanel.b, opacity}, 18);
    GameObject* edge = stretched(window, "Edge");
    engine::Image* line = fill(edge, kEdge, 18);
    line->outline_width = 4;
    line->raycast_target = false;
    return window;
}

engine::Text* add_row(GameObject* parent, const std::string& name, float top, float height,
                      const std::string& text, float size, engine::Color color) {
    GameObject* row = pinned(parent, name, {0.5f, 0}, {0, top}, {kDialogSize.x - 80, height});
    row->get_component<engine::RectTransform>()->pivot = {0.5f, 0};
    return label(row, text, size, engine::TextAnchor::MiddleCenter, color);
}

std::function<void()> call(engine::Ref<race_hud> hud, void (race_hud::*operation)()) {
    return [hud = std::move(hud), operation] {
        if (hud) (hud.get()->*operation)();
    };
}

void bind(engine::Button* button, engine::Ref<race_hud> hud, void (race_hud::*operation)()) {
    button->on_click.add_listener(call(std::move(hud), operation));
}

struct PopupButton {
    std::string name, caption;
    std::function<void()> action;
};

GameObject* add_popup(GameObject* parent, const std::string& name, const std::string& title,
                      const std::string& message, const PopupButton& no, const PopupButton& yes) {
    GameObject* popup = add_backdrop_screen(parent, name, 0.55f);
    GameObject* panel =
        add_window(popup, "Panel", kPopupSize, 1);  // opaque: the dialog must not show through
    label(pinned(panel, "Title", {0.5f, 0}, {0, 50}, {kPopupSize.x - 80, 80}), title, kButton + 4,
          engine::TextAnchor::MiddleCenter, kAccent);
    engine::Text* text = label(pinned(panel, "Message", {0.5f, 0}, {0, 150}, {kPopupSize.x - 120, 140}),
                               message, kBody, engine::TextAnchor::MiddleCenter, kMuted);
    text->wrap = true;
    engine::Button* left = tinted_button(panel, no.name, no.caption, {0, 0}, {0.5f, 0.5f},
                                         {kPopupSize.x / 2 - 215, kPopupSize.y - 100},
                                         {380, game::look::touch(110)}, ButtonStyle::Secondary, kCyan);
    if (no.action) left->on_click.add_listener(no.action);
    left->backs_out = true;  // Esc and B answer no
    engine::Button* right = tinted_button(panel, yes.name, yes.caption, {0, 0}, {0.5f, 0.5f},
                                          {kPopupSize.x / 2 + 215, kPopupSize.y - 100},
                                          {380, game::look::touch(110)}, ButtonStyle::Primary, kAccent);
    if (yes.action) right->on_click.add_listener(yes.action);
    popup->set_active(false);
    return popup;
}

std::string advert_car_name() {
    CarList* list = CarList::Instance();
    if (list && static_cast<int>(list->carList.size()) > kAdCarIndex) return list->carList[kAdCarIndex].name;
    return "a new car";
}

}  // namespace

void build_results_screen(GameObject* canvas, race_hud& hud) {
    engine::Ref<race_hud> h(&hud);
    GameObject* tab = add_backdrop_screen(canvas, "FinishTab", 0.6f);
    hud.FinishTab = tab;

    // The texts the results fill in, found by the paths "Dialog/state" ... "Dialog/time".
    GameObject* dialog = add_window(tab, "Dialog", kDialogSize, 1);  // opaque: no car under the text
    add_row(dialog, "state", 40, 110, "", kTitle + 8, kText);
    add_row(dialog, "prize", 160, 72, "", kButton + 4, kSuccess);
    add_row(dialog, "exp", 236, 52, "", kBody, kCyan);
    add_row(dialog, "time", 292, 52, "", kBody, kMuted);

    // The buttons sit in their own group so a popup can dim and lock them.
    GameObject* window = pinned(tab, "dialogWindow", {0.5f, 0.5f}, {0, 0}, kDialogSize);
    window->add_component<engine::CanvasGroup>();
    hud.dialogWindow = window;

    engine::Button* twice = tinted_button(window, "double_reward_button", "DOUBLE REWARD", {0, 0},
                                          {0.5f, 0.5f}, {kDialogSize.x / 2, 550},
                                          {600, game::look::touch(100)}, ButtonStyle::Primary, kSuccess);
    twice->game_object().add_component<engine::CanvasGroup>();
    bind(twice, h, &race_hud::DoubleReward);
    hud.double_reward_button = &twice->game_object();
    hud.double_reward_button->set_active(false);

    engine::Button* back =
        tinted_button(window, "BackButton", "BACK", {0, 0}, {0.5f, 0.5f}, {kDialogSize.x / 2 - 225, 680},
                      {410, game::look::touch(110)}, ButtonStyle::Secondary, kCyan);
    bind(back, h, &race_hud::BackToGarage);
    hud.BackButton = &back->game_object();
    engine::Button* next = tinted_button(window, "NextRaceButton", "NEXT RACE", {0, 0}, {0.5f, 0.5f},
                                         {kDialogSize.x / 2 + 225, 680}, {410, game::look::touch(110)},
                                         ButtonStyle::Primary, kAccent);
    bind(next, h, &race_hud::NextRace);
    hud.NextRaceButton = &next->game_object();
    // The margin, the best and the time slip (under the popups, which come after).
    build_results_extras(tab, dialog, window, hud, kDialogSize);

    // Shown instead of NEXT RACE when the next level's power lock is above the car; OK leaves the
    // results with BACK, UPGRADE goes to the engine shop. It lies under the other popups: it comes
    // 3 s after the results, and a popup opened with them is answered first.
    GameObject* popup = add_popup(tab, "notEnoughtHPPopup", "NOT ENOUGH POWER",
                                  "The next race needs more power.", {"OK", "OK", {}},
                                  {"OnYesButtonClicked", "UPGRADE", call(h, &race_hud::OnYesButtonClicked)});
    if (engine::Transform* ok = popup->transform().find("Panel/OK"))
        ok->game_object().get_component<engine::Button>()->on_click.add_listener(
            [p = engine::Ref<GameObject>(popup)] {
                if (p) p->set_active(false);
            });
    hud.notEnoughtHPPopup = popup;

    hud.upgradePopup = add_popup(tab, "upgradePopup", "UPGRADE YOUR ENGINE?",
                                 "More power wins races. Open the engine shop now?",
                                 {"OnNoButtonClicked", "NOT NOW", call(h, &race_hud::OnNoButtonClicked)},
                                 {"OnYesButtonClicked", "UPGRADE", call(h, &race_hud::OnYesButtonClicked)});
    hud.carPopup =
        add_popup(tab, "carPopup", "WIN A NEW CAR!", "Watch adverts to get the " + advert_car_name() + ".",
                  {"OnNoCarButtonClicked", "LATER", call(h, &race_hud::OnNoCarButtonClicked)},
                  {"OnYesCarButtonClicked", "SHOW ME", call(h, &race_hud::OnYesCarButtonClicked)});
    tab->set_active(false);
}

}  // namespace game::race_hud_layout
