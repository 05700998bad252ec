#include "game/race/run_record.h"
#include "game/car/drivetrain_constants.h"
#include "game/shell/localization/run_time_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace game {
namespace {

// Speed is body speed x 2.3 (the game's km/h); the opponent's samples keep world units per second.
constexpr float kKmhPerUnit = drivetrain::kSpeedPerVelocity;

float lerp_at(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace

void RunRecord::begin(float start, float line, bool opponent, float opponent_x) {
    start_x = start;
    line_x = line;
    has_opponent = opponent;
    player_hp = opponent_hp = 0;
    samples.clear();
    upshifts.clear();
    samples.push_back({0, start, 0, opponent_x, 0});
}

std::optional<Split> RunRecord::split_at_feet(float feet) const {
    // With a start at 10 and a mark at 410, 660 feet lies at 10 + 400 * 0.5 = 210.
    const float at = start_x + length() * feet / 1320.f;
    for (size_t i = 1; i < samples.size(); ++i) {
        const RunSample &a = samples[i - 1], &b = samples[i];
        if (b.x < at) continue;
        // Equal positions would divide by zero, so the later sample is taken whole.
        const float t = b.x > a.x ? (at - a.x) / (b.x - a.x) : 1.f;
        return Split{lerp_at(a.time, b.time, t), lerp_at(a.speed, b.speed, t)};
    }
    return std::nullopt;
}

std::optional<Split> RunRecord::opponent_split_at_feet(float feet) const {
    if (!has_opponent || samples.empty()) return std::nullopt;
    const float from = samples.front().opponent_x;
    const float at = from + (line_x - from) * feet / 1320.f;
    for (size_t i = 1; i < samples.size(); ++i) {
        const RunSample &a = samples[i - 1], &b = samples[i];
        if (b.opponent_x < at) continue;
        const float t =
            b.opponent_x > a.opponent_x ? (at - a.opponent_x) / (b.opponent_x - a.opponent_x) : 1.f;
        return Split{lerp_at(a.time, b.time, t),
                     lerp_at(a.opponent_speed, b.opponent_speed, t) * kKmhPerUnit};
    }
    return std::nullopt;
}

std::optional<float> RunRecord::time_to_speed(float speed) const {
    for (size_t i = 1; i < samples.size(); ++i) {
        const RunSample &a = samples[i - 1], &b = samples[i];
        // The first step at or above the speed ends the search, so a later dip changes nothing.
        // From 90 at 3.0 s to 110 at 3.2 s, 100 is reached at 3.1 s.
        if (b.speed < speed) continue;
        const float t = b.speed > a.speed ? (speed - a.speed) / (b.speed - a.speed) : 1.f;
        return lerp_at(a.time, b.time, t);
    }
    return std::nullopt;
}

std::optional<float> RunRecord::player_finish_time() const {
    const std::optional<Split> at = split_at_feet(1320.f);
    if (at) return at->time;
    return std::nullopt;
}

std::optional<RunRecord::OpponentFinish> RunRecord::opponent_finish() const {
    if (!has_opponent || samples.size() < 2) return std::nullopt;
    for (size_t i = 1; i < samples.size(); ++i) {
        const RunSample &a = samples[i - 1], &b = samples[i];
        if (b.opponent_x < line_x) continue;
        const float t =
            b.opponent_x > a.opponent_x ? (line_x - a.opponent_x) / (b.opponent_x - a.opponent_x) : 1.f;
        return OpponentFinish{lerp_at(a.time, b.time, t),
                              lerp_at(a.opponent_speed, b.opponent_speed, t) * kKmhPerUnit, false};
    }
    const RunSample& last = samples.back();
    // The projection divides by this speed, so a stopped or backward-rolling opponent yields no
    // finish. Otherwise, 20 units short at 10 units per second and 12 s gives 14 s.
    if (last.opponent_speed <= 0.1f) return std::nullopt;
    return OpponentFinish{last.time + (line_x - last.opponent_x) / last.opponent_speed,
                          last.opponent_speed * kKmhPerUnit, true};
}

std::optional<float> RunRecord::margin() const {
    const std::optional<OpponentFinish> them = opponent_finish();
    const std::optional<float> us = player_finish_time();
    if (!them || !us) return std::nullopt;
    return them->time - *us;
}

TimeSlip RunRecord::slip(float quarter, float trap, const std::string& launch) const {
    TimeSlip s;
    s.ft60 = split_at_feet(60);
    s.ft330 = split_at_feet(330);
    s.eighth = split_at_feet(660);
    s.ft1000 = split_at_feet(1000);
    s.quarter = quarter;
    s.trap = trap;
    s.to100 = time_to_speed(100);
    s.launch = launch;
    s.upshifts = upshifts;
    if (const std::optional<float> m = margin()) {
        // Shown against the HUD's time, so the two slips differ by exactly the margin.
        s.opponent_quarter = quarter + *m;
        // Safe to dereference below: margin() has a value only when opponent_finish() has one.
        const std::optional<OpponentFinish> them = opponent_finish();
        s.opponent_trap = them->trap;
        s.opponent_projected = them->projected;
    }
    return s;
}

std::string margin_text(bool won, float margin) {
    char digits[48];
    // The result decides the word; the figure is never negative (a tie inside one step reads 0.000).
    const float by = won ? std::max(0.f, margin) : std::max(0.f, -margin);
    std::snprintf(digits, sizeof digits, "%.3f", static_cast<double>(by));
    return run_time_text(won ? "WON BY # s" : "LOST BY # s", {digits});
}

}  // namespace game
