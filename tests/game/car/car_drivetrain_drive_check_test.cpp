// The drive check: the stock first car launched hard and shifted in the perfect window.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "game/car/car_test_support.h"
#include "game/race/drag_strip.h"

namespace {

using testing_support::roster;
using testing_support::Strip;

struct DriveRun {
    float time_to_100 = -1;
    float time_to_distance = -1;
    int top_gear_reached = 0;
    float trap_speed = 0;
    bool finite = true;
    float max_body_tilt = 0;
    std::vector<float> gain_in_gear;  ///< speed gained while in each gear
    bool wheels_down_at_400 = false;
};

// Revs on the line for a second, launches, then shifts up at 94 % of the ceiling once the speed is
// past 80 % of the gear's top (never on the line, where the revs sit in the window at low speed).
bool on_the_ground(const game::car& c, float radius);

DriveRun drive(Strip& strip, game::car* c, float distance) {
    c->Gas = true;
    strip.steps(50);
    c->Clutch = false;
    c->Gas = false;
    DriveRun run;
    run.gain_in_gear.assign(c->Gears.size(), 0);
    const float start_x = c->transform().position().x;
    float t = 0;
    for (int step = 0; step < 60 * 50 && run.time_to_distance < 0; ++step) {
        const float speed_before = c->Speed;
        const int gear_before = c->g;
        strip.step();
        t += engine::Time::kFixedDeltaTime;
        if (c->g == gear_before && !c->Clutch)
            run.gain_in_gear[static_cast<size_t>(c->g)] += c->Speed - speed_before;
        const float C = c->ceiling();
        const float top = c->Gears[static_cast<size_t>(c->g)];
        if (!c->Clutch && c->pitch() > C * 0.94f && c->Speed > top * 0.8f) c->ShiftUp();
        if (run.time_to_100 < 0 && c->Speed >= 100) run.time_to_100 = t;
        run.top_gear_reached = std::max(run.top_gear_reached, c->g);
        const engine::Vec3 p = c->transform().position();
        run.finite &= std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(c->Speed);
        if (t > 1) run.max_body_tilt = std::max(run.max_body_tilt, std::fabs(c->transform().rotation()));
        if (!run.wheels_down_at_400 && p.x - start_x >= 400)
            run.wheels_down_at_400 = on_the_ground(*c, testing_support::roster()[0].wheel_radius);
        if (p.x - start_x >= distance) {
            run.time_to_distance = t;
            run.trap_speed = c->Speed;
        }
    }
    return run;
}

bool on_the_ground(const game::car& c, float radius) {
    // The ground's top is at y 0: a wheel resting on it has its centre one radius up.
    for (const engine::Rigidbody2D* w : {c.F.get(), c.R.get()})
        if (std::fabs(w->position().y - radius) > 0.08f) return false;
    return true;
}

TEST(DriveCheck, TheStockFirstCarPullsThroughEveryGearAndStaysOnTheRoad) {
    Strip strip;
    game::car* c = strip.spawn(0);
    strip.steps(60);  // settle on the springs
    // A race-length run: the quarter mile of the race strips.
    const DriveRun run = drive(strip, c, game::drag_strip::kQuarterMileUnits);
    std::printf("stock: 0-100 %.2f s, quarter mile %.2f s, trap %.0f, top gear %d, tilt %.2f deg\n",
                run.time_to_100, run.time_to_distance, run.trap_speed, run.top_gear_reached + 1,
                run.max_body_tilt);
    EXPECT_TRUE(run.finite);
    EXPECT_GE(run.time_to_100, 3);
    EXPECT_LE(run.time_to_100, 7);
    ASSERT_GT(run.time_to_distance, 0);
    EXPECT_EQ(run.top_gear_reached, static_cast<int>(c->Gears.size()) - 1);
    for (size_t g = 0; g < run.gain_in_gear.size(); ++g)
        EXPECT_GT(run.gain_in_gear[g], 5) << "gear " << g + 1;
    EXPECT_TRUE(run.wheels_down_at_400);
    EXPECT_TRUE(on_the_ground(*c, roster()[0].wheel_radius));
    EXPECT_LT(run.max_body_tilt, 3);
}

TEST(DriveCheck, AllStagesAtFiveAreClearlyQuicker) {
    DriveRun stock, tuned;
    {
        Strip strip;
        game::car* c = strip.spawn(0);
        strip.steps(60);
        stock = drive(strip, c, game::drag_strip::kQuarterMileUnits / 2);
    }
    {
        Strip strip;
        for (const char* stage : {"AirStage", "ExhaustStage", "ECUStage", "IntakeStage", "HeadStage",
                                  "PistonsStage", "TurboStage", "CamshaftsStage", "ClutchStage"})
            game::ProgressStore::instance().SetInt(roster()[0].name + stage, 5);
        game::car* c = strip.spawn(0);
        strip.steps(60);
        tuned = drive(strip, c, game::drag_strip::kQuarterMileUnits / 2);
        EXPECT_TRUE(on_the_ground(*c, roster()[0].wheel_radius));
    }
    std::printf("stock eighth mile %.2f s, tuned %.2f s (0-100 %.2f vs %.2f)\n", stock.time_to_distance,
                tuned.time_to_distance, stock.time_to_100, tuned.time_to_100);
    ASSERT_GT(tuned.time_to_distance, 0);
    EXPECT_LT(tuned.time_to_distance, stock.time_to_distance * 0.9f);
    EXPECT_LT(tuned.time_to_100, stock.time_to_100);
}

}  // namespace
