// The daily reward calendar's panel: a dimmed card with the title, a row of day tiles (each its title,
// reward, claimed mark and double offer), the Back button and two swaying watch-video offers. The
// calendar (daily_reward) and the reminders (notification_manager) sit on their own scene objects, and
// the menu gets a DAILY button.
#include "game/scenes/garage_layout_daily_rewards.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "game/ads/ad_manager.h"
#include "game/content/car_templates.h"
#include "game/content/daily_rewards_data.h"
#include "game/content/data_paths.h"
#include "game/garage/main_menu.h"
#include "game/look/ui_scale.h"
#include "game/rewards/daily_reward.h"
#include "game/rewards/notification_manager.h"
#include "game/scenes/garage_layout.h"
#include "game/shell/boot/car_list.h"
#include "game/shell/localization/run_time_text.h"

namespace game::garage_layout {

using engine::GameObject;
using engine::TextAnchor;

namespace {

constexpr float kTileWidth = 220, kTileHeight = 320;
// The row rests at -500 at the most, so its origin sits 500 right of where the first tile shows.
constexpr float kFirstTileX = 72;
constexpr float kRowOrigin = kFirstTileX - daily_reward::kRowRightEnd;
constexpr float kViewInset = kMargin;  // the row's window keeps its tiles inside the safe margin

// The stock picture of a car day's car, beside its other art ("cars/<car>/thumb.svg"); empty when the
// roster does not know the car. The roster is the one the car list read at boot.
std::string car_thumbnail(const daily_reward& calendar, int index) {
    CarList* list = CarList::Instance();
    const size_t at = static_cast<size_t>(index);
    if (!list || at >= calendar.cars.size()) return "";
    list->load_if_empty();
    for (const auto& car : list->data) {
        if (!car || car->name != calendar.cars[at]) continue;
        const std::string& body = car->art.body.art;  // "cars/<car>/body"
        return body.substr(0, body.find_last_of('/') + 1) + "thumb.svg";
    }
    return "";
}

void build_tile(GameObject* row, int index, daily_reward& calendar) {
    const std::string name = "Claim " + std::to_string(index);
    // Pivot in the middle: the offered tile pulses about its centre.
    GameObject* tile =
        rect(row, name, {0, 0}, {0.5f, 0.5f},
             {index * daily_reward::kTileStep + kTileWidth / 2, kTileHeight / 2}, {kTileWidth, kTileHeight});
    panel_look(tile, 22);
    auto* b = tile->add_component<engine::Button>();
    b->on_click.add_listener([cal = engine::Ref<daily_reward>(&calendar), index] {
        if (cal) cal->Claim(index);
    });

    GameObject* title = rect(tile, "title", {0.5f, 0}, {0.5f, 0}, {0, 16}, {kTileWidth, 50});
    label_child(title, "text", run_time_text("DAY #", {std::to_string(index + 1)}), kBody,
                TextAnchor::MiddleCenter, kMuted);

    const bool car_day = static_cast<size_t>(index) < calendar.type.size() && calendar.type[index] == "car";
    const std::string car_picture = car_day ? car_thumbnail(calendar, index) : "";
    if (!car_picture.empty())
        icon(tile, "Icon", car_picture, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -24}, {kTileWidth - 24, 62});
    else
        icon(tile, "Icon", car_day ? "ui/gem.svg" : "ui/coin.svg", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -24},
             {96, 96});

    GameObject* reward = rect(tile, "reward", {0.5f, 1}, {0.5f, 1}, {0, -70}, {kTileWidth, 56});
    // The text sits 30 left of centre, leaving room for the coin of a cash day.
    label_child(reward, "text", "GET", car_day ? kSmall - 2 : kSmall, TextAnchor::MiddleCenter, kText);
    if (!car_day) icon(reward, "Coin", "ui/coin.svg", {1, 0.5f}, {1, 0.5f}, {-12, 0}, {40, 40});

    GameObject* doubled = rect(tile, "double", {0.5f, 1}, {0.5f, 1}, {0, -12}, {kTileWidth - 24, 50});
    fill(doubled, kAccent, 14, false);
    label_child(doubled, "Label", "\u25B6 x2", kSmall);
    doubled->set_active(false);

    GameObject* claimed = stretched(tile, "claimed");
    fill(claimed, with_alpha(kNight, 0.9f), 22, false);
    icon(claimed, "Check", "ui/check.svg", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -24}, {96, 96});
    label(rect(claimed, "Label", {0.5f, 1}, {0.5f, 1}, {0, -12}, {kTileWidth, 50}), "CLAIMED", kSmall,
          TextAnchor::MiddleCenter, kSuccess);
    claimed->set_active(false);

    // Today's tile: a cyan frame and a "TODAY" tab over its top edge, beyond the pulse.
    GameObject* today = stretched(tile, "today");
    fill(today, kCyan, 22, false)->outline_width = 5;
    GameObject* tab = rect(today, "Tab", {0.5f, 0}, {0.5f, 0.5f}, {0, -8}, {150, 40});
    fill(tab, kCyan, 20, false);
    label_child(tab, "Label", "TODAY", kSmall - 2, TextAnchor::MiddleCenter, kNight);
    today->set_active(false);
}

void fill_days(daily_reward& calendar) {
    auto loaded = load_daily_rewards(data_path("daily_rewards.json"));
    if (!loaded) {
        engine::log_line("daily reward: no calendar days (", loaded.error, ")");
        return;
    }
    calendar.rewards = loaded->rewards();
    calendar.type = loaded->types();
    calendar.cars = loaded->cars();
}

void build_advert_offers(GameObject* card, main_menu& menu) {
    GameObject* offers = stretched(card, "AdvertOffers");
    engine::Button* first = button(offers, "reward_button", "WATCH VIDEO", {1, 1}, {1, 1}, {-440, -kMargin},
                                   {360, look::touch(110)}, ButtonStyle::Primary, 36);
    engine::Button* second =
        button(offers, "reward_button2", "WATCH VIDEO", {1, 1}, {1, 1}, {-kMargin, -kMargin},
               {360, look::touch(110)}, ButtonStyle::Secondary, 36);
    for (engine::Button* offer : {first, second})
        offer->on_click.add_listener([m = engine::Ref<main_menu>(&menu), name = offer->game_object().name()] {
            if (m) m->Watch_Video_Ad_From(name);
        });
    // The dispatcher is kept across loads; it animates whichever scene's offers it was given last.
    if (auto* ads = engine::find_object_of_type<ad_manager>()) {
        ads->reward_button = &first->game_object();
        ads->reward_button2 = &second->game_object();
        ads->rewardButtonRect = nullptr;
        ads->reward_text =
            first->game_object().transform().find("Label")->game_object().get_component<engine::Text>();
        ads->reward_text2 =
            second->game_object().transform().find("Label")->game_object().get_component<engine::Text>();
        ads->timer_1 = 0;
    }
}

void build_menu_button(main_menu& menu) {
    if (!menu.Menu) return;
    // In the top bar's free middle, between the experience bar and the settings slot before the bank;
    // shown with the menu only.
    engine::Button* daily = button(menu.Menu.get(), "Show_Daily_Rewards_Force", "DAILY", {0, 0}, {0.5f, 0},
                                   {look::ui_scale().touch ? 786.f : 934.f, kMargin}, {260, look::touch(96)},
                                   ButtonStyle::Secondary, 40);
    icon(&daily->game_object(), "Icon", "ui/coin.svg", {0, 0.5f}, {0, 0.5f}, {20, 0}, {56, 56});
    if (auto* t = daily->game_object().transform().find("Label"))
        if (auto* rt = t->game_object().get_component<engine::RectTransform>()) rt->stretch(60, 0, 0, 0);
    on_click(daily, menu, &main_menu::Show_Daily_Rewards_Force);
}

}  // namespace

void build_daily_rewards(engine::Scene& scene, GameObject* canvas, main_menu& menu) {
    auto* reminders = scene.create_object("notification_manager")->add_component<notification_manager>();
    reminders->titles = {"Your garage misses you!", "Daily bonus is ready!", "The strip is open tonight!"};
    reminders->subtitles = {"Come back and tune your car.", "Tap to take today's reward.",
                            "New rivals are lining up at the start."};

    auto* calendar = scene.create_object("daily_reward")->add_component<daily_reward>();
    menu.host_calendar(*calendar);
    fill_days(*calendar);

    GameObject* panel = screen_panel(canvas, "daily_rewards_menu", 0.82f);
    menu.daily_rewards_menu = panel;
    GameObject* card = card_of(panel);
    panel_look(stretched(card, "Frame", 24, 176, 24, 24), 28);
    label(rect(card, "Title", {0.5f, 0}, {0.5f, 0}, {0, 200}, {1200, 90}), "DAILY REWARDS", kTitle);
    // Under the Back button's bottom edge (316), which the longer lines would otherwise run under.
    label(rect(card, "Subtitle", {0.5f, 0}, {0.5f, 0}, {0, 326}, {1760, 50}),
          "Come back every day for a bigger prize. Miss a day and the calendar starts over.", kBody,
          TextAnchor::MiddleCenter, kMuted);

    // The row scrolls inside a window across the frame, which clips it: no tile shows past the border.
    GameObject* view = rect(card, "DaysView", {0, 0.5f}, {0, 0.5f}, {kViewInset, 50}, {0, kTileHeight + 100});
    if (auto* rt = view->get_component<engine::RectTransform>()) {
        rt->anchor_max = {1, 0.5f};
        rt->size_delta.x = -2 * kViewInset;
    }
    view->add_component<engine::RectMask>();
    GameObject* strip =
        rect(view, "Days", {0, 0.5f}, {0, 0.5f}, {kRowOrigin - kViewInset, 0}, {10, kTileHeight});
    GameObject* row =
        rect(strip, "list", {0, 0.5f}, {0, 0.5f}, {0, 0},
             {daily_reward::kTileStep * static_cast<float>(calendar->rewards.size()), kTileHeight});
    calendar->list = row->get_component<engine::RectTransform>();
    for (int i = 0; i < static_cast<int>(calendar->rewards.size()); ++i) build_tile(row, i, *calendar);
    label(rect(card, "DragHint", {0, 1}, {0, 1}, {kFirstTileX, -80}, {900, 40}),
          "Drag the row to see every day", kSmall, TextAnchor::MiddleLeft, kMuted);

    back_button(card, menu);
    build_advert_offers(card, menu);
    build_menu_button(menu);
}

}  // namespace game::garage_layout
