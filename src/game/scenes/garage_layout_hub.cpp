// The garage hub's interface: the top bar (level badge and experience bar at the left, cash and gems at
// the right), the car line under it, and the menu: a row of buttons along the bottom with RACE largest,
// and the two watch-video offers at the right.
#include "engine/ui/rect_transform.h"
#include "game/garage/main_menu.h"
#include "game/garage/refusal_note.h"
#include "game/look/bank_format.h"
#include "game/look/ui_scale.h"
#include "game/scenes/garage_layout.h"
#include "game/services/platform_traits.h"

namespace game::garage_layout {

using engine::GameObject;
using engine::TextAnchor;

namespace {

// A dark pill with an icon at its left and a right-aligned value.
engine::Text* money_pill(GameObject* bar, const std::string& name, const std::string& value_name,
                         const std::string& icon_art, float right_offset, float width) {
    GameObject* pill = rect(bar, name, {1, 0}, {1, 0}, {-right_offset, kMargin}, {width, look::touch(96)});
    panel_look(pill, 48);
    icon(pill, "Icon", icon_art, {0, 0.5f}, {0, 0.5f}, {18, 0}, {64, 64});
    GameObject* value = stretched(pill, value_name, 88, 0, 24, 0);  // four digits at 44 fit
    return label(value, "0", kButton, TextAnchor::MiddleRight);
}

}  // namespace

void build_top_bar(GameObject* canvas, main_menu& menu) {
    GameObject* bar = stretched(canvas, "TopBar");

    GameObject* badge = rect_tl(bar, "LevelBadge", {kMargin, kMargin}, {120, 120});
    fill(badge, kAccent, 18, false);
    label(rect(badge, "LevelCaption", {0.5f, 0}, {0.5f, 0}, {0, 12}, {120, 28}), "LEVEL", 22);
    menu.LevelText = label(rect(badge, "LevelText", {0.5f, 1}, {0.5f, 1}, {0, -10}, {120, 76}), "1", 60);

    // The touch layout's bar is shorter, so DAILY and the larger gear fit between it and the cash.
    const float exp_width = look::ui_scale().touch ? 440 : 560;
    GameObject* exp = rect_tl(bar, "Experience", {kMargin + 144, kMargin + 12}, {exp_width, 96});
    label(rect_tl(exp, "ExpCaption", {0, 0}, {280, 40}), "EXPERIENCE", kSmall, TextAnchor::MiddleLeft,
          kMuted);
    menu.ExpText = label(rect(exp, "ExpText", {1, 0}, {1, 0}, {0, 0}, {280, 40}), "0/500", kSmall,
                         TextAnchor::MiddleRight);
    GameObject* track = rect_tl(exp, "ExpTrack", {0, 52}, {exp_width, 28});
    fill(track, kEdge, 14, false);
    GameObject* done = stretched(track, "ExpBar", 4, 4, 4, 4);
    fill(done, kCyan, 0, false);
    done->add_component<EmptyBarHider>();
    auto* done_rt = done->get_component<engine::RectTransform>();
    done_rt->pivot = {0, 0.5f};  // the bar grows from the left edge of the track, 4 in
    done_rt->anchored_position = {4, 0};
    done_rt->set_scale({0, 1});
    menu.ExpBar = done_rt;

    // From the right: gems, cash, then the settings gear (built with the settings screen).
    menu.Bank_Gem = money_pill(bar, "GemPill", "Bank_Gem", "ui/gem.svg", kMargin, kGemPillWidth);
    menu.Bank = money_pill(bar, "CashPill", "Bank", "ui/coin.svg", kMargin + kGemPillWidth + kTopBarGap,
                           kCashPillWidth);
}

void build_refusal_note(GameObject* canvas, main_menu& menu) {
    // Under the top bar and the screens' titles, over every screen; it never takes the pointer.
    GameObject* holder = stretched(canvas, "refusal_note");
    auto* note = holder->add_component<RefusalNote>();
    GameObject* pill = rect(holder, "refusal_pill", {0.5f, 0}, {0.5f, 0}, {0, 322}, {1160, 76});
    fill(pill, kPanel, 38, false);
    fill(stretched(pill, "Edge"), kDanger, 38, false)->outline_width = 3;
    note->refusal_text = label_child(pill, "refusal_text", "", kBody);
    note->refusal_pill = pill;
    pill->set_active(false);
    menu.refusal_note = note;
}

void build_car_info(GameObject* canvas, main_menu& menu) {
    GameObject* panel = rect(canvas, "CarInfoPanel", {0.5f, 0}, {0.5f, 0}, {0, 196}, {1100, 84});
    panel_look(panel, 42);
    menu.car_info = label_child(panel, "car_info", "", 40);
    menu.car_info->game_object().set_active(false);  // shown once the start-up has a car line
    panel->set_active(false);
}

void build_menu(GameObject* canvas, main_menu& menu) {
    GameObject* panel = stretched(canvas, "Menu");
    menu.Menu = panel;

    GameObject* row = bottom_band(panel, "MenuRow", kMargin, 150);
    struct Entry {
        const char* name;
        const char* caption;
        float x, width;
        void (main_menu::*operation)();
    };
    const Entry entries[] = {
        {"ExitGame", "EXIT", 0, 220, &main_menu::ExitGame},
        {"GoGarage", "CARS", 244, 320, &main_menu::GoGarage},
        {"OpenMap", "MAPS", 588, 320, &main_menu::OpenMap},
        {"GoLocalRace", "LOCAL RACE", 932, 380, &main_menu::GoLocalRace},
    };
    for (const Entry& e : entries) {
        engine::Button* b =
            row_button(row, e.name, e.caption, e.x, 30, {e.width, 120}, ButtonStyle::Secondary);
        on_click(b, menu, e.operation);
        // A browser page has nothing to exit to: the tab or the installed app is closed by the system.
        if (e.operation == &main_menu::ExitGame && !platform_traits().can_quit)
            b->game_object().set_active(false);
    }
    engine::Button* race =
        button(row, "GoRaces", "RACE", {1, 0}, {1, 0}, {0, 0}, {480, 150}, ButtonStyle::Primary, 60);
    spread_in_row(&race->game_object(), kMenuRowWidth - 480, 480, kMenuRowWidth);
    on_click(race, menu, &main_menu::GoRaces);

    // The watch-video offers, stacked at the right above the row, ending over RACE.
    GameObject* offers = rect(bottom_band(panel, "VideoOfferBand", kMargin + 150 + 30, 264), "VideoOffers",
                              {1, 0}, {1, 0}, {0, 0}, {380, 264});
    spread_in_row(offers, kMenuRowWidth - 380, 380, kMenuRowWidth);
    engine::Button* cash = button(offers, "watch_video_button", "\u25B6  +" + cash_text(menu.video_ad_prize),
                                  {0, 0}, {0, 0}, {0, 0}, {380, 120}, ButtonStyle::Secondary, 40);
    spread_in_row(&cash->game_object(), 0, 380, 380);
    on_click(cash, menu, &main_menu::Watch_Video_Ad);
    menu.watch_video_button = &cash->game_object();
    menu.watch_video_button->set_active(false);  // the start-up shows it
    engine::Button* xp = button(offers, "Watch_Video_Ad_XP", "\u25B6  +500 XP", {0, 0}, {0, 0}, {0, 144},
                                {380, 120}, ButtonStyle::Secondary, 40);
    spread_in_row(&xp->game_object(), 0, 380, 380);
    on_click(xp, menu, &main_menu::Watch_Video_Ad_XP);

    // Said only while another copy of the game writes the save folder: above the row, left of the offers.
    GameObject* notice = rect(bottom_band(panel, "SaveNoticeBand", kMargin + 150 + 30, 150),
                              "SaveNoticePanel", {0, 0}, {0, 0}, {0, 0}, {1100, 150});
    spread_in_row(notice, 0, 1100, kMenuRowWidth);
    panel_look(notice, 24);
    menu.SaveNotice =
        label(stretched(notice, "SaveNotice", 28, 12, 28, 12), "", kBody, TextAnchor::MiddleLeft, kWarning);
    menu.SaveNotice->wrap = true;
    notice->set_active(false);  // the start-up shows it when needed
    panel->set_active(false);
}

}  // namespace game::garage_layout
