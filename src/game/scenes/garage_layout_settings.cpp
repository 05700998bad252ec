// The settings panel: the gear button in the top bar, and a card with two columns of rows, each a
// muted caption at the left and its control at the right: sliders for the volumes, switches that
// read ON or OFF, and choice buttons that step through their values.
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "game/garage/controls_page.h"
#include "game/garage/settings_screen.h"
#include "game/look/widget_theme.h"
#include "game/scenes/garage_layout.h"

namespace game::garage_layout {

using engine::GameObject;
using engine::TextAnchor;

namespace {

constexpr float kRowHeight = 112;
constexpr float kColumnWidth = 700;
constexpr float kCaptionWidth = 300;

void when_clicked(engine::Button* b, settings_screen& screen, void (settings_screen::*operation)()) {
    b->on_click.add_listener([s = engine::Ref<settings_screen>(&screen), operation] {
        if (s) (s.get()->*operation)();
    });
}

GameObject* row(GameObject* column, const std::string& name, const std::string& caption, int index) {
    GameObject* r = rect_tl(column, name + "Row", {0, index * kRowHeight}, {kColumnWidth, 96});
    // Two lines where a translation is longer than the caption's column.
    label(rect_tl(r, "Caption", {0, 0}, {kCaptionWidth, 96}), caption, kBody, TextAnchor::MiddleLeft, kMuted)
        ->wrap = true;
    return r;
}

// A button at the row's right whose label shows the current value; returns that label.
engine::Text* value_button(GameObject* r, const std::string& name, settings_screen& screen,
                           void (settings_screen::*operation)(), float width = 280) {
    engine::Button* b = button(r, name, "", {0, 0}, {0, 0}, {kCaptionWidth + 20, 0}, {width, 96},
                               ButtonStyle::Secondary, kBody);
    when_clicked(b, screen, operation);
    return b->game_object().transform().find("Label")->game_object().get_component<engine::Text>();
}

engine::Slider* volume_slider(GameObject* r, const std::string& name,
                              engine::Ref<engine::Text>& value_label) {
    GameObject* obj = rect_tl(r, name, {kCaptionWidth, 8}, {280, 80});
    auto* slider = obj->add_component<engine::Slider>();
    look::themed(*slider);
    slider->set_range(0, 100);
    slider->set_whole_numbers(true);
    GameObject* value = rect_tl(r, name + "Value", {kCaptionWidth + 300, 13}, {110, 70});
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
    GameObject* box = rect(root, "ControlsCard", {1, 0}, {1, 0}, {-kMargin, 196}, {1512, 836});
    panel_look(box, 24);
    box->get_component<engine::Image>()->color.a = 1;
    label(rect_tl(box, "ControlsTitle", {40, 24}, {800, 90}), "CONTROLS", kTitle * 0.75f,
          TextAnchor::MiddleLeft);
    label(rect_tl(box, "KeyHeading", {400, 130}, {440, 50}), "KEYBOARD", kSmall, TextAnchor::MiddleCenter,
          kMuted);
    label(rect_tl(box, "PadHeading", {900, 130}, {440, 50}), "CONTROLLER", kSmall, TextAnchor::MiddleCenter,
          kMuted);
    const char* captions[] = {"GAS", "SHIFT UP", "SHIFT DOWN", "NITROUS"};
    for (RaceAction a : kRaceActions) {
        const int i = static_cast<int>(a);
        const float y = 200 + i * 120.f;
        label(rect_tl(box, std::string("Caption ") + action_name(a), {40, y}, {340, 96}), captions[i], kBody,
              TextAnchor::MiddleLeft, kMuted);
        auto bind = [&](const std::string& kind, float x, engine::Ref<engine::Text>& caption,
                        void (controls_page::*op)(RaceAction)) {
            engine::Button* b = button(box, kind + " " + action_name(a), "", {0, 0}, {0, 0}, {x, y},
                                       {440, 96}, ButtonStyle::Secondary, kBody);
            caption = b->game_object().transform().find("Label")->game_object().get_component<engine::Text>();
            b->on_click.add_listener([p, op, a] {
                if (p) (p.get()->*op)(a);
            });
        };
        bind("BindKey", 400, page.key_labels[i], &controls_page::BindKey);
        bind("BindPad", 900, page.pad_labels[i], &controls_page::BindPad);
    }
    engine::Button* reset = button(box, "ResetBindings", "DEFAULTS", {0, 0}, {0, 0}, {40, 700}, {340, 96},
                                   ButtonStyle::Secondary, kBody);
    reset->on_click.add_listener([p] {
        if (p) p->ResetBindings();
    });
    label(
        rect_tl(box, "ControlsHint", {400, 700}, {1070, 96}),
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
    engine::Button* gear =
        button(&bar->game_object(), "GoSettings", "", {1, 0}, {1, 0},
               {-(kCashPillRight + kTopBarGap), kMargin}, {kSettingsGearWidth, 96}, ButtonStyle::Secondary);
    icon(&gear->game_object(), "Gear", "ui/gear.svg", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {64, 64});
    when_clicked(gear, screen, &settings_screen::GoSettings);
}

// The left column: the two volume sliders and the switches.
void build_left_column(GameObject* box, settings_screen& screen) {
    GameObject* left = rect_tl(box, "SettingsLeft", {40, 140}, {kColumnWidth, 600});
    screen.MusicVolume =
        volume_slider(row(left, "MusicVolume", "MUSIC", 0), "MusicVolume", screen.MusicVolumeValue);
    screen.MusicVolume->on_value_changed.add_listener([s = engine::Ref<settings_screen>(&screen)](float v) {
        if (s) s->SetMusicVolume(v);
    });
    screen.EffectsVolume =
        volume_slider(row(left, "EffectsVolume", "EFFECTS", 1), "EffectsVolume", screen.EffectsVolumeValue);
    screen.EffectsVolume->on_value_changed.add_listener([s = engine::Ref<settings_screen>(&screen)](float v) {
        if (s) s->SetEffectsVolume(v);
    });
    screen.HapticsLabel =
        value_button(row(left, "Haptics", "HAPTICS", 2), "Haptics", screen, &settings_screen::Haptics, 200);
    screen.ShowFrameTimeLabel = value_button(row(left, "ShowFrameTime", "FRAME TIME", 3), "ShowFrameTime",
                                             screen, &settings_screen::ShowFrameTime, 200);
    screen.LeftHandedLabel = value_button(row(left, "LeftHanded", "LEFT-HANDED", 4), "LeftHanded", screen,
                                          &settings_screen::LeftHanded, 200);
}

// The right column: the choice buttons, and under them the save's export, import and reset.
void build_right_column(GameObject* box, settings_screen& screen) {
    GameObject* right = rect_tl(box, "SettingsRight", {40 + kColumnWidth + 60, 140}, {kColumnWidth, 600});
    screen.LanguageLabel =
        value_button(row(right, "Language", "LANGUAGE", 0), "Language", screen, &settings_screen::Language);
    screen.FrameRateLabel = value_button(row(right, "FrameRate", "FRAME RATE", 1), "FrameRate", screen,
                                         &settings_screen::FrameRate);
    screen.RenderScaleLabel = value_button(row(right, "RenderScale", "RENDER SCALE", 2), "RenderScale",
                                           screen, &settings_screen::RenderScale);

    struct Action {
        const char* name;
        const char* caption;
        void (settings_screen::*operation)();
        ButtonStyle style;
    };
    const Action actions[] = {
        {"ExportSave", "EXPORT SAVE", &settings_screen::ExportSave, ButtonStyle::Secondary},
        {"ImportSave", "IMPORT SAVE", &settings_screen::ImportSave, ButtonStyle::Secondary},
        {"ResetProgress", "RESET PROGRESS", &settings_screen::ResetProgress, ButtonStyle::Secondary},
    };
    GameObject* saves =
        rect_tl(right, "SaveActions", {0, 3 * kRowHeight + 10}, {kColumnWidth, 3 * kRowHeight});
    for (int i = 0; i < 3; ++i) {
        const Action& a = actions[i];
        when_clicked(
            button(saves, a.name, a.caption, {0, 0}, {0, 0}, {0, i * kRowHeight}, {600, 96}, a.style, kBody),
            screen, a.operation);
    }
    if (auto* edge = saves->transform().find("ResetProgress/Edge"))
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
GameObject* build_controls_button(GameObject* panel, GameObject* box) {
    auto* page = panel->add_component<controls_page>();
    build_controls_page(panel, *page);
    engine::Button* go = button(box, "GoControls", "CONTROLS", {0, 0}, {0, 0}, {1512 - 40 - 360, 24},
                                {360, 90}, ButtonStyle::Secondary, kBody);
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
    GameObject* box = rect(card, "SettingsCard", {1, 0}, {1, 0}, {-kMargin, 196}, {1512, 836});
    panel_look(box, 24);
    label(rect_tl(box, "SettingsTitle", {40, 24}, {800, 90}), "SETTINGS", kTitle * 0.75f,
          TextAnchor::MiddleLeft);
    build_left_column(box, screen);
    build_right_column(box, screen);

    // Under the left column: up to three lines, the last for a file name.
    screen.SettingsMessage =
        label(rect_tl(box, "SettingsMessage", {40, 140 + 5 * kRowHeight}, {kColumnWidth, 110}), "", kSmall,
              TextAnchor::MiddleLeft, kMuted);
    screen.SettingsMessage->wrap = true;  // a refusal's reason runs long; it stays left of the buttons

    build_confirm_dialog(panel, screen);
    screen.GoControls = build_controls_button(panel, box);
}

}  // namespace game::garage_layout
