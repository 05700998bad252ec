// What a tuning change does to the quarter mile, measured: the figure the engine stage card shows is
// the difference of two of the car's own runs, quicker for more power, measured once per tuning and a
// few steps per frame, on the real garage scene.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "game/car/car.h"
#include "game/garage/garage_test_support.h"
#include "game/garage/tuning_effect.h"
#include "game/race/quarter_mile_run.h"
#include "game/shell/boot/car_list.h"

namespace {

using testing_support::GarageRig;

const engine::ObjectTemplate& first_car() {
    return game::CarList::Instance()->carList.at(0);
}

// Measures to the end, in as many calls as it takes (a bound against a run that never ends).
std::optional<float> measured(game::TuningEffects& effects, const std::string& kind) {
    std::optional<float> effect;
    for (int call = 0; call < 400 && !effect; ++call) effect = effects.stage_effect(first_car(), kind);
    return effect;
}

// The autopilot's time with the tuning as stored now.
float stored_time() {
    const game::QuarterMileResult r =
        game::run_quarter_mile(first_car(), game::QuarterMileDriver::autopilot());
    EXPECT_TRUE(r.finished);
    return r.et;
}

TEST(TuningEffect, TheFigureIsTheTimeWithTheStageBoughtMinusTheTimeWithout) {
    GarageRig rig;
    rig.start_garage();
    const std::string car = first_car().name;
    struct Case {
        const char* kind;
        bool quicker;
    };
    for (const auto& [kind, quicker] : std::vector<Case>{
             {"TurboStage", true}, {"ECUStage", true}, {"NitrousStage", true}, {"ClutchStage", true}}) {
        SCOPED_TRACE(kind);
        game::TuningEffects effects;
        const std::optional<float> effect = measured(effects, kind);
        ASSERT_TRUE(effect);
        const float without = stored_time();
        rig.store().SetInt(car + kind, 1);  // bought: the car reads it from the store as a race does
        const float with = stored_time();
        rig.store().SetInt(car + kind, 0);
        EXPECT_FLOAT_EQ(*effect, with - without);
        if (quicker) {
            EXPECT_LT(*effect, 0) << "more power or a quicker clutch makes the car quicker";
        }
    }
}

TEST(TuningEffect, ATuningIsMeasuredOnceAndAChangedOneAgain) {
    GarageRig rig;
    rig.start_garage();
    game::TuningEffects effects;
    ASSERT_TRUE(measured(effects, "TurboStage"));
    EXPECT_EQ(effects.runs_started(), 2) << "the car as stored and with the stage";
    const std::optional<float> again = effects.stage_effect(first_car(), "TurboStage", 1);
    EXPECT_TRUE(again) << "known at once";
    EXPECT_EQ(effects.runs_started(), 2);
    ASSERT_TRUE(measured(effects, "ECUStage"));
    EXPECT_EQ(effects.runs_started(), 3) << "the stored car's time is kept";
    rig.store().SetInt(first_car().name + "AirStage", 2);  // another tuning: both measured anew
    ASSERT_TRUE(measured(effects, "TurboStage"));
    EXPECT_EQ(effects.runs_started(), 5);
}

TEST(TuningEffect, TheFigureReadsWithItsSign) {
    struct Case {
        std::optional<float> seconds;
        const char* text;
    };
    for (const Case& k : std::vector<Case>{{-0.4213f, "-0.42 s"},
                                           {0.051f, "+0.05 s"},
                                           {-0.001f, "0.00 s"},
                                           {std::nullopt, "\u2026"},
                                           {std::nanf(""), "-"}})
        EXPECT_EQ(game::effect_text(k.seconds), k.text);
}

TEST(TuningEffect, TheStageCardShowsTheMeasuredFigureAfterAFewFrames) {
    GarageRig rig;
    rig.start_garage();
    rig.menu().Back();  // the calendar of the first start
    rig.menu().GoEngine();
    rig.menu().GoStages("TurboStage");
    rig.frame();
    ASSERT_TRUE(rig.shown("EffectRow"));
    EXPECT_EQ(rig.text("stage_effect"), "\u2026") << "measured over frames, never in one";
    int frames = 1;
    for (; frames < 600 && rig.text("stage_effect") == "\u2026"; ++frames) rig.frame();
    EXPECT_GT(frames, 5);
    game::TuningEffects direct;
    EXPECT_EQ(rig.text("stage_effect"), game::effect_text(measured(direct, "TurboStage")));
    EXPECT_EQ(rig.text("stage_effect").rfind('-', 0), 0u) << rig.text("stage_effect");

    rig.store().SetInt(first_car().name + "TurboStage", 5);  // nothing more to buy
    rig.menu().GoStages("TurboStage");
    rig.frame();
    EXPECT_FALSE(rig.shown("EffectRow"));
}

}  // namespace
