// The local race lobby and the loading overlay.
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "game/garage/main_menu.h"
#include "game/look/ui_scale.h"
#include "game/look/widget_theme.h"
#include "game/scenes/garage_layout.h"

namespace game::garage_layout {

using engine::GameObject;
using engine::TextAnchor;

void build_lobby(GameObject* canvas, main_menu& menu) {
    GameObject* panel = screen_panel(canvas, "LocalRaceTab", 0.55f);
    menu.LocalRaceTab = panel;
    GameObject* card = card_of(panel);
    back_button(card, menu);
    // The card ends a margin under the buttons, and grows to hold the state line when JOIN gives one.
    // The touch layout's taller slider and field push the rows under them down.
    const float bet_h = look::touch(80), field_h = look::touch(100);
    const float below_bet = bet_h - 80, below_field = below_bet + field_h - 100;
    GameObject* box = rect(card, "LobbyCard", {1, 0}, {1, 0}, {-kMargin, 196}, {860, 664 + below_field});
    panel_look(box, 24);
    label(rect(box, "Title", {0.5f, 0}, {0.5f, 0}, {0, 40}, {760, 90}), "LOCAL RACE", kTitle);

    label(rect_tl(box, "BetCaption", {48, 150}, {400, 44}), "BET", kSmall, TextAnchor::MiddleLeft, kMuted);
    GameObject* slider_obj = rect_tl(box, "SetBet", {48, 196}, {560, bet_h});
    auto* slider = slider_obj->add_component<engine::Slider>();
    look::themed(*slider);
    slider->set_whole_numbers(true);
    auto* range = slider_obj->add_component<BetSliderRange>();
    slider->on_value_changed.add_listener(
        [m = engine::Ref<main_menu>(&menu), r = engine::Ref<BetSliderRange>(range)](float bet) {
            if (m && !(r && r->syncing)) m->SetBet(bet);
        });
    menu.Bet = label(rect_tl(box, "Bet", {620, 196}, {192, bet_h}), "0$", kButton, TextAnchor::MiddleRight);

    label(rect_tl(box, "AddressCaption", {48, 310 + below_bet}, {400, 44}), "HOST ADDRESS", kSmall,
          TextAnchor::MiddleLeft, kMuted);
    auto* field = rect_tl(box, "ip_connect", {48, 356 + below_bet}, {764, field_h})
                      ->add_component<engine::InputField>();
    look::themed(*field);
    field->placeholder = "192.168.0.10";
    field->character_limit = 45;  // the longest written network address
    field->on_end_edit.add_listener([m = engine::Ref<main_menu>(&menu)](const std::string& text) {
        if (m) m->SetIP(text);
    });
    menu.ip_connect = field;

    on_click(button(box, "StartLobby", "HOST", {0, 0}, {0, 0}, {48, 496 + below_field}, {370, 120},
                    ButtonStyle::Secondary),
             menu, &main_menu::StartLobby);
    on_click(button(box, "JoinLobby", "JOIN", {0, 0}, {0, 0}, {442, 496 + below_field}, {370, 120},
                    ButtonStyle::Primary),
             menu, &main_menu::JoinLobby);
    menu.State = label(rect_tl(box, "State", {48, 636 + below_field}, {764, 52}), "", kBody,
                       TextAnchor::MiddleCenter, kMuted);
    auto* fit = box->add_component<FitToMessage>();
    fit->message = menu.State;
    fit->bare_height = 496 + below_field + 120 + kMargin;
    fit->message_height = 636 + below_field + 52 + kMargin;
}

// build_engine_screen: garage_layout_tuning.cpp.

void build_loading_overlay(GameObject* canvas, main_menu& menu) {
    // Shown while the garage sets itself up and while a race loads; it catches every press.
    GameObject* overlay = stretched(canvas, "loadingScreen");
    fill(overlay, kNight);
    label(rect(overlay, "LoadingText", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -20}, {1000, 100}), "LOADING...",
          kTitle);
    fill(rect(overlay, "LoadingBar", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 70}, {320, 10}), kAccent, 5, false);
    menu.loadingScreen = overlay;
}

}  // namespace game::garage_layout
