// The race controls: the start routine, the gas, shift and nitrous controls, the grading of every
// upshift and the perfect-streak bonus with its label animation.

#include <string>

#include "engine/core/engine.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/platform/application.h"
#include "engine/ui/animator.h"
#include "game/car/car.h"
#include "game/car/drivetrain_constants.h"
#include "game/car/shift_grade.h"
#include "game/look/bank_format.h"
#include "game/race/cam1.h"
#include "game/race/race1.h"
#include "game/race/race_hud.h"
#include "game/race/race_hud_support.h"
#include "game/services/services.h"
#include "game/shell/store/player_settings.h"

namespace game {
namespace {

using race_hud_support::store;

}  // namespace

void race_hud::start() {
    hand_double_to_dispatcher();
    start_routine(start_routine_body());
}

engine::Routine race_hud::start_routine_body() {
    // The director creates the cars when it first becomes active; give it that moment.
    co_await engine::wait_seconds(0.01);
    if (engine::GameObject* player = engine::find_with_tag("Player")) {
        car = player;
        car_code = player->get_component<game::car>();
    }
    race_count = store().GetInt("RaceCount");
    // The red zone art is drawn for a redline at pitch 1 (7000 rpm): 1 degree clockwise per 46 rpm above it.
    if (car && car_code && rpmMask)
        rpmMask->set_rotation((static_cast<float>(car_code->MaxRPM) - drivetrain::kRpmAtPitchOne) / -46.f);
    if (double_reward_button) double_reward_button->set_active(false);
    engine::Application::set_target_frame_rate(player_settings().frame_rate);
    if (services().analytics && !time_trial)
        services().analytics->progression_start("RACE_" + std::to_string(race_count));
}

game::car* race_hud::player_car() const {
    if (car_code) return car_code.get();
    return car ? car->get_component<game::car>() : nullptr;
}

float race_hud::engine_pitch() const {
    const game::car* c = player_car();
    return c ? c->pitch() : 0.f;
}

void race_hud::SetGas(bool value) {
    race1* director = engine::find_object_of_type<race1>();
    if (director && value && !director->gas_pressed) director->StartRace();
    if (game::car* c = player_car()) c->Gas = value;
}

void race_hud::ShiftUp() {
    game::car* c = player_car();
    if (!c || c->g >= static_cast<int>(c->Gears.size()) - 1) return;  // top gear: nothing at all
    if (shift_up_now) shift_up_now->alpha = 0;

    const float p = c->pitch();
    const float ceiling = c->ceiling();
    auto* body = c->get_component<engine::Rigidbody2D>();
    const ShiftGrade grade = grade_shift(p, ceiling);
    // Kept for the time slip, early shifts included; nothing of it shows during the race.
    if (Started && !Finish)
        run.upshifts.push_back({c->g + 2, p * drivetrain::kRpmAtPitchOne, shift_grade_word(grade)});
    if (grade == ShiftGrade::Perfect) {
        shifted_perfect = true;
        if (services().haptics) services().haptics->success_pulse();
        if (cam1* camera = engine::find_object_of_type<cam1>()) camera->CameraAnimation();
        ShitPerfectText();
        play_badge(perfect_shift.get());
        if (body) body->add_impulse({kShiftImpulse, 0});
    } else if (grade == ShiftGrade::Late) {
        shiftCount = 0;
        if (services().haptics) services().haptics->failure_pulse();
        shifted_bad = true;
        play_badge(late_shift.get());
        if (body) body->add_impulse({-kShiftImpulse, 0});
    } else {
        shiftCount = 0;  // early: the streak ends, nothing else
    }

    shift_hint_active = false;
    c->ShiftUp();
    start_routine(after_shift());
}

void race_hud::ShiftDown() {
    game::car* c = player_car();
    if (c && c->g > 0) c->ShiftDown();
}

void race_hud::ShotNitrous(int value) {
    game::car* c = player_car();
    if (!c) return;
    c->nitroActive = c->nitroPower > 0 ? value : 0;
}

void race_hud::play_badge(engine::CanvasGroup* badge) {
    if (!badge) return;
    if (auto* sound = badge->get_component<engine::AudioSource>()) sound->play();
    if (auto* animator = badge->get_component<engine::Animator>()) animator->play("shift_up_now");
}

engine::Routine race_hud::after_shift() {
    co_await engine::wait_seconds(0.5);
    shifted_perfect = false;
    shifted_bad = false;
}

void race_hud::ShitPerfectText() {
    const int already = shiftCount;
    shiftCount = already + 1;
    // The first perfect shift opens the streak; the next five pay 10 each, shown as the running total.
    // A time trial pays nothing: the streak runs on, but no bonus is shown or added to the prize.
    if (already >= 1 && already <= 5 && !time_trial) {
        if (RaceBonusText) RaceBonusText->text = cash_text(already * 10);
        add_int("Prize", 10);
    }
    if (bonus_label_routine) stop_routine(bonus_label_routine);
    bonus_label_routine = start_routine(ScaleShiftText());
}

engine::Routine race_hud::ScaleShiftText() {
    if (!RaceBonusText) co_return;
    engine::Transform& label = RaceBonusText->transform();
    auto move_toward = [&label](engine::Vec3 target) {
        const engine::Vec3 s = label.local_scale();
        label.set_local_scale({engine::lerp(s.x, target.x, 0.2f), engine::lerp(s.y, target.y, 0.2f),
                               engine::lerp(s.z, target.z, 0.2f)});
    };
    label.set_local_scale(zeroVector);
    co_await engine::wait_seconds(0.1);
    for (int frame = 0; frame < 10; ++frame) {
        move_toward(increaseVector);
        co_await engine::next_frame();
    }
    label.set_local_scale(increaseVector);
    co_await engine::wait_seconds(0.5);
    for (int frame = 0; frame < 10; ++frame) {
        move_toward(zeroVector);
        co_await engine::next_frame();
    }
    label.set_local_scale(zeroVector);
}

}  // namespace game
