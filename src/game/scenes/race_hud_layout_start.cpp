// The readable start and the shift cue: the light tree "StartLights" above the gas control, the
// pulsing "HOLD GAS" prompt right over it, and the row "ShiftLights" at the top centre.
#include <string>

#include "engine/audio/audio_source.h"
#include "game/content/race_sounds.h"
#include "game/race/medal_line.h"
#include "game/race/race_hud.h"
#include "game/race/race_hud_widgets.h"
#include "game/race/shift_lights.h"
#include "game/race/start_lights.h"
#include "game/scenes/race_hud_layout_parts.h"

namespace game::race_hud_layout {
namespace {

using engine::GameObject;
using engine::Vec2;
using namespace race_hud_widgets;

constexpr float kLamp = 84, kLampGap = 16, kTreePad = 16;

// A round socket and, over it, the lit lamp (active only while lit) with its beep.
GameObject* add_lamp(GameObject* tree, const std::string& name, int slot, engine::Color color,
                     RaceSoundId beep) {
    const Vec2 centre{kTreePad + kLamp / 2,
                      kTreePad + kLamp / 2 + static_cast<float>(slot) * (kLamp + kLampGap)};
    GameObject* socket = centred(tree, "Socket" + std::to_string(slot + 1), centre, {kLamp, kLamp});
    fill(socket, kDeepNight, kLamp / 2)->raycast_target = false;
    GameObject* ring = stretched(socket, "Ring");
    engine::Image* edge = fill(ring, color, kLamp / 2);
    edge->outline_width = 4;
    edge->raycast_target = false;
    GameObject* lamp = centred(tree, name, centre, {kLamp - 12, kLamp - 12});
    fill(lamp, color, (kLamp - 12) / 2)->raycast_target = false;
    auto* sound = lamp->add_component<engine::AudioSource>();
    sound->set_clip(race_sound_clip(beep));
    lamp->set_active(false);
    return lamp;
}

}  // namespace

void build_start_lights(GameObject* canvas, race_hud&) {
    // A vertical tree like a drag strip's, right of the road, above the GAS control.
    const float height = 4 * kLamp + 3 * kLampGap + 2 * kTreePad;
    GameObject* tree = pinned(canvas, "StartLights", {1, 0}, {-48 - 160 + (kLamp / 2 + kTreePad), 120},
                              {kLamp + 2 * kTreePad, height});
    fill(tree, kPanel, (kLamp + 2 * kTreePad) / 2)->raycast_target = false;
    auto* lights = tree->add_component<start_lights>();
    lights->Amber1 = add_lamp(tree, "Amber1", 0, kWarning, RaceSoundId::AmberBeep);
    lights->Amber2 = add_lamp(tree, "Amber2", 1, kWarning, RaceSoundId::AmberBeep);
    lights->Amber3 = add_lamp(tree, "Amber3", 2, kWarning, RaceSoundId::AmberBeep);
    lights->Green = add_lamp(tree, "Green", 3, kSuccess, RaceSoundId::GreenTone);

    // Right over the GAS control (bottom right, 320 x 300 inside the 48 margin), between it and the tree;
    // wider than the control, to the left, so the Russian prompt fits its pill.
    GameObject* prompt = pinned(canvas, "HoldGas", {1, 1}, {-48, -48 - 300 - 16}, {420, 80});
    auto* group = prompt->add_component<engine::CanvasGroup>();
    group->blocks_raycasts = false;
    fill(prompt, kPanel, 40)->raycast_target = false;
    GameObject* edge = stretched(prompt, "Edge");
    engine::Image* line = fill(edge, kAccent, 40);
    line->outline_width = 4;
    line->raycast_target = false;
    label(stretched(prompt, "Caption"), "HOLD GAS \u25BC", kBody + 2, engine::TextAnchor::MiddleCenter,
          kText);
    lights->hold_gas = group;

    // A time trial's medal times, on the line until green, under the cues at the top centre.
    GameObject* medals = pinned(canvas, "MedalTimes", {0.5f, 0}, {0, kLaunchBadgeY + 72}, {1100, 56});
    medals->get_component<engine::RectTransform>()->pivot = {0.5f, 0.5f};
    label(medals, "", kBody - 2, engine::TextAnchor::MiddleCenter, kWarning);
    auto* medal_line = medals->add_component<MedalLine>();
    medal_line->trial_only = medal_line->until_green = true;
}

void build_rival_line(GameObject* canvas, race_hud& hud) {
    // Where the shift badges pop once the race runs: on the line the top centre is free, clear of the
    // cars, the gauges and the controls.
    GameObject* pill = pinned(canvas, "RivalLine", {0.5f, 0}, {0, kShiftBadgeY - 40}, {900, 80});
    fill(pill, kPanel, 40)->raycast_target = false;
    engine::Image* line = fill(stretched(pill, "Edge"), kCyan, 40);
    line->outline_width = 4;
    line->raycast_target = false;
    label(stretched(pill, "Caption"), "", kBody, engine::TextAnchor::MiddleCenter, kCyan);
    hud.RivalLine = pill;
    pill->set_active(false);
}

void build_shift_lights(GameObject* canvas, race_hud& hud) {
    // Under the gap bar, above the shift badges: over the rev dial it would cover the player's front
    // wheel on every screen wider than 4:3.
    constexpr float kLight = 40, kGap = 12;
    const float width = shift_lights::kCount * kLight + (shift_lights::kCount - 1) * kGap + 24;
    GameObject* row = pinned(canvas, "ShiftLights", {0.5f, 0}, {0, kShiftLightsTop}, {width, kLight + 20});
    fill(row, kPanel, 16)->raycast_target = false;
    auto* component = row->add_component<shift_lights>();
    component->hud = &hud;
    for (int i = 0; i < shift_lights::kCount; ++i) {
        const Vec2 centre{12 + kLight / 2 + static_cast<float>(i) * (kLight + kGap), 10 + kLight / 2};
        GameObject* socket = centred(row, "Light " + std::to_string(i + 1), centre, {kLight, kLight});
        fill(socket, kDeepNight, kLight / 2)->raycast_target = false;
        // The last lights are the hottest; the count, not the colour, is what matters.
        const engine::Color color = i < 5 ? kCyan : (i < 7 ? kWarning : kDanger);
        GameObject* on = stretched(socket, "On");
        fill(on, color, kLight / 2)->raycast_target = false;
        on->set_active(false);
        component->lights.push_back(on);
    }
}

}  // namespace game::race_hud_layout
