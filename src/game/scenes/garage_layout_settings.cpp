// The settings panel: the gear button in the top bar, and a card of rows in two columns (three columns
// of four rows in the touch layout), each a muted caption at the left and its control at the right:
// sliders for the volumes, switches that read ON or OFF, and choice buttons that step through their values.
#include <algorithm>

#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "game/garage/controls_page.h"
#include "game/garage/settings_screen.h"
#include "game/look/ui_scale.h"
#include "game/look/widget_theme.h"
#include "game/scenes/garage_layout.h"

namespace game::garage_layout {

using engine::GameObject;
using engine::TextAnchor;

namespace {

// The card's grid. The reference layout: two columns of rows 96 tall, the title row above them with
// the last export, import or reset outcome. The touch layout: three columns of four rows, each control
// at least a thumb's height, and the captions in the small size beside them.
struct SettingsGrid {
    bool touch = look::ui_scale().touch;
    float row_height = look::touch(96);
    float row_step = row_height + 16;
    float top = touch ? 130 : 140;  // the rows start under the title row
    float column_width = touch ? 428 : 700;
    float column_gap = touch ? 24 : 60;
    float caption_width = touch ? 210 : 300;
    float caption_font = touch ? kSmall : kBody;
    int columns = touch ? 3 : 2;
    int rows = touch ? 4 : 6;
    float card_width() const {
        return 80 + static_cast<float>(columns) * column_width + static_cast<float>(columns - 1) * column_gap;
    }
    float card_height() const { return touch ? top + static_cast<float>(rows) * row_step - 16 + 40 : 836; }
    /// The control's left edge and width in a row (value buttons, sliders), `width` in the reference.
    float control_x() const { return caption_width + (touch ? 10 : 20); }
    float control_width(float width) const { return touch ? column_width - control_x() : width; }
};

constexpr float kVolumeCaption = 166;
constexpr float kControlsWidth = 300;  // CONTROLS, at the title row's right

// Ties a button to a settings method that takes no arguments. The listener holds a Ref and tests
// it at each click, so a click that comes after the screen is gone does nothing.
void when_clicked(engine::Button* b, settings_screen& screen, void (settings_screen::*operation)()) {
    b->on_click.add_listener([s = engine::Ref<settings_screen>(&screen), operation] {
        if (s) (s.get()->*operation)();
    });
}

// Row `slot` of the grid (down the first column, then the next).
GameObject* row(GameObject* box, const SettingsGrid& g, const std::string& name, const std::string& caption,
                int slot, float caption_width = 0) {
    const int column = slot / g.rows, line = slot % g.rows;
    const engine::Vec2 at{40 + static_cast<float>(column) * (g.column_width + g.column_gap),
                          g.top + static_cast<float>(line) * g.row_step};
    GameObject* r = rect_tl(box, name + "Row", at, {g.column_width, g.row_height});
    if (caption.empty()) return r;
    // Two lines where a translation is longer than the caption's column.
    label(rect_tl(r, "Caption", {0, 0}, {caption_width > 0 ? caption_width : g.caption_width, g.row_height}),
          caption, g.caption_font, TextAnchor::MiddleLeft, kMuted)
        ->wrap = true;
    return r;
}

// A button at the row's right whose label shows the current value; returns that label.
engine::Text* value_button(GameObject* r, const SettingsGrid& g, const std::string& name,
                           settings_screen& screen, void (settings_screen::*operation)(), float width = 280) {
    engine::Button* b =
        button(r, name, "", {0, 0}, {0, 0}, {g.control_x(), 0}, {g.control_width(width), g.row_height},
               ButtonStyle::Secondary, g.touch ? 30.f : kBody);
    when_clicked(b, screen, operation);
    return b->game_object().transform().find("Label")->game_object().get_component<engine::Text>();
}

engine::Slider* volume_slider(GameObject* r, const SettingsGrid& g, const std::string& name,
                              engine::Ref<engine::Text>& value_label) {
    // The touch layout's volume captions are short words: the track takes the room.
    const float caption = g.touch ? kVolumeCaption : g.caption_width;
    const float value_width = g.touch ? 86 : 110, height = look::touch(80);
    const float width = g.touch ? g.column_width - caption - value_width - 10 : 280;
    GameObject* obj = rect_tl(r, name, {caption, (g.row_height - height) / 2}, {width, height});
    auto* slider = obj->add_component<engine::Slider>();
    look::themed(*slider);
    slider->set_range(0, 100);
    slider->set_whole_numbers(true);
    GameObject* value =
        rect_tl(r, name + "Value", {caption + width + (g.touch ? 10 : 20), (g.row_height - 70) / 2},
                {value_width, 70});
    fill(value, kEdge, 35, false);
    value_label = label(value, "", kBody);
    return slider;
}

}  // namespace

// The Controls page over the settings: a row per race action with its key and its controller button.
void build_controls_page(GameObject* settings_panel, controls_page& page) {
    GameObject* root = stretched(settings_panel, "ControlsPage");
    fill(stretched(root, "Dim"), kDim);
    engine::Button* back = back_control(root);
    engine::Ref<controls_page> p(&page);
    back->on_click.add_listener([p] {
        if (p) p->CloseControls();
    });

    // At the top right under the top bar, as the settings card it covers.
    // The touch layout: taller boxes, narrower columns clear of Back, DEFAULTS in the title row.
    const bool touch = look::ui_scale().touch;
    const float key_x = touch ? 380 : 400, pad_x = touch ? 840 : 900, bind_w = touch ? 420 : 440;
    const float row_y = touch ? 186 : 200, row_step = touch ? look::touch(96) + 8 : 120;
    GameObject* box = rect(root, "ControlsCard", {1, 0}, {1, 0}, {-kMargin, 196},
                           touch ? engine::Vec2{1300, kTouchCardHeight} : engine::Vec2{1512, 836});
    panel_look(box, 24);
    box->get_component<engine::Image>()->color.a = 1;
    label(rect_tl(box, "ControlsTitle", {40, 24}, {800, 90}), "CONTROLS", kTitle * 0.75f,
          TextAnchor::MiddleLeft);
    label(rect_tl(box, "KeyHeading", {key_x, row_y - 70}, {bind_w, 50}), "KEYBOARD", kSmall,
          TextAnchor::MiddleCenter, kMuted);
    label(rect_tl(box, "PadHeading", {pad_x, row_y - 70}, {bind_w, 50}), "CONTROLLER", kSmall,
          TextAnchor::MiddleCenter, kMuted);
    const char* captions[] = {"GAS", "SHIFT UP", "SHIFT DOWN", "NITROUS"};
    for (RaceAction a : kRaceActions) {
        const int i = static_cast<int>(a);
        const float y = row_y + static_cast<float>(i) * row_step;
        label(rect_tl(box, std::string("Caption ") + action_name(a), {40, y}, {key_x - 60, look::touch(96)}),
              captions[i], kBody, TextAnchor::MiddleLeft, kMuted);
        auto bind = [&](const std::string& kind, float x, engine::Ref<engine::Text>& caption,
                        void (controls_page::*op)(RaceAction)) {
            engine::Button* b = button(box, kind + " " + action_name(a), "", {0, 0}, {0, 0}, {x, y},
                                       {bind_w, look::touch(96)}, ButtonStyle::Secondary, kBody);
            caption = b->game_object().transform().find("Label")->game_object().get_component<engine::Text>();
            b->on_click.add_listener([p, op, a] {
                if (p) (p.get()->*op)(a);
            });
        };
        bind("BindKey", key_x, page.key_labels[i], &controls_page::BindKey);
        bind("BindPad", pad_x, page.pad_labels[i], &controls_page::BindPad);
    }
    engine::Button* reset = touch ? button(box, "ResetBindings", "DEFAULTS", {1, 0}, {1, 0}, {-40, 8},
                                           {340, look::touch(96)}, ButtonStyle::Secondary, kBody)
                                  : button(box, "ResetBindings", "DEFAULTS", {0, 0}, {0, 0}, {40, 700},
                                           {340, 96}, ButtonStyle::Secondary, kBody);
    reset->on_click.add_listener([p] {
        if (p) p->ResetBindings();
    });
    label(
        rect_tl(
            box, "ControlsHint", touch ? engine::Vec2{40, row_y + 4 * row_step} : engine::Vec2{400, 700},
            touch ? engine::Vec2{1220, kTouchCardHeight - row_y - 4 * row_step - 8} : engine::Vec2{1070, 96}),
        "Press a box, then the new key or button. Esc or five seconds cancel.\nThe right trigger, X and the "
        "left trigger always work too.",
        kSmall * 0.85f, TextAnchor::MiddleLeft, kMuted);
    root->set_active(false);
    page.ControlsPage = root;
}

namespace {

// The gear in the top bar that opens the settings: left of the cash pill, as far from it as the pills
// are from each other.
void build_settings_gear(GameObject* canvas, settings_screen& screen) {
    engine::Transform* bar = canvas->transform().find("TopBar");
    if (!bar) return;
    engine::Button* gear = button(&bar->game_object(), "GoSettings", "", {1, 0}, {1, 0},
                                  {-(kCashPillRight + kTopBarGap), kMargin},
                                  {look::touch(kSettingsGearWidth), look::touch(96)}, ButtonStyle::Secondary);
    icon(&gear->game_object(), "Gear", "ui/gear.svg", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {64, 64});
    when_clicked(gear, screen, &settings_screen::GoSettings);
}

// The preferences' rows, down the grid's columns from `slot`: the two volume sliders, the switches and
// the choice buttons. Returns the next free slot.
int build_preference_rows(GameObject* box, const SettingsGrid& g, settings_screen& screen, int slot) {
    const float volume_caption = g.touch ? kVolumeCaption : 0;
    screen.MusicVolume = volume_slider(row(box, g, "MusicVolume", "MUSIC", slot++, volume_caption), g,
                                       "MusicVolume", screen.MusicVolumeValue);
    screen.MusicVolume->on_value_changed.add_listener([s = engine::Ref<settings_screen>(&screen)](float v) {
        if (s) s->SetMusicVolume(v);
    });
    screen.EffectsVolume = volume_slider(row(box, g, "EffectsVolume", "EFFECTS", slot++, volume_caption), g,
                                         "EffectsVolume", screen.EffectsVolumeValue);
    screen.EffectsVolume->on_value_changed.add_listener([s = engine::Ref<settings_screen>(&screen)](float v) {
        if (s) s->SetEffectsVolume(v);
    });
    screen.HapticsLabel = value_button(row(box, g, "Haptics", "HAPTICS", slot++), g, "Haptics", screen,
                                       &settings_screen::Haptics, 200);
    screen.ShowFrameTimeLabel = value_button(row(box, g, "ShowFrameTime", "FRAME TIME", slot++), g,
                                             "ShowFrameTime", screen, &settings_screen::ShowFrameTime, 200);
    screen.LeftHandedLabel = value_button(row(box, g, "LeftHanded", "LEFT-HANDED", slot++), g, "LeftHanded",
                                          screen, &settings_screen::LeftHanded, 200);
    screen.LanguageLabel = value_button(row(box, g, "Language", "LANGUAGE", slot++), g, "Language", screen,
                                        &settings_screen::Language);
    screen.FrameRateLabel = value_button(row(box, g, "FrameRate", "FRAME RATE", slot++), g, "FrameRate",
                                         screen, &settings_screen::FrameRate);
    screen.RenderScaleLabel = value_button(row(box, g, "RenderScale", "RENDER SCALE", slot++), g,
                                           "RenderScale", screen, &settings_screen::RenderScale);
    screen.UiSizeLabel =
        value_button(row(box, g, "UiSize", "UI SIZE", slot++), g, "UiSize", screen, &settings_screen::UiSize);
    return slot;
}

// The save's export, import and reset, in the grid's slots from `slot`.
void build_save_rows(GameObject* box, const SettingsGrid& g, settings_screen& screen, int slot) {
    struct Action {
        const char* name;
        const char* caption;
        void (settings_screen::*operation)();
    };
    const Action actions[] = {
        {"ExportSave", "EXPORT SAVE", &settings_screen::ExportSave},
        {"ImportSave", "IMPORT SAVE", &settings_screen::ImportSave},
        {"ResetProgress", "RESET PROGRESS", &settings_screen::ResetProgress},
    };
    // The reference layout sets the saves a little apart from the display rows above them.
    const float saves_gap = g.touch ? 0 : 10;
    for (const Action& a : actions) {
        GameObject* r = row(box, g, a.name, "", slot++);
        if (auto* rt = r->get_component<engine::RectTransform>()) rt->anchored_position.y += saves_gap;
        when_clicked(button(r, a.name, a.caption, {0, 0}, {0, 0}, {0, 0},
                            {g.touch ? g.column_width : 600, g.row_height}, ButtonStyle::Secondary,
                            g.touch ? 28.f : kBody),
                     screen, a.operation);
    }
    if (auto* edge = box->transform().find("ResetProgressRow/ResetProgress/Edge"))
        edge->game_object().get_component<engine::Image>()->color = kDanger;
}

// The question before an import or a reset: over the whole panel, which it blocks.
void build_confirm_dialog(GameObject* panel, settings_screen& screen) {
    GameObject* confirm = stretched(panel, "SettingsConfirm");
    fill(stretched(confirm, "Dim"), kDim);
    GameObject* dialog = rect(confirm, "Dialog", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1100, 420});
    panel_look(dialog, 24);
    dialog->get_component<engine::Image>()->color.a = 1;  // the question reads clean over the panel
    screen.ConfirmText =
        label(rect(dialog, "ConfirmText", {0.5f, 0}, {0.5f, 0}, {0, 50}, {1000, 160}), "", kBody);
    when_clicked(
        button(dialog, "ConfirmYes", "YES", {0.5f, 1}, {1, 1}, {-20, -48}, {360, 120}, ButtonStyle::Primary),
        screen, &settings_screen::ConfirmYes);
    engine::Button* no =
        button(dialog, "ConfirmNo", "NO", {0.5f, 1}, {0, 1}, {20, -48}, {360, 120}, ButtonStyle::Secondary);
    when_clicked(no, screen, &settings_screen::ConfirmNo);
    no->backs_out = true;
    confirm->set_active(false);
    screen.SettingsConfirm = confirm;
}

// The Controls page and, at the card's top right, the button that opens it; returns that button.
GameObject* build_controls_button(GameObject* panel, GameObject* box, const SettingsGrid& g) {
    auto* page = panel->add_component<controls_page>();
    build_controls_page(panel, *page);
    engine::Button* go = button(box, "GoControls", "CONTROLS", {1, 0}, {1, 0}, {-40, g.touch ? 8.f : 24.f},
                                {kControlsWidth, look::touch(90)}, ButtonStyle::Secondary, kBody);
    engine::Ref<controls_page> p(page);
    go->on_click.add_listener([p] {
        if (p) p->GoControls();
    });
    return &go->game_object();
}

}  // namespace

void build_settings_screen(GameObject* canvas, settings_screen& screen) {
    build_settings_gear(canvas, screen);

    GameObject* panel = screen_panel(canvas, "Settings", 0.7f);
    screen.Settings = panel;
    GameObject* card = card_of(panel);
    engine::Button* back = back_control(panel);
    when_clicked(back, screen, &settings_screen::CloseSettings);

    // At the top right under the top bar, on the safe margin, as every screen's card is.
    const SettingsGrid g;
    GameObject* box =
        rect(card, "SettingsCard", {1, 0}, {1, 0}, {-kMargin, 196}, {g.card_width(), g.card_height()});
    panel_look(box, 24);
    label(rect_tl(box, "SettingsTitle", {40, 24}, {800, 90}), "SETTINGS", kTitle * 0.75f,
          TextAnchor::MiddleLeft);
    build_save_rows(box, g, screen, build_preference_rows(box, g, screen, 0));

    // In the title row between the title and CONTROLS: up to three lines, the last for a file name. It
    // keeps clear of the longest title (Russian), and at most 700 wide, which the path's lines are fitted
    // to.
    const float message_right = g.card_width() - 40 - kControlsWidth - 24;
    const float message_width = std::min(700.f, message_right - 436);
    screen.SettingsMessage =
        label(rect_tl(box, "SettingsMessage", {message_right - message_width, 12}, {message_width, 112}), "",
              kSmall, TextAnchor::MiddleLeft, kMuted);
    screen.SettingsMessage->wrap = true;  // a refusal's reason runs long; it stays left of CONTROLS

    build_confirm_dialog(panel, screen);
    screen.GoControls = build_controls_button(panel, box, g);
}

}  // namespace game::garage_layout
