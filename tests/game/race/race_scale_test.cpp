// One scale for distance and speed, for every roster car on the real strip with the autopilot: the
// speedometer's readings over the HUD's time add up to a quarter mile at the finish, every split of the
// slip averages a speed between its entry and exit speeds, the 60 ft is a street car's, and the
// quarter-mile time is believable against the Hale formula for the curb mass data/cars.json states.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "game/race/race_read_support.h"
#include "game/race/run_record.h"

namespace {

using race_read_testing::race_to_results;
using testing_support::RaceEngine;

constexpr float kMetresPerFoot = 0.3048f;
constexpr float kKgPerLb = 0.45359237f;
constexpr float kKmhPerMph = 1.609344f;

// The speedometer's readings (km/h) integrated over the recorded steps up to the finish mark, in metres.
float metres_by_the_speedometer(const game::RunRecord& run) {
    double metres = 0;
    for (size_t i = 1; i < run.samples.size(); ++i) {
        const game::RunSample &a = run.samples[i - 1], &b = run.samples[i];
        const double dt = b.time - a.time;
        if (b.x < run.line_x) {
            metres += (a.speed + b.speed) / 2 / 3.6 * dt;
            continue;
        }
        const double part = b.x > a.x ? (run.line_x - a.x) / (b.x - a.x) : 1.0;  // the last step, to the mark
        const double at_mark = a.speed + (b.speed - a.speed) * part;
        metres += (a.speed + at_mark) / 2 / 3.6 * dt * part;
        break;
    }
    return static_cast<float>(metres);
}

TEST(RaceScale, TheFinishIsAQuarterMileAndEverySplitAgreesWithTheSpeedometerForEveryRosterCar) {
    const size_t cars = 8;  // the roster of data/cars.json
    for (size_t i = 0; i < cars; ++i) {
        RaceEngine race("1_NightCity", 1,
                        [&] { game::ProgressStore::instance().SetInt("Car", static_cast<int>(i)); });
        const game::CarTemplateData& data = testing_support::roster_car(i);
        SCOPED_TRACE(data.name);
        race_to_results(race);
        game::race_hud* hud = race.hud();
        ASSERT_TRUE(hud->Rewarded) << "the race never finished";
        const game::RunRecord& run = hud->run;

        // The HUD's "1/4 mile" is a quarter mile by the speedometer (the steps' trapezoids, within 1 %).
        EXPECT_NEAR(metres_by_the_speedometer(run), 1320 * kMetresPerFoot, 4.f);

        struct Mark {
            float feet;
            game::Split at;
        };
        std::vector<Mark> marks = {{0, {0, 0}}};
        for (float feet : {60.f, 330.f, 660.f, 1000.f, 1320.f}) {
            const std::optional<game::Split> at = run.split_at_feet(feet);
            ASSERT_TRUE(at.has_value()) << feet << " ft";
            marks.push_back({feet, *at});
        }
        for (size_t m = 1; m < marks.size(); ++m) {
            const Mark &from = marks[m - 1], &to = marks[m];
            SCOPED_TRACE(std::to_string(static_cast<int>(from.feet)) + " to " +
                         std::to_string(static_cast<int>(to.feet)) + " ft");
            const float seconds = to.at.time - from.at.time;
            ASSERT_GT(seconds, 0);
            const float average_kmh = (to.feet - from.feet) * kMetresPerFoot / seconds * 3.6f;
            EXPECT_GE(average_kmh, from.at.speed) << "slower on average than at its start";
            EXPECT_LE(average_kmh, to.at.speed) << "faster on average than at its end";
        }

        const float et = hud->timer, trap_mph = marks.back().at.speed / kKmhPerMph;
        const float ft60 = marks[1].at.time;
        EXPECT_GE(ft60, 1.8f);
        EXPECT_LE(ft60, 2.4f);
        ASSERT_GT(data.curb_kg, 0) << "data/cars.json states no curb mass";
        const float lb_per_hp = data.curb_kg / kKgPerLb / static_cast<float>(data.HP);
        const float hale_et = 5.825f * std::cbrt(lb_per_hp), hale_trap = 234 / std::cbrt(lb_per_hp);
        std::printf(
            "%-18s %5.0f kg  60 ft %.3f  ET %.3f (Hale %.2f, %+.1f %%)  trap %.1f mph (Hale %.1f)  ET x trap "
            "%.0f\n",
            data.name.c_str(), static_cast<double>(data.curb_kg), static_cast<double>(ft60),
            static_cast<double>(et), static_cast<double>(hale_et),
            static_cast<double>((et / hale_et - 1) * 100), static_cast<double>(trap_mph),
            static_cast<double>(hale_trap), static_cast<double>(et * trap_mph));
        EXPECT_NEAR(et / hale_et, 1, 0.06f) << "the Hale formula gives " << hale_et << " s";
    }
}

}  // namespace
