#pragma once
// The car: one component on a car's root object. It assembles the car from its template and the
// player's stored tuning (or dresses it at random for computer cars) and, on every fixed step, turns
// the engine state into wheel torque. The engine state is one number, the pitch of EngineSound: 1.0 is
// 7000 rpm, so the rev ceiling is MaxRPM / 7000.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object_template.h"
#include "engine/core/ref.h"
#include "game/car/drivetrain_constants.h"
#include "game/shell/store/protected_value.h"

namespace engine {
class Rigidbody2D;
class WheelJoint2D;
class CircleCollider2D;
class PhysicsMaterial2D;
class ParticleSystem;
class AudioSource;
class SpriteRenderer;
}  // namespace engine

namespace game {

class ExhaustFlame;

class car : public engine::Component {
  public:
    // ---- template values and tuning ----
    float dir = 1;        ///< 1 drives toward +x, -1 toward the player (traffic)
    bool isMine = false;  ///< this component simulates the car
    int min_lvl = 1;      ///< player level needed to buy or select it
    ProtectedInt price = 0;
    bool pay_ads = false;  ///< can be paid for with adverts
    int total_ads = 0;
    bool Gas = false, Brake = false, Bot = false, Clutch = false;
    engine::Ref<car> player;  ///< the player's car, for computer cars (rubber band)

    engine::Ref<engine::Rigidbody2D> F, R;               ///< front and rear wheel bodies
    engine::Ref<engine::WheelJoint2D> FSpring, RSpring;  ///< their joints on the body
    engine::Ref<engine::ParticleSystem> Fsmoke, Rsmoke;
    engine::Ref<engine::AudioSource> Skid;

    float HP = 150;
    float FactoryHP = 150;  ///< the template's power, copied at creation
    int MaxRPM = 7000;
    float DriveTrain = 1;  ///< rear share of the engine torque
    float bar = 0;         ///< turbo boost
    int nitroPower = 0;
    int nitroActive = 0;
    float nitroAmount = 3;     ///< seconds of burn left
    std::vector<float> Gears;  ///< top speed of each gear, in Speed units
    int g = 0;
    float ShiftTime = 0.4f;

    engine::Ref<engine::AudioSource> EngineSound, BOV, Turbo;
    engine::Ref<engine::GameObject> Shadow;  ///< shadow and underglow, detached at start
    float Speed = 0;
    engine::Ref<engine::ParticleSystem> BackFire;
    engine::Ref<engine::AudioSource> BackFireSound;  ///< BackFire's own sound source
    engine::Ref<ExhaustFlame> ExhaustFx;             ///< the nitrous flame and backfire flash drawn there

    std::vector<engine::Ref<engine::GameObject>> f_bumpers, r_bumpers, sideskirts, hoods, trunks, wings,
        headlights, taillights;
    int f_bumper = 0, r_bumper = 0, sideskirt = 0, hood = 0, trunk = 0, wing = 0, headlight = 0,
        taillight = 0;
    int rims = 0;
    std::vector<std::string> decals;        ///< decal pictures (asset paths) this car can wear
    std::vector<engine::Vec2> decal_sizes;  ///< each picture's size at sticker scale 1, in units
    engine::ObjectTemplate sticker_prefab;
    std::shared_ptr<engine::PhysicsMaterial2D> f_tire, r_tire;
    bool DragTires = false;
    engine::Color BackFireColor{1, 0.55f, 0.15f, 1};
    engine::Color NitrousColor{0.35f, 0.75f, 1, 1};
    bool random_car = false;
    engine::ObjectTemplate boom;
    engine::Ref<engine::SpriteRenderer> body_sprite;  ///< the painted body

    /// Torque put on each wheel during the last fixed step (for gauges, tests and tuning).
    float applied_front_torque = 0, applied_rear_torque = 0;

    // ---- assembly ----
    void SetFrontBumper(int a);
    void SetRearBumper(int a);
    void SetSideSkirt(int a);
    void SetHood(int a);
    void SetTrunk(int a);
    void SetWing(int a);
    void SetHeadLight(int a);
    void SetTailLight(int a);
    void ResetTuning();
    void LoadEnginePower();
    /// The same from stage counts given by name ("TurboStage"), not the stored ones: a tuning to try.
    void LoadEnginePower(const std::function<int(const std::string& stage)>& stage_count);
    void LoadRims(int rim);
    /// The tyres' grip of a tyre stage (clamped to 0 to 5), as LoadRims fits the stored one.
    void fit_tyres(int stage);
    void LoadGearBox();
    void LoadDecals();
    void SetBodyColor(engine::Color c);
    void SetNeonColor(engine::Color c);
    void Random_car();

    // ---- driving ----
    void ShiftUp();
    void ShiftDown();
    void ShotBackFire();
    void ShotNitroFire();

    /// The engine pitch (the rev state).
    float pitch() const;
    void set_pitch(float p);
    /// Pitch at the rev ceiling.
    float ceiling() const { return static_cast<float>(MaxRPM) / drivetrain::kRpmAtPitchOne; }

    void awake() override;
    void start() override;
    void fixed_update() override;
    void on_collision_enter(const engine::Collision2D& collision) override;

    /// Shows or hides one part kind's alternatives: every one hidden, then index a shown. An index
    /// outside the list (an old or edited save) shows alternative 0 and is logged.
    static int show_alternative(std::vector<engine::Ref<engine::GameObject>>& list, int a, const char* kind);

  private:
    /// Holds the clutch in for ShiftTime of fixed steps from now.
    void hold_clutch_for_shift();
    /// The shifts' clutch holds still running, in fixed steps left.
    std::vector<int> shift_clutch_steps_;
    /// The fixed step's work; fixed_update then counts down the shifts' clutch holds.
    void drive_step();
    engine::Routine backfire_routine();
    /// What the steps of one fixed step read as it starts: the revs, the rev ceiling, the speed and
    /// the current gear's top speed.
    struct StepStart {
        float revs = 0, ceiling = 0, speed = 0, gear_top = 1;
    };
    // The fixed step, in order.
    void measure_speed();
    void burn_nitrous();
    /// A wheel's spin overlays (its rim design's and the drag tyre's), looked up again after a structural
    /// change or a change of rims.
    struct SpinOverlays {
        uint64_t version = 0;
        int rims = -1;
        engine::Ref<engine::SpriteRenderer> rim, drag;
    };
    void wheel_spin(engine::Rigidbody2D& wheel, SpinOverlays& overlays, engine::ParticleSystem* smoke);
    StepStart step_start() const;
    void turbo_sound(const StepStart& at_start);
    void drive_wheels(const StepStart& at_start);
    void computer_driver(const StepStart& at_start);
    void player_clutch(const StepStart& at_start);
    void rubber_band(float speed);

    void set_spin_overlay(engine::Rigidbody2D& wheel, SpinOverlays& overlays, bool show);
    void hit_limiter();
    void apply_torque(engine::Rigidbody2D* wheel, float torque);
    void start_player();
    void start_bot();
    void dress_at_random(int max_stickers, float max_sticker_scale);
    void place_shadow(const char* ground_name, float depth);
    void show_rims_on_wheels(int rim);
    void add_sticker(size_t picture, engine::Vec3 local_position, float scale, float rotation,
                     const std::string& name);
    void show_decal(engine::GameObject& sticker, size_t picture) const;
    engine::Rigidbody2D* body() const;
    std::string key(const std::string& suffix) const { return game_object().name() + suffix; }

    float engine_pitch_ = 1;                            // the revs when the car has no engine sound source
    mutable engine::Ref<engine::Rigidbody2D> chassis_;  // body(): looked up once, not on every step
    SpinOverlays rear_overlays_, front_overlays_;
};

}  // namespace game
