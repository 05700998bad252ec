// The pieces that make a race readable: the launch badge, the race's cues, the gap bar "RaceProgress"
// across the top, and in the results the margin, the best, the SLIP button and the time slip panel.
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_source.h"
#include "game/content/race_sounds.h"
#include "game/look/ui_scale.h"
#include "game/race/medal_line.h"
#include "game/race/race_hud.h"
#include "game/race/race_hud_widgets.h"
#include "game/race/race_progress.h"
#include "game/scenes/race_hud_layout_parts.h"

namespace game::race_hud_layout {
namespace {

using engine::GameObject;
using engine::Vec2;
using namespace race_hud_widgets;

constexpr Vec2 kSlipSize{1240, 940};  // as wide as the results dialog it covers (and the opponent's estimate)

engine::AudioSource* add_cue(GameObject* parent, const std::string& name, RaceSoundId id) {
    auto* source = parent->create_child(name)->add_component<engine::AudioSource>();
    source->set_clip(race_sound_clip(id));
    return source;
}

// A marker on the gap bar: a pill with its caption, standing above (rival) or below (player) the track.
engine::RectTransform* add_marker(GameObject* strip, const std::string& name, const std::string& caption,
                                  engine::Color color, float y, engine::Text** caption_out = nullptr) {
    GameObject* marker = pinned(strip, name, {0, 0}, {0, y}, {96, 30});
    auto* rt = marker->get_component<engine::RectTransform>();
    rt->pivot = {0.5f, 0};
    fill(marker, color, 15)->raycast_target = false;
    engine::Text* text =
        label(stretched(marker, "Caption"), caption, 20, engine::TextAnchor::MiddleCenter, kNight);
    if (caption_out) *caption_out = text;
    return rt;
}

// One line of the slip: the caption at the left, the value (the text the slip fills in) at the right.
void slip_row(GameObject* slip, const std::string& name, const std::string& caption, float top,
              float height = 52) {
    GameObject* row = pinned(slip, name + "Row", {0, 0}, {50, top}, {kSlipSize.x - 100, height});
    label(row, caption, kBody - 2, engine::TextAnchor::MiddleLeft, kMuted);
    GameObject* value = pinned(slip, name, {0, 0}, {50, top}, {kSlipSize.x - 100, height});
    label(value, "-", kBody - 2, engine::TextAnchor::MiddleRight, kText);
}

}  // namespace

void build_launch_badge(GameObject* canvas, race_hud& hud) {
    // Below the shift badges: right after a hard launch the revs may already call SHIFT NOW.
    GameObject* badge = pinned(canvas, "LaunchBadge", {0.5f, 0}, {0, kLaunchBadgeY}, {560, 96});
    badge->get_component<engine::RectTransform>()->pivot = {0.5f, 0.5f};
    auto* group = badge->add_component<engine::CanvasGroup>();
    group->alpha = 0;
    group->blocks_raycasts = false;
    fill(badge, kPanel, 48)->raycast_target = false;
    engine::Image* edge = fill(stretched(badge, "Edge"), kCyan, 48);
    edge->outline_width = 5;
    edge->raycast_target = false;
    label(stretched(badge, "Caption"), "", kButton + 4, engine::TextAnchor::MiddleCenter, kCyan);
    badge->add_component<engine::AudioSource>();
    add_badge_pop(badge);
    hud.LaunchBadge = group;
}

void build_race_cues(GameObject* canvas, race_hud& hud) {
    GameObject* cues = canvas->create_child("RaceCues");
    hud.FinishSound = add_cue(cues, "FinishSound", RaceSoundId::Finish);
    hud.WinSting = add_cue(cues, "WinSting", RaceSoundId::WinSting);
    hud.LoseSting = add_cue(cues, "LoseSting", RaceSoundId::LoseSting);
}

void build_race_progress(GameObject* canvas, race_hud& hud) {
    // Right of the timers, to the safe margin: the track runs from the start flag to the finish flag.
    constexpr float kLeft = 680, kWidth = 1920 - 48 - kLeft, kHeight = 100, kInset = 60;
    GameObject* strip = pinned(canvas, "RaceProgress", {0, 0}, {kLeft, 20}, {kWidth, kHeight});
    auto* progress = strip->add_component<race_progress>();
    progress->hud = &hud;
    progress->track_left = kInset;
    progress->track_width = kWidth - 2 * kInset;
    GameObject* track = pinned(strip, "Track", {0, 0}, {kInset, 46}, {kWidth - 2 * kInset, 8});
    fill(track, {1, 1, 1, 0.55f}, 4)->raycast_target = false;
    GameObject* start_tick = pinned(strip, "StartTick", {0, 0}, {kInset - 3, 36}, {6, 28});
    fill(start_tick, kText, 3)->raycast_target = false;
    label(pinned(strip, "FinishFlag", {0, 0}, {kWidth - kInset + 8, 34}, {kInset, 32}), "\u2691", 30,
          engine::TextAnchor::MiddleLeft, kText);
    engine::Text* rival_caption = nullptr;
    progress->opponent_marker = add_marker(strip, "Opponent", "RIVAL", kCyan, 10, &rival_caption);
    progress->opponent_caption = rival_caption;
    progress->player_marker = add_marker(strip, "Player", "YOU", kAccent, 58);
    progress->opponent_marker->game_object().set_active(false);
}

void build_results_extras(GameObject* tab, GameObject* dialog, GameObject* window, race_hud& hud,
                          Vec2 dialog_size) {
    engine::Ref<race_hud> h(&hud);
    auto row = [&](const std::string& name, float top, float height, float size, engine::Color color) {
        GameObject* obj = pinned(dialog, name, {0.5f, 0}, {0, top}, {dialog_size.x - 80, height});
        obj->get_component<engine::RectTransform>()->pivot = {0.5f, 0};
        label(obj, "", size, engine::TextAnchor::MiddleCenter, color);
    };
    row("margin", 346, 48, kBody + 4, kText);
    row("best", 398, 44, kBody - 2, kWarning);
    // A time trial's medal: how the run stands against the car's medal times; this line keeps the medal.
    row("medal", 446, 44, kBody - 2, kWarning);
    if (engine::Transform* medal = dialog->transform().find("medal")) {
        auto* line = medal->game_object().add_component<MedalLine>();
        line->result_line = line->records = line->trial_only = true;
    }
    // A race against the opponent says what decided it there instead (empty in a time trial).
    row("decided", 444, 48, kBody - 4, kCyan);

    engine::Button* open =
        tinted_button(window, "OpenTimeSlip", "SLIP", {0, 0}, {0.5f, 0.5f}, {dialog_size.x - 110, 70},
                      {170, game::look::touch(90)}, ButtonStyle::Secondary, kCyan, kButton - 4);
    open->on_click.add_listener([h] {
        if (h) h->OpenTimeSlip();
    });

    // The slip: over the results (which it hides), in the order a strip's slip reads.
    GameObject* screen = stretched(tab, "TimeSlip");
    screen->add_component<engine::Image>()->color = {0, 0, 0, 0.7f};
    GameObject* slip = pinned(screen, "Slip", {0.5f, 0.5f}, {0, 0}, kSlipSize);
    fill(slip, {kPanel.r, kPanel.g, kPanel.b, 1}, 18);
    engine::Image* edge = fill(stretched(slip, "Edge"), kEdge, 18);
    edge->outline_width = 4;
    edge->raycast_target = false;
    label(pinned(slip, "Title", {0.5f, 0}, {0, 30}, {kSlipSize.x - 80, 70}), "TIME SLIP", kButton + 8,
          engine::TextAnchor::MiddleCenter, kAccent);
    // Top right, beside the title: the run's medal in a time trial.
    GameObject* medal = pinned(slip, "medal", {0, 0}, {50, 30}, {kSlipSize.x - 100, 70});
    label(medal, "", kSmall, engine::TextAnchor::MiddleRight, kWarning);
    auto* medal_line = medal->add_component<MedalLine>();
    medal_line->result_line = medal_line->trial_only = true;
    const std::vector<std::pair<const char*, const char*>> rows = {
        {"launch", "LAUNCH"},
        {"60ft", "60 FT"},
        {"330ft", "330 FT"},
        {"eighth", "1/8 MILE"},
        {"eighthTrap", "1/8 MILE TRAP"},
        {"1000ft", "1000 FT"},
        {"quarter", "1/4 MILE"},
        {"trap", "TRAP SPEED"},
        {"to100", "0-100km"},
        {"opponent", "OPPONENT 1/4 MILE"},
    };
    float top = 110;
    for (const auto& [name, caption] : rows) {
        slip_row(slip, name, caption, top);
        top += 50;
    }
    // What decided the race, the slip's bottom line, then every upshift.
    GameObject* decided = pinned(slip, "decided", {0, 0}, {50, top + 4}, {kSlipSize.x - 100, 52});
    label(decided, "", kBody - 4, engine::TextAnchor::MiddleLeft, kCyan);
    top += 56;
    GameObject* shifts = pinned(slip, "shifts", {0, 0}, {50, top + 10}, {kSlipSize.x - 100, 150});
    engine::Text* list = label(shifts, "", kSmall, engine::TextAnchor::UpperLeft, kMuted);
    list->wrap = true;
    engine::Button* close = tinted_button(slip, "CloseTimeSlip", "CLOSE", {0, 0}, {0.5f, 0.5f},
                                          {kSlipSize.x / 2, kSlipSize.y - 70}, {360, game::look::touch(100)},
                                          ButtonStyle::Primary, kAccent);
    close->on_click.add_listener([h] {
        if (h) h->CloseTimeSlip();
    });
    close->backs_out = true;
    hud.TimeSlip = screen;
    screen->set_active(false);
}

}  // namespace game::race_hud_layout
