// The race's pause: the control "PauseRace" under the times at the top left, and the screen
// "PausePanel" (dimmed race, a centred window with PAUSED, RESUME and LEAVE RACE).
#include "engine/audio/audio_source.h"
#include "engine/ui/image.h"
#include "game/content/sound_synthesis.h"
#include "game/race/race_hud.h"
#include "game/race/race_hud_widgets.h"
#include "game/race/race_pause.h"
#include "game/scenes/race_hud_layout_parts.h"

namespace game::race_hud_layout {
namespace {

using engine::GameObject;
using engine::Vec2;
using namespace race_hud_widgets;

constexpr Vec2 kPauseWindow{920, 520};
constexpr float kMargin = 48;
constexpr float kPauseControl = 120;  // the smallest touch size

}  // namespace

void build_pause(GameObject* canvas, race_hud& hud) {
    auto* pause = canvas->add_component<race_pause>();
    pause->hud = &hud;
    engine::Ref<race_pause> p(pause);

    // Under the times (which end at 164), clear of the gap bar across the top.
    engine::Button* control =
        tinted_button(canvas, "PauseRace", "II", {0, 0}, {0.5f, 0.5f},
                      {kMargin + kPauseControl / 2, 184 + kPauseControl / 2}, {kPauseControl, kPauseControl},
                      ButtonStyle::Secondary, kCyan, kButton);
    control->on_click.add_listener([p] {
        if (p) p->Pause();
    });
    pause->PauseRace = &control->game_object();

    GameObject* screen = stretched(canvas, "PausePanel");
    screen->add_component<engine::Image>()->color = kDim;
    auto* click = screen->add_component<engine::AudioSource>();
    click->set_clip(synthesized_clip(SoundId::Click1));
    click->play_on_start = true;
    GameObject* window = pinned(screen, "PauseDialog", {0.5f, 0.5f}, {0, 0}, kPauseWindow);
    fill(window, {kPanel.r, kPanel.g, kPanel.b, 1}, 18);  // opaque: the race must not show through
    engine::Image* edge = fill(stretched(window, "Edge"), kEdge, 18);
    edge->outline_width = 4;
    edge->raycast_target = false;
    label(pinned(window, "Title", {0.5f, 0}, {0, 50}, {kPauseWindow.x - 80, 110}), "PAUSED", kTitle,
          engine::TextAnchor::MiddleCenter, kText);
    engine::Button* resume =
        tinted_button(window, "ResumeRace", "RESUME", {0, 0}, {0.5f, 0.5f}, {kPauseWindow.x / 2, 270},
                      {560, 120}, ButtonStyle::Primary, kAccent);
    resume->backs_out = true;  // Esc and B carry on
    resume->on_click.add_listener([p] {
        if (p) p->Resume();
    });
    engine::Button* leave =
        tinted_button(window, "LeaveRace", "LEAVE RACE", {0, 0}, {0.5f, 0.5f}, {kPauseWindow.x / 2, 420},
                      {560, 110}, ButtonStyle::Secondary, kCyan);
    leave->on_click.add_listener([p] {
        if (p) p->LeaveRace();
    });
    pause->PausePanel = screen;
    screen->set_active(false);
}

}  // namespace game::race_hud_layout
