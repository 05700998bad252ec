// The race controller's fixed step: the race-time work (finish check, nitrous hiss, timers, shift
// hint), the feedback badges, the needles and the controls' visibility.
#include <string>

#include "engine/core/engine.h"
#include "game/car/car.h"
#include "game/car/drivetrain_constants.h"
#include "game/car/shift_grade.h"
#include "game/race/race_hud.h"
#include "game/race/race_hud_support.h"
#include "game/shell/localization/run_time_text.h"

namespace game {
namespace {

using race_hud_support::set_shown;

std::string seconds_label(const char* label, const char* distance, float seconds) {
    return run_time_text(label, {distance, race_hud_support::three_decimals(seconds)});
}

}  // namespace

void race_hud::fixed_update() {
    if (Finish) {
        after_finish();
    } else if (car && car_code && (bot || time_trial)) {
        race_time_step(*car_code);
    }
    fade_feedback_badges();
    show_rival();

    if (!car) {
        if (engine::GameObject* player = engine::find_with_tag("Player")) car = player;
    }
    if (!bot && !time_trial) {  // a time trial has no computer car to find
        if (engine::GameObject* found = engine::find_with_tag("bot")) bot = found;
    }
    game::car* player = player_car();
    if (!player) return;
    update_gauges(*player);
    update_controls(*player);
}

void race_hud::race_time_step(game::car& player) {
    finish_check(player);  // may end the race in this very step; the rest still runs

    if (NOS_Sound) {
        const bool hissing = NOS_Sound->is_playing();
        if (player.nitroPower < 1) {
            if (hissing) NOS_Sound->stop();
        } else if (player.nitroActive == 1) {
            if (!hissing) NOS_Sound->play();
        } else if (hissing) {
            NOS_Sound->stop();
        }
    }

    if (Started) {
        timer += engine::Time::kFixedDeltaTime;
        record_step(player);
        if (Racetime) Racetime->text = seconds_label("# mile: # sec", "1/4", timer);
        if (player.Speed < 100) {
            timer100 += engine::Time::kFixedDeltaTime;
            if (Time100) Time100->text = seconds_label("#km: # sec", "0-100", timer100);
        }
    }

    const float pitch = player.pitch();
    // Not while the car is still leaving the line in first gear: the launch revs sit in the window there.
    const bool cues_live = !player.Gears.empty() && shift_cues_live(player.g, player.Speed, player.Gears[0]);
    const bool hint = Started && cues_live && !shifted_perfect && !shifted_bad &&
                      pitch > player.ceiling() * drivetrain::kShiftHintShare &&
                      player.g < static_cast<int>(player.Gears.size()) - 1;
    if (hint && !shift_hint_active) {
        play_badge(shift_up_now.get());
        shift_hint_active = true;
    } else if (!hint) {
        shift_hint_active = false;
    }
    if (shift_up_now)
        shift_up_now->alpha =
            engine::move_toward_rate(shift_up_now->alpha, hint ? 1.f : 0.f, hint ? 0.3f : 0.2f);
}

void race_hud::fade_feedback_badges() {
    if (perfect_shift)
        perfect_shift->alpha = engine::move_toward_rate(perfect_shift->alpha, shifted_perfect ? 1.f : 0.f,
                                                        shifted_perfect ? 0.3f : 0.2f);
    if (late_shift)
        late_shift->alpha =
            engine::move_toward_rate(late_shift->alpha, shifted_bad ? 1.f : 0.f, shifted_bad ? 0.3f : 0.2f);
}

void race_hud::update_gauges(game::car& player) {
    rpm += (player.pitch() - rpm) * 0.3f;
    speed = player.Speed;
    const float turbo_pitch = player.Turbo ? player.Turbo->pitch() : 0.f;
    boost = (turbo_pitch / 3.f) * player.bar;
    // Counter-clockwise is positive, so higher values turn the needles clockwise.
    if (rpm_pointer) rpm_pointer->set_rotation(114.f - 160.f * rpm);
    if (speed_pointer) speed_pointer->set_rotation(126.f - speed / 1.3f);
    if (boost_pointer) boost_pointer->set_rotation(114.f - 120.f * boost);
    if (GearText) {
        // Neutral until green: the car revs on the line with no gear in.
        const std::string gear = Started ? std::to_string(player.g + 1) : "N";
        if (GearText->text != gear) GearText->text = gear;
    }
}

void race_hud::update_controls(game::car& player) {
    if (player.Clutch) {
        // The clutch is also in during a gear change; returning here keeps the gas button from
        // flashing up in place of the shift controls.
        if (player.Speed >= 5) return;  // a shift at speed: the layout stays as it is
        set_shown(GasButton, true);
        set_shown(ShiftButton, false);
        set_shown(NitroButton, false);
        return;
    }
    set_shown(GasButton, false);
    set_shown(ShiftButton, true);
    set_shown(ShiftDownButton, true);
    if (player.nitroPower >= 1) {
        if (NitroAmount) NitroAmount->size_delta.y = player.nitroAmount * 50.f;
        set_shown(NitroButton, true);
    } else {
        set_shown(NitroButton, false);
    }
}

}  // namespace game
