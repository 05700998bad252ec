// The tuning screens: the engine screen (the eleven stage kinds and the torque chart), the stage
// screen (lights, price, gain, plus and minus, the pending badge), the gearbox screen (six gear
// sliders, the rev-limit slider and the gear chart), the ENGINE and GEARBOX buttons and the pending
// badge of the menu, and the install-finished alert.
#include "engine/ui/canvas_group.h"
#include "engine/ui/slider.h"
#include "game/car/car.h"
#include "game/car/tuning_bounds.h"
#include "game/garage/engine_stages.h"
#include "game/garage/main_menu.h"
#include "game/garage/tuning_effect.h"
#include "game/look/ui_scale.h"
#include "game/look/widget_theme.h"
#include "game/scenes/dyno_charts.h"
#include "game/scenes/garage_layout.h"
#include "game/shell/localization/run_time_text.h"

namespace game::garage_layout {

using engine::GameObject;
using engine::TextAnchor;

namespace {

// The stage screen's title follows the kind shown.
class StageTitle : public engine::Component {
  public:
    engine::Ref<main_menu> menu;
    void update() override {
        auto* t = get_component<engine::Text>();
        if (!t || !menu) return;
        const stages::StageKind* kind = stages::find_kind(menu->StagePart);
        t->text = kind ? kind->title : "";
    }
};

// + BUY is drawn disabled at stage 5 and − at stage 0: there is nothing to buy or take away.
class StageButtonsLook : public engine::Component {
  public:
    engine::Ref<main_menu> menu;
    engine::Ref<engine::Button> up, down;
    void late_update() override {
        if (!menu) return;
        const int n = menu->stage;
        if (up) up->interactable = n < stages::kMaxStage;
        if (down) down->interactable = n > 0;
    }
};

// Gear sliders beyond the stand car's gear count are greyed: the car ignores them.
class SpareGearDimmer : public engine::Component {
  public:
    engine::Ref<main_menu> menu;
    void update() override {
        GameObject* car_obj = menu ? menu->car.get() : nullptr;
        auto* c = car_obj ? car_obj->get_component<game::car>() : nullptr;
        const int gears = c ? static_cast<int>(c->Gears.size()) : 6;
        engine::Transform& box = transform();
        for (int i = 0; i < box.child_count(); ++i)
            if (auto* g = box.child(i)->game_object().get_component<engine::CanvasGroup>())
                g->alpha = i < gears ? 1.f : 0.35f;
    }
};

// A pending-install badge: the countdown "Text", the gem button with its price "gem", the video button.
GameObject* pending_badge(GameObject* parent, const std::string& name, engine::Vec2 anchor,
                          engine::Vec2 pivot, engine::Vec2 pos, main_menu& menu) {
    GameObject* badge = rect(parent, name, anchor, pivot, pos, {780, look::touch(84) + 26});
    panel_look(badge, 55);
    if (auto* edge = badge->transform().find("Edge"))
        if (auto* img = edge->game_object().get_component<engine::Image>()) img->color = kCyan;
    label(rect(badge, "Text", {0, 0.5f}, {0, 0.5f}, {36, 0}, {400, 80}), "TIME LEFT: 00:00", kBody,
          TextAnchor::MiddleLeft);
    engine::Button* gems = button(badge, "Pay_Gems_UpStage", "", {1, 0.5f}, {1, 0.5f}, {-174, 0},
                                  {160, look::touch(84)}, ButtonStyle::Primary, kBody);
    on_click(gems, menu, &main_menu::Pay_Gems_UpStage);
    icon(&gems->game_object(), "GemIcon", "ui/gem.svg", {0, 0.5f}, {0, 0.5f}, {16, 0}, {52, 52});
    label(rect(badge, "gem", {1, 0.5f}, {1, 0.5f}, {-190, 0}, {80, 84}), "0", kButton,
          TextAnchor::MiddleRight);
    on_click(button(badge, "Watch_Ad_Pending", "\u25B6", {1, 0.5f}, {1, 0.5f}, {-14, 0},
                    {140, look::touch(84)}, ButtonStyle::Success, kButton),
             menu, &main_menu::Watch_Ad_Pending);
    badge->set_active(false);
    return badge;
}

// Where a labelled slider sits: the slider's left edge and width, its caption's width left of it and
// its value pill's right of it.
struct SliderPlace {
    float x = 250, width = 500, caption = 210, pill = 260;
};

// A slider with its caption at the left and its "value" pill at the right (child 1: the label).
engine::Slider* labelled_slider(GameObject* parent, const std::string& name, const std::string& caption,
                                float y, float min, float max, bool whole, SliderPlace at = {}) {
    GameObject* obj = rect_tl(parent, name, {at.x, y}, {at.width, look::touch(80)});
    obj->add_component<engine::CanvasGroup>();
    auto* slider = obj->add_component<engine::Slider>();
    look::themed(*slider);
    slider->set_range(min, max);
    slider->set_whole_numbers(whole);
    label(rect(obj, "Caption", {0, 0.5f}, {1, 0.5f}, {-12, 0}, {at.caption, 70}), caption, kBody,
          TextAnchor::MiddleRight, kMuted);
    // The pill holds the widest value, "10000 rpm".
    GameObject* value = rect(obj, "value", {1, 0.5f}, {0, 0.5f}, {16, 0}, {at.pill, 70});
    fill(rect(value, "Pill", {0, 0}, {0, 0}, {0, 0}, {at.pill, 70}), kEdge, 35, false);
    label(rect(value, "Label", {0, 0}, {0, 0}, {0, 0}, {at.pill, 70}), "", kBody);
    return slider;
}

}  // namespace

void build_engine_screen(GameObject* canvas, main_menu& menu) {
    GameObject* panel = screen_panel(canvas, "Engine", 0.55f);
    menu.Engine = panel;
    GameObject* card = card_of(panel);
    back_button(card, menu);
    // The touch layout sets the kinds four to a row, so the taller buttons leave the chart its room.
    const bool touch = look::ui_scale().touch;
    const size_t per_row = touch ? 4 : 3;
    const float step_x = touch ? 296 : 328, width = step_x - 24, step_y = look::touch(88) + 16;
    const float box_width = 80 + static_cast<float>(per_row) * step_x - 24;
    GameObject* box = rect(card, "EngineCard", {1, 0}, {1, 0}, {-kMargin, 196},
                           {box_width, touch ? kTouchCardHeight : 836});
    panel_look(box, 24);
    label(rect(box, "Title", {0.5f, 0}, {0.5f, 0}, {0, 24}, {900, 90}), "ENGINE", kTitle);
    const auto& kinds = stages::kinds();
    for (size_t i = 0; i < kinds.size(); ++i) {
        const float x = 40 + static_cast<float>(i % per_row) * step_x;
        const float y = 130 + static_cast<float>(i / per_row) * step_y;
        engine::Button* b =
            button(box, std::string("GoStages ") + kinds[i].name, kinds[i].title, {0, 0}, {0, 0}, {x, y},
                   {width, look::touch(88)}, ButtonStyle::Secondary, touch ? 27.f : 30.f);
        b->on_click.add_listener([m = engine::Ref<main_menu>(&menu), kind = std::string(kinds[i].name)] {
            if (m) m->GoStages(kind);
        });
    }
    const float chart_y = touch ? 574 : 604, chart_h = touch ? 156 : 200, chart_w = box_width - 80;
    label(rect_tl(box, "TorqueCaption", {40, chart_y - 44}, {chart_w, 40}),
          "WHEEL TORQUE ACROSS THE REVS, EVERY GEAR", kSmall, TextAnchor::MiddleLeft, kMuted);
    GameObject* chart = rect_tl(box, "TorqueChart", {40, chart_y}, {chart_w, chart_h});
    chart->add_component<TorqueChart>()->menu = &menu;
    label(rect_tl(box, "TorqueRevsStart", {40, chart_y + chart_h}, {200, 30}), "0", kSmall * 0.8f,
          TextAnchor::MiddleLeft, kMuted);
    engine::Text* revs = label(rect_tl(box, "TorqueRevsEnd", {chart_w - 160, chart_y + chart_h}, {200, 30}),
                               "", kSmall * 0.8f, TextAnchor::MiddleRight, kMuted);
    revs->game_object().add_component<ChartAxisEnd>()->menu = &menu;
}

namespace {

void build_stage_screen(GameObject* canvas, main_menu& menu) {
    GameObject* panel = screen_panel(canvas, "StagesTab", 0);
    menu.StagesTab = panel;
    GameObject* card = card_of(panel);
    back_button(card, menu);
    // From one safe margin to the other.
    GameObject* strip = bottom_band(card, "StageCard", kMargin, 250);
    panel_look(strip, 24);
    GameObject* title = rect_tl(strip, "StageTitle", {48, 24}, {560, 80});
    label(title, "", kButton, TextAnchor::MiddleLeft);
    title->add_component<StageTitle>()->menu = &menu;

    // Five sockets, and over them the five lights (the children of `stages`, stage 1 first).
    GameObject* sockets = rect_tl(strip, "StageSockets", {48, 130}, {560, 70});
    GameObject* lights = rect_tl(strip, "stages", {48, 130}, {560, 70});
    for (int i = 0; i < stages::kMaxStage; ++i) {
        const float x = static_cast<float>(i) * 116;
        fill(rect_tl(sockets, "Socket " + std::to_string(i + 1), {x, 0}, {96, 70}), kEdge, 14, false);
        fill(rect_tl(lights, "Stage " + std::to_string(i + 1), {x, 0}, {96, 70}), kCyan, 14, false);
    }
    menu.stages = lights;

    // The rows end short of the "−" button; the gain's widest line is the clutch's shift time. Under
    // the gain, what the next stage does to the car's quarter mile, as measured.
    GameObject* price_row = rect_tl(strip, "PriceRow", {640, 14}, {580, 72});
    label(rect_tl(price_row, "PriceCaption", {0, 0}, {150, 72}), "PRICE", kSmall, TextAnchor::MiddleLeft,
          kMuted);
    menu.stage_price =
        label(rect_tl(price_row, "stage_price", {150, 0}, {430, 72}), "", kButton, TextAnchor::MiddleLeft);
    GameObject* gain_row = rect_tl(strip, "GainRow", {640, 90}, {580, 72});
    label(rect_tl(gain_row, "GainCaption", {0, 0}, {150, 72}), "GAIN", kSmall, TextAnchor::MiddleLeft,
          kMuted);
    menu.stage_hp = label(rect_tl(gain_row, "stage_hp", {150, 0}, {430, 72}), "", kBody,
                          TextAnchor::MiddleLeft, kSuccess);
    GameObject* effect_row = rect_tl(strip, "EffectRow", {640, 166}, {580, 72});
    label(rect_tl(effect_row, "EffectCaption", {0, 0}, {150, 72}), "TIME", kSmall, TextAnchor::MiddleLeft,
          kMuted);
    auto* effect = effect_row->add_component<StageEffect>();
    effect->menu = &menu;
    effect->label = label(rect_tl(effect_row, "stage_effect", {150, 0}, {430, 72}), "", kBody,
                          TextAnchor::MiddleLeft, kCyan);

    auto* look = strip->add_component<StageButtonsLook>();
    look->menu = &menu;
    // The touch layout's narrower canvas keeps the buttons clear of the gain line.
    const bool touch = look::ui_scale().touch;
    look->down = button(strip, "DownStage", "\u2212", {1, 0.5f}, {1, 0.5f}, {touch ? -372.f : -420.f, 0},
                        {touch ? 130.f : 160.f, 150}, ButtonStyle::Secondary, kTitle);
    look->up = button(strip, "UpStage", "+  BUY", {1, 0.5f}, {1, 0.5f}, {-48, 0},
                      {touch ? 300.f : 340.f, 150}, ButtonStyle::Primary, kTitle * 0.8f);
    on_click(look->down.get(), menu, &main_menu::DownStage);
    on_click(look->up.get(), menu, &main_menu::UpStage);
    // Under the car line at the right, clear of the car's bonnet.
    menu.pending_part_tab_stages =
        pending_badge(card, "pending_part_tab_stages", {1, 0}, {1, 0}, {-kMargin, 304}, menu);

    // The question before a stage comes off, over the whole screen (its Back included).
    GameObject* ask = stretched(panel, "remove_stage_confirm");
    fill(ask, kDim);
    GameObject* window = rect(ask, "Window", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1100, 470});
    panel_look(window, 28);
    if (auto* edge = window->transform().find("Edge"))
        if (auto* img = edge->game_object().get_component<engine::Image>()) img->color = kWarning;
    menu.remove_stage_title =
        label(rect(window, "remove_stage_title", {0.5f, 0}, {0.5f, 0}, {0, 40}, {1020, 80}), "", kButton);
    engine::Text* text = label(rect(window, "remove_stage_text", {0.5f, 0}, {0.5f, 0}, {0, 130}, {1000, 120}),
                               "", kBody, TextAnchor::MiddleCenter, kMuted);
    text->wrap = true;
    menu.remove_stage_text = text;
    on_click(button(window, "ConfirmDownStage", "REMOVE", {0.5f, 1}, {1, 1}, {-16, -44}, {380, 130},
                    ButtonStyle::Primary),
             menu, &main_menu::ConfirmDownStage);
    engine::Button* keep = button(window, "CancelDownStage", "KEEP IT", {0.5f, 1}, {0, 1}, {16, -44},
                                  {380, 130}, ButtonStyle::Secondary);
    on_click(keep, menu, &main_menu::CancelDownStage);
    keep->backs_out = true;
    ask->set_active(false);
    menu.remove_stage_confirm = ask;
}

void build_gearbox_screen(GameObject* canvas, main_menu& menu) {
    GameObject* panel = screen_panel(canvas, "Setup", 0.55f);
    menu.Setup = panel;
    GameObject* card = card_of(panel);
    back_button(card, menu);
    // The touch layout sets the gears in two columns of three, the rev limit under them, and narrows
    // the chart beside them.
    const bool touch = look::ui_scale().touch;
    const engine::Vec2 box_size = touch ? engine::Vec2{1240, kTouchCardHeight} : engine::Vec2{1080, 836};
    GameObject* box = rect(card, "SetupCard", {1, 0}, {1, 0}, {-kMargin, 196}, box_size);
    panel_look(box, 24);
    label(rect(box, "Title", {0.5f, 0}, {0.5f, 0}, {0, 24}, {900, 90}), "GEARBOX", kTitle);

    // Ratios from 0.4 (a 390 top) to 4 (a 39 top): positive, and wide enough for every gear of the
    // roster (first gears near 3, top gears near 0.5).
    GameObject* gearbox = rect_tl(box, "gearbox", {0, 0}, box_size);
    void (main_menu::*setters[])(float) = {&main_menu::Set1Gear, &main_menu::Set2Gear, &main_menu::Set3Gear,
                                           &main_menu::Set4Gear, &main_menu::Set5Gear, &main_menu::Set6Gear};
    const float step = look::touch(80) + (touch ? 16.f : 12.f);
    for (int n = 1; n <= 6; ++n) {
        const int column = touch ? (n - 1) / 3 : 0, line = touch ? (n - 1) % 3 : n - 1;
        const SliderPlace at =
            touch ? SliderPlace{198 + static_cast<float>(column) * 580, 210, 146, 150} : SliderPlace{};
        engine::Slider* s = labelled_slider(
            gearbox, "Set" + std::to_string(n) + "Gear", run_time_text("GEAR #", {std::to_string(n)}),
            130 + static_cast<float>(line) * step, tuning_bounds::kMinGearRatio, tuning_bounds::kMaxGearRatio,
            false, at);
        s->on_value_changed.add_listener([m = engine::Ref<main_menu>(&menu), op = setters[n - 1]](float v) {
            if (m) (m.get()->*op)(v);
        });
    }
    gearbox->add_component<SpareGearDimmer>()->menu = &menu;
    // Rev limits from 4000 to 10000 in whole revolutions: the roster runs 6500 to 9000.
    engine::Slider* rpm = labelled_slider(box, "MaxRPM", "REV LIMIT", 130 + (touch ? 3.f : 6.f) * step + 24,
                                          tuning_bounds::kMinRevLimit, tuning_bounds::kMaxRevLimit, true,
                                          touch ? SliderPlace{260, 620, 210, 260} : SliderPlace{});
    rpm->on_value_changed.add_listener([m = engine::Ref<main_menu>(&menu)](float v) {
        if (m) m->SetMaxRPM(v);
    });

    const engine::Vec2 chart_size =
        touch ? engine::Vec2{440, 196 + kTouchCardHeight - 340} : engine::Vec2{700, 692};
    GameObject* chart_box = rect_tl(card, "GearChartCard", {kMargin, 340}, chart_size);
    panel_look(chart_box, 24);
    // Two lines where a translation runs longer than the chart.
    label(rect_tl(chart_box, "GearCaption", {32, 20}, {chart_size.x - 60, 80}),
          "REVS AGAINST SPEED, EACH GEAR", kSmall, TextAnchor::MiddleLeft, kMuted)
        ->wrap = true;
    const engine::Vec2 plot{chart_size.x - 64, chart_size.y - 132};
    auto* chart = rect_tl(chart_box, "GearChart", {32, 100}, plot)->add_component<GearChart>();
    chart->menu = &menu;
    chart->setup = box;
    label(rect_tl(chart_box, "GearSpeedStart", {32, 100 + plot.y - 4}, {200, 30}), "0", kSmall * 0.8f,
          TextAnchor::MiddleLeft, kMuted);
    engine::Text* top = label(rect_tl(chart_box, "GearSpeedEnd", {plot.x - 168, 100 + plot.y - 4}, {200, 30}),
                              "", kSmall * 0.8f, TextAnchor::MiddleRight, kMuted);
    auto* axis = top->game_object().add_component<ChartAxisEnd>();
    axis->menu = &menu;
    axis->setup = box;
    axis->axis = ChartAxisEnd::Axis::TopSpeed;
}

void build_tuning_buttons(main_menu& menu) {
    GameObject* panel = menu.Menu.get();
    if (!panel) return;
    // The tuning pair carries on the row of looks buttons above the menu row (BODY to DECALS end 952 in
    // from the row's left edge), short of the video offers at the right.
    GameObject* row = bottom_band(panel, "TuningButtons", kMargin + 150 + 30, look::touch(100));
    on_click(
        row_button(row, "GoEngine", "ENGINE", 976, 0, {200, look::touch(100)}, ButtonStyle::Secondary, 32),
        menu, &main_menu::GoEngine);
    on_click(
        row_button(row, "GoSetup", "GEARBOX", 1200, 0, {200, look::touch(100)}, ButtonStyle::Secondary, 32),
        menu, &main_menu::GoSetup);
    // Under the car line at the left, clear of the car's roof.
    menu.pending_part_tab = pending_badge(panel, "pending_part_tab", {0, 0}, {0, 0}, {kMargin, 304}, menu);
}

}  // namespace

void build_tuning_screens(GameObject* canvas, main_menu& menu) {
    build_stage_screen(canvas, menu);
    build_gearbox_screen(canvas, menu);
    build_tuning_buttons(menu);
}

void build_install_alert(GameObject* canvas, main_menu& menu) {
    GameObject* alert = stretched(canvas, "pending_part_done");
    fill(alert, kDim);  // catches the pointer: the alert is answered first
    // Wide enough for the title in Russian, the longest.
    GameObject* box = rect(alert, "AlertCard", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1100, 420});
    panel_look(box, 28);
    label(rect(box, "AlertTitle", {0.5f, 0}, {0.5f, 0}, {0, 40}, {1020, 90}), "PART INSTALLED!", kTitle,
          TextAnchor::MiddleCenter, kSuccess);
    label(rect(box, "AlertText", {0.5f, 0}, {0.5f, 0}, {0, 140}, {1020, 60}), "Your car is ready to try.",
          kBody, TextAnchor::MiddleCenter, kMuted);
    engine::Button* ok =
        button(box, "Alert_OK", "OK", {0.5f, 1}, {0.5f, 1}, {0, -40}, {320, 120}, ButtonStyle::Primary);
    on_click(ok, menu, &main_menu::Alert_OK);
    ok->backs_out = true;
    menu.pending_part_done = alert;
    alert->set_active(false);
}

}  // namespace game::garage_layout
