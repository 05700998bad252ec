#include "game/race/race_verdict.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "game/look/number_format.h"
#include "game/shell/localization/run_time_text.h"

namespace game {
namespace {

std::string two_decimals(float value) {
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.2f", static_cast<double>(value));
    return digits;
}

std::string whole(float value) {
    return std::to_string(std::lround(value));
}

std::string upper_ascii(std::string text) {
    for (char& ch : text)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    return text;
}

// The seconds the player lost to each part of the run (negative: gained).
struct Shares {
    float power = 0, launch = 0, rest = 0;
};

Shares shares_of(const RunRecord& run, float margin, float opponent_time) {
    Shares s;
    if (run.player_hp > 0 && run.opponent_hp > 0 && std::abs(run.opponent_hp - run.player_hp) >= 1)
        s.power = opponent_time * (std::cbrt(run.opponent_hp / run.player_hp) - 1);
    const std::optional<Split> ours = run.split_at_feet(60), theirs = run.opponent_split_at_feet(60);
    if (ours && theirs) s.launch = ours->time - theirs->time;
    s.rest = -margin - s.power - s.launch;
    return s;
}

struct ShiftCount {
    int made = 0, perfect = 0;
};

ShiftCount count_shifts(const RunRecord& run) {
    ShiftCount n;
    for (const UpshiftRecord& shift : run.upshifts) {
        ++n.made;
        n.perfect += shift.grade == "PERFECT";
    }
    return n;
}

RaceVerdict lost_line(const RunRecord& run, const Shares& s, float opponent_trap) {
    if (s.power >= s.launch && s.power >= s.rest)
        return {RaceDecider::Power,
                run_time_text("OUTGUNNED: RIVAL HAD # HP MORE", {whole(run.opponent_hp - run.player_hp)})};
    if (s.launch >= s.rest)
        return {RaceDecider::Launch,
                run_time_text("LOST ON THE LAUNCH: # FT # s SLOWER", {"60", two_decimals(s.launch)})};
    const ShiftCount shifts = count_shifts(run);
    if (shifts.made == 0) return {RaceDecider::Shifts, run_time_text("LOST ON THE SHIFTS: NO UPSHIFTS")};
    if (shifts.perfect < shifts.made)
        return {RaceDecider::Shifts,
                run_time_text("LOST ON THE SHIFTS: # OF # NOT PERFECT",
                              {std::to_string(shifts.made - shifts.perfect), std::to_string(shifts.made)})};
    const std::optional<Split> finish = run.split_at_feet(1320);
    const float slower = finish ? opponent_trap - finish->speed : 0;
    if (slower >= 0.05f)
        return {RaceDecider::Pace,
                run_time_text("OUT-RUN AFTER THE LAUNCH: TRAP # km/h SLOWER", {one_decimal(slower)})};
    return {RaceDecider::Pace, run_time_text("OUT-RUN AFTER THE LAUNCH")};
}

RaceVerdict won_line(const RunRecord& run, const Shares& s) {
    if (s.power <= s.launch && s.power <= s.rest)
        return {RaceDecider::Power,
                run_time_text("MORE POWER: YOU HAD # HP MORE", {whole(run.player_hp - run.opponent_hp)})};
    if (s.launch <= s.rest)
        return {RaceDecider::Launch,
                run_time_text("WON ON THE LAUNCH: # FT # s QUICKER", {"60", two_decimals(-s.launch)})};
    const ShiftCount shifts = count_shifts(run);
    if (shifts.made > 0 && shifts.perfect == shifts.made)
        return {RaceDecider::Shifts,
                run_time_text("WON ON THE SHIFTS: # OF # PERFECT",
                              {std::to_string(shifts.perfect), std::to_string(shifts.made)})};
    return {RaceDecider::Pace, run_time_text("PULLED AWAY AFTER THE LAUNCH")};
}

}  // namespace

RaceVerdict race_verdict(const RunRecord& run, bool won) {
    const std::optional<float> margin = run.margin();
    const std::optional<RunRecord::OpponentFinish> them = run.opponent_finish();
    if (!margin || !them) return {};
    if (std::abs(*margin) < kPhotoFinish)
        return {RaceDecider::Close,
                run_time_text("PHOTO FINISH: # s BETWEEN YOU", {three_decimals(std::abs(*margin))})};
    const Shares s = shares_of(run, *margin, them->time);
    // The result's own word decides which side the line takes (side by side at the line is a loss).
    return won ? won_line(run, s) : lost_line(run, s, them->trap);
}

std::string rival_line(const std::string& car_name, float hp) {
    return run_time_text("RIVAL: # \u00B7 # HP", {upper_ascii(car_name), whole(hp)});
}

}  // namespace game
