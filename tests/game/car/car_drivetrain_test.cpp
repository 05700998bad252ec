// The car's fixed step: torque, revs, limiter, clutch, shifting.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/offscreen_target.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/car/car_test_support.h"
#include "game/car/drivetrain_constants.h"

namespace {

using testing_support::Strip;
using namespace game::drivetrain;

// The rev limit whose ceiling is pitch 1.
constexpr int kPitchOneRedline = static_cast<int>(kRpmAtPitchOne);

// A started car on the strip, standing still with the clutch in, its driving values set for the case.
struct Driving {
    Strip strip;
    game::car* c = nullptr;
    engine::Rigidbody2D* body = nullptr;

    Driving() {
        c = strip.spawn(0);
        strip.steps(2);  // start-up has run
        body = c->get_component<engine::Rigidbody2D>();
        c->EngineSound->set_volume(1);
    }
    /// Puts the car at speed V (the Speed units) for the coming step.
    void set_speed(float V) {
        const engine::Vec2 v{V / kSpeedPerVelocity, 0};
        body->set_velocity(v);
        c->F->set_velocity(v);
        c->R->set_velocity(v);
    }
    void configure(float hp, float drive, float gear_top, int max_rpm) {
        c->HP = hp;
        c->DriveTrain = drive;
        c->Gears = {gear_top, gear_top * 2, gear_top * 3};
        c->g = 0;
        c->MaxRPM = max_rpm;
        c->dir = 1;
    }
};

TEST(Drivetrain, WorkedStepGivesTheRearWheelItsTorqueAndPullsTheRevsTowardTheSpeed) {
    struct Case {
        int nitro_power;
        int nitro_active;
        float rear, front;
    };
    for (Case k : {Case{0, 0, -1000, 0}, Case{20, 1, -1100, -100}, Case{20, 0, -1000, 0}}) {
        Driving d;
        d.configure(200, 1, 60, kPitchOneRedline);
        d.c->Clutch = false;
        d.c->nitroPower = k.nitro_power;
        d.c->nitroActive = k.nitro_active;
        d.c->set_pitch(1);
        d.set_speed(30);
        d.strip.step();
        EXPECT_NEAR(d.c->applied_rear_torque, k.rear, 0.5)
            << "nitro " << k.nitro_power << "/" << k.nitro_active;
        EXPECT_NEAR(d.c->applied_front_torque, k.front, 0.5);
        // At V 30 in a 60 gear the revs head for 0.5 (3500 rpm) at rate 0.25.
        EXPECT_NEAR(d.c->pitch(), 1 + (0.5f - 1) * 0.25f, 1e-3);
    }
}

TEST(Drivetrain, TorqueIsClampedAtPitchPointFourAndTwoAndLowGearsPullHarder) {
    struct Case {
        float pitch;
        float gear_top;
        float drive;
        float rear, front;
    };
    // Torque = HP x Q x share x -5 / (G / 60), Q = clamp(P, 0.4, 2) (drivetrain_constants.h); HP 100.
    for (Case k : {Case{0.2f, 60, 1, -200, 0}, Case{0.4f, 60, 1, -200, 0}, Case{3, 60, 1, -1000, 0},
                   Case{1, 120, 1, -250, 0}, Case{1, 60, 0.5f, -250, -250}, Case{1, 60, 0, 0, -500}}) {
        Driving d;
        d.configure(100, k.drive, k.gear_top, 20000);  // a high ceiling keeps the limiter out
        d.c->Clutch = false;
        d.c->set_pitch(k.pitch);
        d.set_speed(5);
        d.strip.step();
        EXPECT_NEAR(d.c->applied_rear_torque, k.rear, 0.5) << "P " << k.pitch << " G " << k.gear_top;
        EXPECT_NEAR(d.c->applied_front_torque, k.front, 0.5) << "P " << k.pitch << " drive " << k.drive;
    }
}

TEST(Drivetrain, AtTheGearsTopSpeedTheLimiterBitesAndTheWheelsAreHeld) {
    Driving d;
    d.configure(200, 1, 60, kPitchOneRedline);
    d.c->Clutch = false;
    d.c->set_pitch(1);
    // The step measures V from the body's speed; make the gear's top exactly that.
    const engine::Vec2 v{60 / kSpeedPerVelocity, 0};
    d.body->set_velocity(v);
    d.c->Gears[0] = v.length() * kSpeedPerVelocity;
    d.strip.step();
    EXPECT_NEAR(d.c->applied_rear_torque, kTopOfGearTorque, 1e-3);
    EXPECT_NEAR(d.c->applied_front_torque, kTopOfGearTorque, 1e-3);
    EXPECT_NEAR(d.c->pitch(), 1 - kLimiterDrop, 1e-4);
    EXPECT_FLOAT_EQ(d.c->EngineSound->volume(), kLimiterVolume);
}

TEST(Drivetrain, RevvingOnTheLineClimbsByPointZeroThreeAndBouncesUnderTheCeiling) {
    Driving d;
    d.c->MaxRPM = kPitchOneRedline;
    d.c->set_pitch(0.1f);
    d.c->Gas = true;
    d.strip.step();
    EXPECT_NEAR(d.c->pitch(), 0.1f + kLineRevClimbPerStep, 1e-4);
    float highest = 0, lowest_after_first_bounce = 10;
    bool bounced = false;
    for (int i = 0; i < 200; ++i) {
        const float before = d.c->pitch();
        d.strip.step();
        highest = std::max(highest, d.c->pitch());
        if (d.c->pitch() < before) bounced = true;
        if (bounced) lowest_after_first_bounce = std::min(lowest_after_first_bounce, d.c->pitch());
    }
    EXPECT_TRUE(bounced);
    EXPECT_LT(highest, 1.f + kLineRevClimbPerStep);
    EXPECT_GT(lowest_after_first_bounce, 1.f - 0.2f);
    EXPECT_EQ(d.c->applied_rear_torque, 0);  // no drive with the clutch in
    // Letting go of the gas lets the revs fall by 0.014 a step.
    d.c->Gas = false;
    const float before = d.c->pitch();
    d.strip.step();
    EXPECT_NEAR(d.c->pitch(), before - kLineRevFallPerStep, 1e-4);
}

TEST(Drivetrain, ShiftUpAndDownHoldTheClutchForTheShiftTimeAndRefuseAtTheEnds) {
    Driving d;
    d.c->Clutch = false;
    d.c->ShiftTime = 0.4f;
    d.c->Gears = {60, 100, 140};
    d.c->ShiftDown();  // already in first
    EXPECT_EQ(d.c->g, 0);
    EXPECT_FALSE(d.c->Clutch);

    d.c->set_pitch(0.5f);
    d.c->ShiftUp();
    EXPECT_EQ(d.c->g, 1);  // the new gear is current during the shift
    EXPECT_TRUE(d.c->Clutch);
    EXPECT_NEAR(d.c->pitch(), 0.56f, 1e-4);
    d.strip.engine.run_for(0.35);
    EXPECT_TRUE(d.c->Clutch);
    d.strip.engine.run_for(0.1);
    EXPECT_FALSE(d.c->Clutch);

    // A second ShiftUp during a shift shifts again at once; the first wait to end lets the clutch out.
    d.c->ShiftUp();
    d.strip.engine.run_for(0.2);
    d.c->ShiftUp();  // already in top gear: refused
    EXPECT_EQ(d.c->g, 2);
    d.c->g = 1;
    d.c->ShiftUp();
    EXPECT_EQ(d.c->g, 2);
    d.strip.engine.run_for(0.25);
    EXPECT_FALSE(d.c->Clutch);  // 0.45 s after the first of the two

    d.c->ShiftDown();
    EXPECT_EQ(d.c->g, 1);
    EXPECT_TRUE(d.c->Clutch);
    d.strip.engine.run_for(0.45);
    EXPECT_FALSE(d.c->Clutch);
}

TEST(Drivetrain, NitrousBurnsThreeSecondsThenIsGoneForTheRace) {
    Driving d;
    d.c->Clutch = false;
    d.c->nitroPower = 20;
    d.c->nitroActive = 1;
    d.strip.steps(150);  // 3 s
    EXPECT_NEAR(d.c->nitroAmount, 0, 0.03);
    d.strip.steps(3);
    EXPECT_EQ(d.c->nitroPower, 0);
    EXPECT_EQ(d.c->nitroActive, 0);
}

TEST(Drivetrain, AComputerCarRevsOnTheLineAndShiftsAtNinetySevenPercent) {
    Strip strip;
    strip.spawn(0);  // the player's car, for the rubber band
    game::car* bot = strip.spawn(1, true, 3);
    strip.steps(120);
    const float C = bot->ceiling();
    EXPECT_NEAR(bot->pitch(), C * kBotLaunchShare, 0.02);
    EXPECT_EQ(bot->g, 0);
    bot->Clutch = false;
    bot->set_pitch(C);  // still above 97 % once this step has pulled the revs toward the speed
    strip.step();
    EXPECT_EQ(bot->g, 1);
}

// Whether the spin overlay of a wheel's design (the design's first child) is drawn.
bool overlay_drawn(engine::Rigidbody2D& wheel, int design) {
    engine::Transform* d = wheel.transform().child(design);
    engine::Transform* overlay = d ? d->child(0) : nullptr;
    auto* sprite = overlay ? overlay->game_object().get_component<engine::SpriteRenderer>() : nullptr;
    return sprite && sprite->visible && overlay->game_object().active_in_hierarchy();
}

TEST(Drivetrain, AWheelSpinningPastTwoThousandShowsItsSpinOverlayUntilItGripsAgain) {
    struct Case {
        const char* what;
        bool drag_tyres;
        float rear_spin;
        bool rim_overlay, drag_overlay;
    };
    for (const Case& k :
         {Case{"gripping", false, 1500, false, false}, Case{"spinning", false, 2500, true, false},
          Case{"spinning on drag tyres: the drag tyre's overlay", true, 2500, false, true},
          Case{"drag tyres gripping", true, 1500, false, false}}) {
        SCOPED_TRACE(k.what);
        Driving d;
        const int drag = d.c->R->transform().child_count() - 1;
        if (k.drag_tyres) {  // fitted as the garage fits them on a rear-driven car
            d.c->DragTires = true;
            d.c->R->transform().child(drag)->game_object().set_active(true);
        }
        d.c->R->set_angular_velocity(k.rear_spin);
        d.strip.step();
        EXPECT_EQ(overlay_drawn(*d.c->R, d.c->rims), k.rim_overlay);
        EXPECT_EQ(overlay_drawn(*d.c->R, drag), k.drag_overlay);
        EXPECT_FALSE(overlay_drawn(*d.c->F, d.c->rims)) << "the front wheel stands still";
        d.c->R->set_angular_velocity(0);  // grips again
        d.strip.step();
        EXPECT_FALSE(overlay_drawn(*d.c->R, d.c->rims));
        EXPECT_FALSE(overlay_drawn(*d.c->R, drag));
    }
}

// What the renderer draws: one sprite more while the rear wheel spins, the overlay of the rim design the
// car wears, also after the car has changed rims in mid-race.
TEST(Drivetrain, TheSpinOverlayIsDrawnOnTheFittedRimsOnlyWhileTheWheelSpins) {
    Driving d;
    engine::OffscreenTarget frame(320, 180);
    auto drawn = [&frame] {
        frame.render(engine::Renderer::get());
        return engine::Renderer::get().last_item_count();
    };
    const int designs = d.c->R->transform().child_count() - 1;  // the drag tyre is last
    ASSERT_GE(designs, 2);
    for (int rims : {d.c->rims, (d.c->rims + 1) % designs}) {
        SCOPED_TRACE(rims);
        d.c->rims = rims;  // as the car fits its stored rims at start
        d.c->LoadRims(rims);
        d.strip.step();
        const int gripping = drawn();
        d.c->R->set_angular_velocity(2500);
        d.strip.step();
        EXPECT_EQ(drawn(), gripping + 1);
        for (int design = 0; design <= designs; ++design)
            EXPECT_EQ(overlay_drawn(*d.c->R, design), design == rims) << "design " << design;
        d.c->R->set_angular_velocity(0);
        d.strip.step();
        EXPECT_EQ(drawn(), gripping);
    }
}

}  // namespace
