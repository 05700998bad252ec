// Driving: the fixed step in its named steps (speed and shadow, nitrous, wheelspin, turbo sound, wheel
// torque, clutch and computer driver, rubber band), shifting, backfires and the crash effect.
#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/car/car.h"
#include "game/car/drivetrain_constants.h"
#include "game/car/exhaust_flame.h"

namespace game {

using namespace drivetrain;

namespace {

using engine::move_toward_rate;

// Both helpers ignore a missing source, so a car without that sound needs no check at the call.
void move_volume(engine::AudioSource* s, float target, float rate) {
    if (s) s->set_volume(move_toward_rate(s->volume(), target, rate));
}
void move_pitch(engine::AudioSource* s, float target, float rate) {
    if (s) s->set_pitch(move_toward_rate(s->pitch(), target, rate));
}

}  // namespace

engine::Rigidbody2D* car::body() const {
    // While no body has been found, each call searches again.
    if (!chassis_) chassis_ = get_component<engine::Rigidbody2D>();
    return chassis_.get();
}

float car::pitch() const {
    return EngineSound ? EngineSound->pitch() : engine_pitch_;
}

void car::set_pitch(float p) {
    // The floor keeps a limiter drop from taking the revs below zero. The value is kept even with
    // a sound source, though pitch() then reads the source.
    engine_pitch_ = std::max(0.f, p);
    if (EngineSound) EngineSound->set_pitch(engine_pitch_);
}

// Torque goes through here so that the per-wheel totals stay true: engine and rubber band can both
// push the same wheel in one step, and the totals add them up. A missing wheel is skipped.
void car::apply_torque(engine::Rigidbody2D* wheel, float torque) {
    if (!wheel) return;
    wheel->add_torque(torque);
    if (wheel == F.get())
        applied_front_torque += torque;
    else if (wheel == R.get())
        applied_rear_torque += torque;
}

// Knocks the revs down so that they have to climb again, which makes them bounce below the
// ceiling. Callers first move the volume toward 1, so the cut made here is what is heard in this
// step.
void car::hit_limiter() {
    ShotBackFire();
    set_pitch(pitch() - kLimiterDrop);
    if (EngineSound) EngineSound->set_volume(kLimiterVolume);
}

// The overlay is the sprite of the design's first child, shown and hidden by its visible flag: toggling
// the object itself would be a structural change, and a wheel crossing the spin threshold would make
// the engine rebuild its lists.
void car::set_spin_overlay(engine::Rigidbody2D& wheel, SpinOverlays& overlays, bool show) {
    const uint64_t version = engine::Engine::get().structure_version();
    if (overlays.version != version || overlays.rims != rims) {
        engine::Transform& t = wheel.transform();
        auto overlay_of = [&t](int child) -> engine::SpriteRenderer* {
            engine::Transform* design = t.child(child);
            engine::Transform* overlay = design ? design->child(0) : nullptr;
            return overlay ? overlay->game_object().get_component<engine::SpriteRenderer>() : nullptr;
        };
        overlays = {version, rims, overlay_of(rims), overlay_of(t.child_count() - 1)};
    }
    engine::SpriteRenderer* rim_overlay = overlays.rim.get();
    engine::SpriteRenderer* drag_overlay = overlays.drag.get();
    if (show) {
        if (DragTires) {
            if (rim_overlay) rim_overlay->visible = false;
            if (drag_overlay) drag_overlay->visible = true;
        } else if (rim_overlay) {
            rim_overlay->visible = true;
        }
    } else {
        if (rim_overlay) rim_overlay->visible = false;
        if (DragTires && drag_overlay) drag_overlay->visible = false;
    }
}

void car::wheel_spin(engine::Rigidbody2D& wheel, SpinOverlays& overlays, engine::ParticleSystem* smoke) {
    const float angular_speed = std::fabs(wheel.angular_velocity());
    if (angular_speed > kWheelspinAngularSpeed) {
        float skid_target = 0;
        if (angular_speed / (Speed / 10 + 1) > kSmokingSlip) {
            if (smoke) smoke->emit(1);
            skid_target = 1;
        }
        move_volume(Skid.get(), skid_target, 0.15f);
        set_spin_overlay(wheel, overlays, true);
    } else {
        set_spin_overlay(wheel, overlays, false);
        move_volume(Skid.get(), 0, 0.15f);
    }
}

void car::fixed_update() {
    drive_step();
    // A shift's clutch comes back after its steps, counted as the revs are: not on frames.
    bool back = false;
    for (int& left : shift_clutch_steps_) back |= --left == 0;
    if (back) Clutch = false;
    std::erase_if(shift_clutch_steps_, [](int left) { return left <= 0; });
}

void car::drive_step() {
    applied_front_torque = applied_rear_torque = 0;
    measure_speed();
    if (!isMine) return;
    burn_nitrous();
    // Wheelspin: smoke, skid and the spin overlays, rear then front.
    if (R) wheel_spin(*R, rear_overlays_, Rsmoke.get());
    if (F) wheel_spin(*F, front_overlays_, Fsmoke.get());

    const StepStart at_start = step_start();
    turbo_sound(at_start);
    if (!Clutch) drive_wheels(at_start);
    if (Bot)
        computer_driver(at_start);
    else if (Clutch)
        player_clutch(at_start);
    rubber_band(at_start.speed);
}

void car::measure_speed() {
    engine::Rigidbody2D* chassis = body();
    // The race reads Speed as km/h.
    Speed = chassis ? chassis->velocity().length() * kSpeedPerVelocity : 0.f;
    // The detached shadow runs a little ahead with speed.
    if (Shadow) {
        const engine::Vec3 at = transform().position();
        // Changes x with the speed and keeps the height found by place_shadow.
        Shadow->transform().set_position(
            {at.x + Speed / kSpeedPerShadowLead, Shadow->transform().position().y, 1});
    }
}

void car::burn_nitrous() {
    if (nitroPower < 1) {
        // Without nitrous power the switch is forced off, whoever set it.
        nitroActive = 0;
    } else if (nitroActive == 1) {
        if (nitroAmount > 0) {
            nitroAmount -= kNitrousBurnPerStep;
            ShotNitroFire();
        } else {
            // drive_wheels multiplies power by the switch, so the push ends in this same step; the
            // switch itself is cleared on the next one.
            nitroPower = 0;  // used up for the rest of the race
        }
    }
}

car::StepStart car::step_start() const {
    StepStart at_start;
    at_start.revs = pitch();
    at_start.ceiling = ceiling();
    at_start.speed = Speed;
    // Gears.size() - 1 would be -1 for an empty list and break the clamp, hence the test first.
    // The fallback of 1 keeps the divisions by gear_top valid.
    at_start.gear_top =
        Gears.empty() ? 1.f
                      : Gears[static_cast<size_t>(std::clamp(g, 0, static_cast<int>(Gears.size()) - 1))];
    return at_start;
}

void car::turbo_sound(const StepStart& at_start) {
    engine::AudioSource* turbo = Turbo.get();
    const float revs = at_start.revs;
    const bool on_the_line = at_start.speed < kLaunchSpeed;
    // Three cases: rolling with the clutch in, the turbo fades quickly; revving on the line, or
    // driving with boost, it follows the revs; otherwise it fades slowly.
    if (Clutch && !on_the_line) {
        move_volume(turbo, 0, 0.06f);
        move_pitch(turbo, 0, 0.04f);
    } else if ((Clutch && on_the_line && Gas) || (!Clutch && bar > 0)) {
        // Revs of 0.9 with a boost of 0.8 aim at volume 0.72 and, below, at pitch 2.7.
        move_volume(turbo, std::clamp(revs * bar, 0.f, 1.f), 0.016f);
        if (revs > 0.5f)
            move_pitch(turbo, std::clamp(revs * 3, 0.f, 3.f), 0.016f);
        else
            move_pitch(turbo, 0, 0.15f);
    } else {
        move_volume(turbo, 0, 0.05f);
        move_pitch(turbo, 0, 0.03f);
    }
}

// The torque comes from the revs the step starts with; the revs then follow the speed.
void car::drive_wheels(const StepStart& at_start) {
    const float speed = at_start.speed, gear_top = at_start.gear_top, ceiling_revs = at_start.ceiling;
    move_volume(EngineSound.get(), 1, 0.3f);
    const float torque_revs = std::clamp(at_start.revs, kTorqueMinPitch, kTorqueMaxPitch);
    // The revs follow road speed within the gear. With MaxRPM 8400 the ceiling is 1.2, so half the
    // gear's top speed aims at 0.6, or at idle if that is higher.
    set_pitch(move_toward_rate(at_start.revs,
                               std::clamp(ceiling_revs * speed / gear_top, kIdlePitch, ceiling_revs),
                               speed > kRevsFollowFastSpeed ? kRevsFollowFastRate : kRevsFollowSlowRate));
    if (!Brake) {
        if (speed < gear_top) {
            const float nitrous = static_cast<float>(nitroPower * nitroActive);
            // A DriveTrain of 0.7 sends 30 percent of the engine torque here and 70 to the rear. A
            // gear with a higher top speed divides it further, so it pulls less. The nitrous part
            // is not split: each wheel gets it in full.
            apply_torque(F.get(), HP * dir * torque_revs * (1 - DriveTrain) * -kTorquePerHorsepower /
                                          (gear_top / kGearTopUnit) +
                                      nitrous * -kNitrousTorquePerPower);
            apply_torque(R.get(), HP * dir * torque_revs * DriveTrain * -kTorquePerHorsepower /
                                          (gear_top / kGearTopUnit) +
                                      nitrous * -kNitrousTorquePerPower);
        } else {
            if (pitch() > ceiling_revs * kLimiterShare) hit_limiter();
            // At the gear's top speed this fixed torque replaces engine and nitrous torque on both
            // wheels until a shift raises the limit or the speed drops.
            apply_torque(F.get(), dir * kTopOfGearTorque);
            apply_torque(R.get(), dir * kTopOfGearTorque);
        }
    } else if (speed > kBrakeMinSpeed) {
        // Brakes the front wheel alone. The torque follows dir and not the wheel's real motion, so
        // without the minimum speed it would go on turning a wheel that has stopped.
        apply_torque(F.get(), dir * kBrakeTorque);
    }
}

void car::computer_driver(const StepStart& at_start) {
    const float ceiling_revs = at_start.ceiling;
    if (Clutch) {
        // On the line the revs are held at a share of the ceiling, ready for the start; while
        // rolling, the clutch is in for a shift and they sink toward idle.
        if (at_start.speed < kLaunchSpeed) {
            move_volume(EngineSound.get(), 1, 0.3f);
            set_pitch(move_toward_rate(pitch(), ceiling_revs * kBotLaunchShare, 0.05f));
        } else {
            move_volume(EngineSound.get(), 0.5f, 0.2f);
            set_pitch(move_toward_rate(pitch(), kIdlePitch, 0.03f));
        }
    } else if (pitch() > ceiling_revs * kBotShiftShare) {
        // The shift pulls the clutch in, which keeps this branch from running again until
        // ShiftTime has passed. In top gear ShiftUp does nothing, so the branch repeats while the
        // revs stay high.
        ShiftUp();
        if (nitroPower >= 1 && engine::Random::range(0, 2) == 1) nitroActive = 1;
    }
}

// The clutch is in: rolling, the revs fall to idle; on the line the gas revs the engine against the limiter.
void car::player_clutch(const StepStart& at_start) {
    // Once the car rolls, the gas has no effect on the revs until the clutch is out.
    if (at_start.speed >= kLaunchSpeed) {
        move_volume(EngineSound.get(), 0.5f, 0.2f);
        set_pitch(move_toward_rate(pitch(), kIdlePitch, 0.02f));
    } else if (Gas) {
        move_volume(EngineSound.get(), 1, 0.4f);
        if (pitch() < at_start.ceiling * kLimiterShare)
            set_pitch(pitch() + kLineRevClimbPerStep);
        else
            hit_limiter();
    } else {
        move_volume(EngineSound.get(), 0.5f, 0.3f);
        // Tested before the subtraction, so the revs can end up to one step below idle.
        if (pitch() > kIdlePitch) set_pitch(pitch() - kLineRevFallPerStep);
    }
}

// Computer cars stay near the player.
void car::rubber_band(float speed) {
    car* p = player.get();
    // start_player leaves the reference empty, so the player's own car is not held or pushed
    // unless something else sets it.
    if (!p) return;
    const float x = transform().position().x;
    const float player_x = p->transform().position().x;
    if (speed > kBandMinSpeed) {
        // Ahead means a larger x. Between the two gaps neither torque acts, which leaves room for
        // a real race.
        if (x > player_x + kBandAheadGap) {
            apply_torque(F.get(), kBandHoldTorque);
            apply_torque(R.get(), kBandHoldTorque);
        }
        if (x < player_x - kBandBehindGap) {
            apply_torque(F.get(), kBandPushTorque);
            apply_torque(R.get(), kBandPushTorque);
        }
    }
    // A separate test, so a fast car well ahead gets this torque on top of the one above.
    if (speed > kBandFastSpeed && x > player_x - kBandFastGap) {
        apply_torque(F.get(), kBandFastHoldTorque);
        apply_torque(R.get(), kBandFastHoldTorque);
    }
}

// ---- shifting and effects ----

void car::ShiftUp() {
    if (g >= static_cast<int>(Gears.size()) - 1) return;  // top gear
    Clutch = true;
    set_pitch(pitch() + 0.06f);
    if (bar > 0) {
        if (pitch() > 0.5f) {
            ShotBackFire();
            if (BOV) BOV->play();
        }
    } else if (pitch() > 0.9f) {
        ShotBackFire();
    }
    g += 1;
    hold_clutch_for_shift();
}

void car::ShiftDown() {
    if (g <= 0) return;
    g -= 1;
    Clutch = true;
    hold_clutch_for_shift();
}

void car::hold_clutch_for_shift() {
    // ShiftTime in whole steps, at least as long as asked (0.4 s: 20 steps); each shift lets go after
    // its own steps, a later one included.
    const int steps = static_cast<int>(std::ceil(ShiftTime / engine::Time::kFixedDeltaTime - 1e-3f));
    shift_clutch_steps_.push_back(std::max(steps, 1));
}
void car::ShotBackFire() {
    start_routine(backfire_routine());
}

engine::Routine car::backfire_routine() {
    // About half the requests end here without a flame or a sound.
    if (engine::Random::range(0.f, 1.f) < 0.5f) co_return;
    co_await engine::wait_seconds(engine::Random::range(0.01f, 0.15f));
    if (BackFire) {
        // Backfire and nitrous share this particle system, so each sets its own colour just before
        // emitting.
        BackFire->start_color = BackFireColor;
        BackFire->emit(3);
    }
    if (ExhaustFx) ExhaustFx->pop(BackFireColor);
    if (BackFireSound) {
        BackFireSound->set_volume(3);
        BackFireSound->play();
    }
}

void car::ShotNitroFire() {
    // Without the particle system the exhaust flame is skipped too.
    if (!BackFire) return;
    BackFire->start_color = NitrousColor;
    BackFire->emit(1);
    if (ExhaustFx) ExhaustFx->burn(NitrousColor);
}

void car::on_collision_enter(const engine::Collision2D& collision) {
    // A hit reported for a collider on another object, such as a wheel, makes no crash effect.
    if (collision.own_collider && &collision.own_collider->game_object() != &game_object()) return;
    if (!collision.game_object || collision.game_object->tag() != "bot" || collision.contact_count == 0)
        return;
    if (!boom.build) return;
    // Valid because hits without contact points were turned away above.
    const engine::Vec2 at = collision.contacts[0].point;
    engine::GameObject* fx = engine::instantiate(boom, {at.x, at.y, -1}, 0);
    if (fx) engine::destroy(fx, 6);
}

}  // namespace game
