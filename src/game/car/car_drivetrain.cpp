// Driving: the fixed step (speed, shadow, nitrous, wheelspin, turbo, engine, clutch and computer
// behaviour, rubber band), shifting, backfires and the crash effect.
#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/particle_system.h"
#include "game/car/car.h"
#include "game/car/exhaust_flame.h"

namespace game {
namespace {

using engine::move_toward_rate;

void move_volume(engine::AudioSource* s, float target, float rate) {
    if (s) s->set_volume(move_toward_rate(s->volume(), target, rate));
}
void move_pitch(engine::AudioSource* s, float target, float rate) {
    if (s) s->set_pitch(move_toward_rate(s->pitch(), target, rate));
}

}  // namespace

engine::Rigidbody2D* car::body() const { return get_component<engine::Rigidbody2D>(); }

float car::pitch() const { return EngineSound ? EngineSound->pitch() : engine_pitch_; }

void car::set_pitch(float p) {
    engine_pitch_ = std::max(0.f, p);
    if (EngineSound) EngineSound->set_pitch(engine_pitch_);
}

void car::apply_torque(engine::Rigidbody2D* wheel, float torque) {
    if (!wheel) return;
    wheel->add_torque(torque);
    if (wheel == F.get()) applied_front_torque += torque;
    else if (wheel == R.get()) applied_rear_torque += torque;
}

void car::hit_limiter() {
    ShotBackFire();
    set_pitch(pitch() - 0.15f);
    if (EngineSound) EngineSound->set_volume(0.5f);
}

void car::set_spin_overlay(engine::Rigidbody2D& wheel, bool show) {
    engine::Transform& t = wheel.transform();
    auto overlay_of = [&t](int child) -> engine::GameObject* {
        engine::Transform* design = t.child(child);
        engine::Transform* overlay = design ? design->child(0) : nullptr;
        return overlay ? &overlay->game_object() : nullptr;
    };
    engine::GameObject* rim_overlay = overlay_of(rims);
    engine::GameObject* drag_overlay = overlay_of(t.child_count() - 1);
    if (show) {
        if (DragTires) {
            if (rim_overlay) rim_overlay->set_active(false);
            if (drag_overlay) drag_overlay->set_active(true);
        } else if (rim_overlay) {
            rim_overlay->set_active(true);
        }
    } else {
        if (rim_overlay) rim_overlay->set_active(false);
        if (DragTires && drag_overlay) drag_overlay->set_active(false);
    }
}

void car::wheel_spin(engine::Rigidbody2D& wheel, engine::ParticleSystem* smoke, bool) {
    const float w = std::fabs(wheel.angular_velocity());
    if (w > 2000) {
        float skid_target = 0;
        if (w / (Speed / 10 + 1) > 500) {
            if (smoke) smoke->emit(1);
            skid_target = 1;
        }
        move_volume(Skid.get(), skid_target, 0.15f);
        set_spin_overlay(wheel, true);
    } else {
        set_spin_overlay(wheel, false);
        move_volume(Skid.get(), 0, 0.15f);
    }
}

void car::fixed_update() {
    applied_front_torque = applied_rear_torque = 0;
    engine::Rigidbody2D* chassis = body();
    // 1. Speed; the race reads it as km/h.
    Speed = chassis ? chassis->velocity().length() * 2.3f : 0.f;
    // 2. The detached shadow runs a little ahead with speed.
    if (Shadow) {
        const engine::Vec3 at = transform().position();
        Shadow->transform().set_position({at.x + Speed / 100, Shadow->transform().position().y, 1});
    }
    if (!isMine) return;

    // 3. Nitrous burn.
    if (nitroPower < 1) {
        nitroActive = 0;
    } else if (nitroActive == 1) {
        if (nitroAmount > 0) {
            nitroAmount -= 0.02f;
            ShotNitroFire();
        } else {
            nitroPower = 0;  // used up for the rest of the race
        }
    }

    // 4. Wheelspin: smoke, skid and the spin overlays, rear then front.
    if (R) wheel_spin(*R, Rsmoke.get(), false);
    if (F) wheel_spin(*F, Fsmoke.get(), true);

    const float P = pitch();
    const float C = ceiling();
    const float V = Speed;
    const float G = Gears.empty() ? 1.f : Gears[static_cast<size_t>(std::clamp(g, 0, static_cast<int>(Gears.size()) - 1))];

    // 5. Turbo whistle.
    engine::AudioSource* T = Turbo.get();
    if (Clutch && V >= 10) {
        move_volume(T, 0, 0.06f);
        move_pitch(T, 0, 0.04f);
    } else if ((Clutch && V < 10 && Gas) || (!Clutch && bar > 0)) {
        move_volume(T, std::clamp(P * bar, 0.f, 1.f), 0.016f);
        if (P > 0.5f) move_pitch(T, std::clamp(P * 3, 0.f, 3.f), 0.016f);
        else move_pitch(T, 0, 0.15f);
    } else {
        move_volume(T, 0, 0.05f);
        move_pitch(T, 0, 0.03f);
    }

    // 6. Engine: the torque comes from the revs the step starts with; the revs then follow the speed.
    if (!Clutch) {
        move_volume(EngineSound.get(), 1, 0.3f);
        const float Q = std::clamp(P, 0.4f, 2.f);
        set_pitch(move_toward_rate(P, std::clamp(C * V / G, 0.1f, C), V > 20 ? 0.25f : 0.02f));
        if (!Brake) {
            if (V < G) {
                const float N = static_cast<float>(nitroPower * nitroActive);
                apply_torque(F.get(), HP * dir * Q * (1 - DriveTrain) * -5 / (G / 60) + N * -5);
                apply_torque(R.get(), HP * dir * Q * DriveTrain * -5 / (G / 60) + N * -5);
            } else {
                if (pitch() > C * 0.995f) hit_limiter();
                apply_torque(F.get(), dir * 100);
                apply_torque(R.get(), dir * 100);
            }
        } else if (V > 4) {
            apply_torque(F.get(), dir * 1000);
        }
    }

    // 7. Clutch and the computer driver.
    if (Bot) {
        if (Clutch) {
            if (V < 10) {
                move_volume(EngineSound.get(), 1, 0.3f);
                set_pitch(move_toward_rate(pitch(), C * 0.98f, 0.05f));
            } else {
                move_volume(EngineSound.get(), 0.5f, 0.2f);
                set_pitch(move_toward_rate(pitch(), 0.1f, 0.03f));
            }
        } else if (pitch() > C * 0.97f) {
            ShiftUp();
            if (nitroPower >= 1 && engine::Random::range(0, 2) == 1) nitroActive = 1;
        }
    } else if (Clutch) {
        if (V >= 10) {
            move_volume(EngineSound.get(), 0.5f, 0.2f);
            set_pitch(move_toward_rate(pitch(), 0.1f, 0.02f));
        } else if (Gas) {
            move_volume(EngineSound.get(), 1, 0.4f);
            if (pitch() < C * 0.995f) set_pitch(pitch() + 0.03f);
            else hit_limiter();
        } else {
            move_volume(EngineSound.get(), 0.5f, 0.3f);
            if (pitch() > 0.1f) set_pitch(pitch() - 0.014f);
        }
    }

    // 8. Rubber band: computer cars stay near the player.
    if (car* p = player.get()) {
        const float x = transform().position().x;
        const float px = p->transform().position().x;
        if (V > 30) {
            if (x > px + 3) {
                apply_torque(F.get(), 90);
                apply_torque(R.get(), 90);
            }
            if (x < px - 7) {
                apply_torque(F.get(), -70);
                apply_torque(R.get(), -70);
            }
        }
        if (V > 90 && x > px - 2.5f) {
            apply_torque(F.get(), 50);
            apply_torque(R.get(), 50);
        }
    }
}

// ---- shifting and effects ----

void car::ShiftUp() { start_routine(shift_up_routine()); }
void car::ShiftDown() { start_routine(shift_down_routine()); }
void car::ShotBackFire() { start_routine(backfire_routine()); }

engine::Routine car::shift_up_routine() {
    if (g >= static_cast<int>(Gears.size()) - 1) co_return;  // top gear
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
    co_await engine::wait_seconds(ShiftTime);
    Clutch = false;
}

engine::Routine car::shift_down_routine() {
    if (g <= 0) co_return;
    g -= 1;
    Clutch = true;
    co_await engine::wait_seconds(ShiftTime);
    Clutch = false;
}

engine::Routine car::backfire_routine() {
    if (engine::Random::range(0.f, 1.f) < 0.5f) co_return;
    co_await engine::wait_seconds(engine::Random::range(0.01f, 0.15f));
    if (BackFire) {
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
    if (!BackFire) return;
    BackFire->start_color = NitrousColor;
    BackFire->emit(1);
    if (ExhaustFx) ExhaustFx->burn(NitrousColor);
}

void car::on_collision_enter(const engine::Collision2D& collision) {
    if (collision.own_collider && &collision.own_collider->game_object() != &game_object()) return;
    if (!collision.game_object || collision.game_object->tag() != "bot" || collision.contact_count == 0) return;
    if (!boom.build) return;
    const engine::Vec2 at = collision.contacts[0].point;
    engine::GameObject* fx = engine::instantiate(boom, {at.x, at.y, -1}, 0);
    if (fx) engine::destroy(fx, 6);
}

}  // namespace game
