// The race HUD canvas: timers top left, badges top centre, the controls in the bottom corners, the
// dials bottom centre, the results screen and the finish flash over everything.
#include "game/scenes/race_hud_layout.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "game/content/sound_synthesis.h"
#include "game/race/left_handed_controls.h"
#include "game/race/race_bindings.h"
#include "game/race/race_hud.h"
#include "game/race/race_hud_widgets.h"
#include "game/scenes/race_hud_layout_parts.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vec2;
using namespace race_hud_widgets;

constexpr float kMargin = 48;
constexpr Vec2 kMainControlSize{320, 300};  // GAS and SHIFT UP share the bottom-right corner

engine::AudioSource* add_sound(GameObject* obj, SoundId id, bool loop = false) {
    auto* source = obj->add_component<engine::AudioSource>();
    source->set_clip(synthesized_clip(id));
    source->set_loop(loop);
    return source;
}

void build_timers(GameObject* canvas, race_hud& hud) {
    GameObject* panel = pinned(canvas, "TimerPanel", {0, 0}, {kMargin - 16, kMargin - 16}, {600, 132});
    fill(panel, {kPanel.r, kPanel.g, kPanel.b, 0.7f}, 18)->raycast_target = false;
    hud.Racetime = label(pinned(panel, "Racetime", {0, 0}, {20, 12}, {570, 60}), "1/4 mile: 0.000 sec",
                         kBody + 6, engine::TextAnchor::MiddleLeft, kText);
    hud.Time100 = label(pinned(panel, "Time100", {0, 0}, {20, 72}, {570, 48}), "0-100km: 0.000 sec",
                        kBody - 4, engine::TextAnchor::MiddleLeft, kMuted);
}

// A badge at the top centre: hidden until the controller raises its alpha; pops with "shift_up_now".
engine::CanvasGroup* build_badge(GameObject* canvas, const std::string& name, const std::string& caption,
                                 engine::Color color, SoundId sound) {
    GameObject* badge = pinned(canvas, name, {0.5f, 0}, {0, race_hud_layout::kShiftBadgeY}, {620, 132});
    badge->get_component<engine::RectTransform>()->pivot = {0.5f, 0.5f};
    auto* group = badge->add_component<engine::CanvasGroup>();
    group->alpha = 0;
    group->blocks_raycasts = false;  // never in the way of the controls
    fill(badge, kPanel, 66)->raycast_target = false;
    GameObject* edge = stretched(badge, "Edge");
    engine::Image* line = fill(edge, color, 66);
    line->outline_width = 6;
    line->raycast_target = false;
    label(stretched(badge, "Caption"), caption, kTitle, engine::TextAnchor::MiddleCenter, color);
    add_sound(badge, sound);
    add_badge_pop(badge);
    return group;
}

void build_badges(GameObject* canvas, race_hud& hud) {
    hud.shift_up_now = build_badge(canvas, "shift_up_now", "SHIFT NOW", kWarning, SoundId::ShiftNowBadge);
    hud.perfect_shift = build_badge(canvas, "perfect_shift", "PERFECT", kSuccess, SoundId::PerfectBadge);
    hud.late_shift = build_badge(canvas, "late_shift", "LATE", kDanger, SoundId::LateBadge);
    // The streak bonus pops below the badges; it rests at scale 0 and grows to 2 when it pops.
    GameObject* bonus = pinned(canvas, "RaceBonusText", {0.5f, 0}, {0, race_hud_layout::kBonusY}, {360, 48});
    bonus->get_component<engine::RectTransform>()->pivot = {0.5f, 0.5f};
    // Empty until the streak pays: the first perfect shift leaves it as it is.
    hud.RaceBonusText = label(bonus, "", kBody, engine::TextAnchor::MiddleCenter, kSuccess);
    bonus->transform().set_local_scale({0, 0, 0});
}

// Bottom right: GAS on the line, SHIFT UP once moving, NITRO with its fill bar above it; SHIFT DOWN
// bottom left.
void build_controls(GameObject* canvas, race_hud& hud) {
    engine::Ref<race_hud> h(&hud);
    GameObject* right =
        pinned(canvas, "RightControls", {1, 1}, {-kMargin, -kMargin}, {kMainControlSize.x, 700});
    GameObject* left = pinned(canvas, "LeftControls", {0, 1}, {kMargin, -kMargin}, {300, 200});
    const Vec2 main_centre{kMainControlSize.x / 2, 700 - kMainControlSize.y / 2};

    engine::Button* gas = tinted_button(right, "GasButton", "GAS", {0, 0}, {0.5f, 0.5f}, main_centre,
                                        kMainControlSize, ButtonStyle::Primary, kAccent, kTitle);
    gas->on_press.add_listener([h] {
        if (h) h->SetGas(true);
    });
    gas->on_release.add_listener([h] {
        if (h) h->SetGas(false);
    });
    hud.GasButton = &gas->game_object();

    // A shift acts the moment the finger lands: its timing is the whole game.
    engine::Button* shift = tinted_button(right, "ShiftButton", "SHIFT UP", {0, 0}, {0.5f, 0.5f}, main_centre,
                                          kMainControlSize, ButtonStyle::Primary, kAccent, kButton + 8);
    shift->on_press.add_listener([h] {
        if (h) h->ShiftUp();
    });
    hud.ShiftButton = &shift->game_object();
    hud.ShiftButton->set_active(false);

    engine::Button* nitro = tinted_button(right, "NitroButton", "NITRO", {0, 0}, {0.5f, 0.5f},
                                          {kMainControlSize.x / 2, 700 - 300 - 24 - 85},
                                          {kMainControlSize.x, 170}, ButtonStyle::Secondary, kCyan, kButton);
    nitro->on_press.add_listener([h] {
        if (h) h->ShotNitrous(1);
    });
    nitro->on_release.add_listener([h] {
        if (h) h->ShotNitrous(0);
    });
    GameObject* nitro_obj = &nitro->game_object();
    if (auto* caption = nitro_obj->transform().find("Label"))
        caption->game_object().get_component<engine::RectTransform>()->stretch(60, 0, 0, 0);
    GameObject* bar_frame = pinned(nitro_obj, "NitroBar", {0, 0.5f}, {26, 0}, {40, 156});
    fill(bar_frame, kNight, 8)->raycast_target = false;
    GameObject* amount = pinned(bar_frame, "NitroAmount", {0.5f, 1}, {0, -3}, {28, 150});
    fill(amount, kCyan, 6)->raycast_target = false;
    hud.NitroAmount = amount->get_component<engine::RectTransform>();
    hud.NitroButton = nitro_obj;
    hud.NitroButton->set_active(false);

    engine::Button* down = tinted_button(left, "ShiftDownButton", "SHIFT\nDOWN", {0, 0}, {0.5f, 0.5f},
                                         {150, 100}, {300, 200}, ButtonStyle::Secondary, kCyan, kButton);
    down->on_press.add_listener([h] {
        if (h) h->ShiftDown();
    });
    hud.ShiftDownButton = &down->game_object();
    hud.ShiftDownButton->set_active(false);
}

}  // namespace

engine::GameObject* build_race_hud(engine::Scene& scene, engine::GameObject* finish_line) {
    GameObject* canvas = scene.create_object("RaceHUD");
    canvas->add_component<engine::Canvas>()->set_sort_order(10);
    auto* hud = canvas->add_component<race_hud>();
    hud->finish = finish_line;

    build_timers(canvas, *hud);
    race_hud_layout::build_gauges(canvas, *hud);
    build_badges(canvas, *hud);
    build_controls(canvas, *hud);
    race_hud_layout::build_start_lights(canvas, *hud);
    race_hud_layout::build_shift_lights(canvas, *hud);
    race_hud_layout::build_rival_line(canvas, *hud);
    race_hud_layout::build_launch_badge(canvas, *hud);
    race_hud_layout::build_race_progress(canvas, *hud);
    race_hud_layout::build_race_cues(canvas, *hud);
    canvas->add_component<left_handed_controls>();
    race_hud_layout::build_pause(canvas, *hud);
    canvas->add_component<race_bindings>();

    GameObject* nos = canvas->create_child("NOS_Sound");
    hud->NOS_Sound = add_sound(nos, SoundId::NitrousHiss, true);

    race_hud_layout::build_results_screen(canvas, *hud);

    // The white flash at the finish lies over everything and never takes the pointer.
    GameObject* flash = stretched(canvas, "LightFX");
    engine::Image* light = flash->add_component<engine::Image>();
    light->sprite = "effects/finish_flash.svg";  // a burst of light, not a blank white screen
    light->color = {1, 1, 1, 0};
    light->raycast_target = false;
    hud->LightFX = light;
    return canvas;
}

}  // namespace game
