#pragma once
// Whole races on the real race scenes, driven by the autopilot through the race controls, with what a
// test wants to look at afterwards: the texts the player reads and the live car's poses at every step.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game/race/autopilot.h"
#include "game/race/ghost_file.h"
#include "game/race/race_mode.h"
#include "game/race/race_setup_support.h"

namespace race_read_testing {

using testing_support::RaceEngine;

/// The text of the object at `path` (or of the first Text under it).
inline std::string text_of(const std::string& path) {
    engine::GameObject* obj = engine::find_object(path, true);
    if (!obj) return "(no " + path + ")";
    auto* t = obj->get_component<engine::Text>();
    if (!t)
        if (auto texts = obj->get_components_in_children<engine::Text>(true); !texts.empty())
            t = texts.front();
    return t ? t->text : "(no text)";
}

/// The first number in a text ("1/4 mile: 14.820 sec" gives 14.82).
inline float number_in(const std::string& text) {
    const size_t at = text.find_first_of("0123456789");
    return at == std::string::npos ? -1.f : std::strtof(text.c_str() + at, nullptr);
}

/// What the test saw of the player's car after each step from green: the HUD's time, x and poses.
struct LiveStep {
    float timer = 0, x = 0, speed = 0;
    game::GhostFrame pose;
};

inline game::GhostPose pose_of(const engine::Rigidbody2D* body) {
    const engine::Vec2 p = body->position();
    return {p.x, p.y, body->rotation()};
}

/// Races to the results with the autopilot; returns the steps from green on (green opens a step: index n
/// is the car after n + 1 physics steps from green).
inline std::vector<LiveStep> race_to_results(RaceEngine& race, float limit_seconds = 60) {
    game::autopilot* pilot = game::autopilot::find(true);
    pilot->active = true;
    game::race_hud* hud = race.hud();
    std::vector<LiveStep> live;
    for (int step = 0;
         step < static_cast<int>(limit_seconds / engine::Time::kFixedDeltaTime) && !hud->Rewarded; ++step) {
        race.step();
        game::car* c = race.player();
        if (!hud->Started || !c) continue;
        live.push_back(
            {hud->timer,
             c->transform().position().x,
             c->Speed,
             {pose_of(c->get_component<engine::Rigidbody2D>()), pose_of(c->F.get()), pose_of(c->R.get())}});
    }
    pilot->active = false;
    return live;
}

/// The race mode for one test, put back to a career race afterwards.
struct TrialMode {
    explicit TrialMode(bool on) { game::race_mode::set_time_trial(on); }
    ~TrialMode() { game::race_mode::set_time_trial(false); }
};

inline int count_lines(const std::vector<std::string>& log, const std::string& part) {
    int n = 0;
    for (const std::string& line : log) n += line.find(part) != std::string::npos;
    return n;
}

}  // namespace race_read_testing
