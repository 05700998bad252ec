// The car roster screen: arrows either side of the stand, and along the bottom the price tag (the buy
// control) or the select button, the pay-by-adverts button with its counter, and the minimum-level
// badge above them.
#include "game/garage/main_menu.h"
#include "game/scenes/garage_layout.h"

namespace game::garage_layout {

using engine::GameObject;
using engine::TextAnchor;

void build_roster(GameObject* canvas, main_menu& menu) {
    // No dimmed backdrop of its own: the car is what the player looks at (the world dimmer darkens the
    // room behind it).
    GameObject* panel = screen_panel(canvas, "Garage", 0);
    menu.Garage = panel;
    GameObject* card = card_of(panel);
    back_button(card, menu);

    auto* arrows = panel->add_component<BrowseArrows>();
    arrows->menu = &menu;
    arrows->prev = button(card, "PrevCar", "\u25C0", {0, 0.5f}, {0, 0.5f}, {kMargin, 20}, {140, 200},
                          ButtonStyle::Secondary, 56);
    arrows->next = button(card, "NextCar", "\u25B6", {1, 0.5f}, {1, 0.5f}, {-kMargin, 20}, {140, 200},
                          ButtonStyle::Secondary, 56);
    on_click(arrows->prev.get(), menu, &main_menu::PrevCar);
    on_click(arrows->next.get(), menu, &main_menu::NextCar);

    GameObject* actions = rect(card, "RosterActions", {0.5f, 1}, {0.5f, 1}, {0, -kMargin}, {1100, 130});

    // The price tag buys the car: child 0 its caption, child 1 the price.
    GameObject* tag = rect_tl(actions, "car_price", {340, 0}, {420, 130});
    fill(tag, kAccent, 65);
    on_click(tag->add_component<engine::Button>(), menu, &main_menu::BuyCar);
    label(rect(tag, "Caption", {0.5f, 0}, {0.5f, 0}, {0, 14}, {420, 32}), "BUY", kSmall);
    label(rect(tag, "Price", {0.5f, 1}, {0.5f, 1}, {0, -14}, {420, 70}), "0$", 52);
    menu.car_price = tag;

    engine::Button* select = button(actions, "car_select_button", "SELECT", {0, 0}, {0, 0}, {340, 0},
                                    {420, 130}, ButtonStyle::Success);
    icon(&select->game_object(), "Check", "ui/check.svg", {0, 0.5f}, {0, 0.5f}, {28, 0}, {64, 64});
    on_click(select, menu, &main_menu::BuyCar);
    menu.car_select_button = &select->game_object();

    engine::Button* ads = button(actions, "car_pay_ads_button", "", {0, 0}, {0, 0}, {784, 0}, {300, 130},
                                 ButtonStyle::Secondary);
    if (engine::Transform* l = ads->game_object().transform().find("Label")) {
        l->game_object().get_component<engine::Text>()->text = "\u25B6  ADS";
        l->game_object().get_component<engine::RectTransform>()->stretch(0, 10, 0, 60);
    }
    label(rect(&ads->game_object(), "num", {0.5f, 1}, {0.5f, 1}, {0, -12}, {300, 56}), "0/0", kBody,
          TextAnchor::MiddleCenter, kCyan);
    on_click(ads, menu, &main_menu::Watch_Pay_Ad);
    menu.car_pay_ads_button = &ads->game_object();
    menu.car_pay_ads_button->set_active(false);

    GameObject* badge =
        rect(card, "CarLevelMinimumBadge", {0.5f, 1}, {0.5f, 1}, {0, -(kMargin + 130 + 20)}, {300, 68});
    fill(badge, kPanel, 34, false);
    fill(stretched(badge, "Edge"), kDanger, 34, false)->outline_width = 3;
    icon(badge, "Lock", "ui/lock.svg", {0, 0.5f}, {0, 0.5f}, {22, 0}, {44, 44});
    menu.CarLevelMinimum = label(stretched(badge, "CarLevelMinimum", 60, 0, 16, 0), "", kBody,
                                 TextAnchor::MiddleCenter, kDanger);
    badge->set_active(false);
}

}  // namespace game::garage_layout
