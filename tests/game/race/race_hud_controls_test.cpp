// Upshift grading by the revs at the moment of the shift, the perfect-streak bonus, the shift-now hint
// and the development key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/rigidbody2d.h"
#include "engine/ui/animator.h"
#include "game/race/autopilot.h"
#include "game/race/race_hud_test_support.h"
#include "game/race/shift_lights.h"
#include "support/platform_print.h"

namespace {

using race_hud_testing::kPitchOneRedline;
using race_hud_testing::RaceWorld;
using race_hud_testing::store;

// The perfect window is open at both ends: 91 % of the ceiling is still Early and 96.5 % is
// already Late.
enum class Grade { Early, Perfect, Late };

struct GradeCase {
    const char* what;
    float of_ceiling;  // engine pitch as a fraction of the rev ceiling
    int max_rpm;
    Grade grade;
};

// Sets the revs to `of_ceiling` of the car's ceiling, computed as the controller does.
void set_revs(game::car& c, float of_ceiling) {
    // The ceiling is read at the moment of the call, so change MaxRPM first. The cases that sit
    // exactly on 91 % and 96.5 % depend on this product rounding just as the one they are compared
    // with.
    c.set_pitch(c.ceiling() * of_ceiling);
}

// Each case gets a fresh world and one upshift from first gear, then checks everything the grade
// decides: the flags, haptics, push, camera, badge and prize.
TEST(RaceHudShift, EachUpshiftIsGradedByTheRevsAtThatMoment) {
    const std::vector<GradeCase> cases = {
        {"well below the window", 0.80f, kPitchOneRedline, Grade::Early},
        {"exactly 91 % is still early", 0.91f, kPitchOneRedline, Grade::Early},
        {"just inside the window", 0.912f, kPitchOneRedline, Grade::Perfect},
        {"the middle of the window", 0.94f, kPitchOneRedline, Grade::Perfect},
        {"just under 96.5 %", 0.964f, kPitchOneRedline, Grade::Perfect},
        {"exactly 96.5 % is late", 0.965f, kPitchOneRedline, Grade::Late},
        {"on the limiter", game::drivetrain::kLimiterShare, kPitchOneRedline, Grade::Late},
        {"a higher redline moves the window", 0.94f, 8600, Grade::Perfect},
        {"a higher redline, exactly 91 %", 0.91f, 8600, Grade::Early},
    };
    for (const GradeCase& k : cases) {
        SCOPED_TRACE(k.what);
        RaceWorld w([&] { store().SetInt("Prize", 100); });
        w.freeze_cars_racing();
        game::car& c = w.player();
        c.MaxRPM = k.max_rpm;
        set_revs(c, k.of_ceiling);
        auto* body = c.get_component<engine::Rigidbody2D>();
        // Read just before the shift, with no step until it is read again, so the difference is
        // the push from ShiftUp alone.
        const float vx = body->velocity().x;
        auto* camera = engine::find_object_of_type<engine::Camera>();

        w.hud().ShiftUp();

        EXPECT_EQ(c.g, 1) << "every grade shifts";
        const float push = body->velocity().x - vx;
        EXPECT_EQ(w.hud().shifted_perfect, k.grade == Grade::Perfect);
        EXPECT_EQ(w.hud().shifted_bad, k.grade == Grade::Late);
        EXPECT_EQ(w.haptics->successes, k.grade == Grade::Perfect ? 1 : 0);
        EXPECT_EQ(w.haptics->failures, k.grade == Grade::Late ? 1 : 0);
        switch (k.grade) {
            case Grade::Perfect:
                // The push is an impulse of 150, so the change in speed depends on the car's mass:
                // a mass of 100 would gain 1.5. A late shift takes away the same amount.
                EXPECT_NEAR(push, 150 / body->mass(), 1e-3f) << "a push forward";
                EXPECT_FLOAT_EQ(camera->orthographic_size, 6) << "the camera zoom starts";
                EXPECT_EQ(w.named("perfect_shift").get_component<engine::Animator>()->current_state(),
                          "shift_up_now");
                break;
            case Grade::Late:
                EXPECT_NEAR(push, -150 / body->mass(), 1e-3f) << "held back";
                EXPECT_EQ(w.named("late_shift").get_component<engine::Animator>()->current_state(),
                          "shift_up_now");
                break;
            case Grade::Early:
                EXPECT_FLOAT_EQ(push, 0);
                EXPECT_FLOAT_EQ(camera->orthographic_size, 5);
                break;
        }
        EXPECT_EQ(store().GetInt("Prize"), 100) << "a single perfect shift pays nothing yet";

        // The feedback badge fades in while the grade holds and out 0.5 s after the shift.
        w.run(0.3f);
        const float perfect_alpha = w.hud().perfect_shift->alpha, late_alpha = w.hud().late_shift->alpha;
        EXPECT_EQ(perfect_alpha > 0.9f, k.grade == Grade::Perfect);
        EXPECT_EQ(late_alpha > 0.9f, k.grade == Grade::Late);
        // 0.8 s after the shift in total: the flags have dropped at 0.5 s and the badges have had
        // 0.3 s to fade.
        w.run(0.5f);
        EXPECT_FALSE(w.hud().shifted_perfect);
        EXPECT_FALSE(w.hud().shifted_bad);
        EXPECT_LT(w.hud().perfect_shift->alpha, 0.05f);
        EXPECT_LT(w.hud().late_shift->alpha, 0.05f);
    }
}

// The first perfect shift only opens the streak. The second to sixth add 10 each, taking the prize
// from 100 to 150, and the seventh leaves both the prize and the label as they were.
TEST(RaceHudShift, SixPerfectShiftsPayTenEachFromTheSecondAndTheSeventhPaysNothing) {
    RaceWorld w([] { store().SetInt("Prize", 100); });
    w.freeze_cars_racing();
    game::car& c = w.player();
    // Nine gears leave room for seven upshifts from gear 0 without reaching the top one, where a
    // shift is refused and would not count.
    c.Gears = {60, 90, 120, 150, 180, 210, 240, 270, 300};
    struct After {
        int prize;
        const char* label;
    };
    // The label starts empty, so the first perfect shift of a streak shows nothing yet.
    const std::vector<After> expected = {{100, ""},    {110, "10$"}, {120, "20$"}, {130, "30$"},
                                         {140, "40$"}, {150, "50$"}, {150, "50$"}};
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("perfect shift " + std::to_string(i + 1));
        set_revs(c, 0.94f);
        w.hud().ShiftUp();
        EXPECT_EQ(store().GetInt("Prize"), expected[i].prize);
        EXPECT_EQ(w.text("RaceBonusText"), expected[i].label);
        // Longer than the 0.5 s a grade holds, so each shift is over before the next begins.
        w.run(0.6f);
    }
}

// The pop runs even for the first perfect shift of a streak, although its text is still empty, so
// one shift is enough to measure the scale.
TEST(RaceHudShift, TheBonusLabelPopsToDoubleSizeAndBackToNothing) {
    RaceWorld w;
    w.freeze_cars_racing();
    engine::Transform& label = w.named("RaceBonusText").transform();
    EXPECT_FLOAT_EQ(label.local_scale().x, 0) << "hidden until a perfect shift";
    set_revs(w.player(), 0.94f);
    w.hud().ShiftUp();
    // 12 / 60 is 0.2 s, so the label is measured 0.3 s after the shift at full size, and 0.8 s
    // later once it has shrunk away.
    w.engine.run_for(0.1 + 12 / 60.0);
    EXPECT_FLOAT_EQ(label.local_scale().x, 2);
    EXPECT_FLOAT_EQ(label.local_scale().y, 2);
    w.engine.run_for(0.6 + 12 / 60.0);
    EXPECT_FLOAT_EQ(label.local_scale().x, 0);
}

struct StreakCase {
    const char* what;
    std::vector<const char*> actions;  // "perfect", "late", "early", "down", "top"
    // The prize starts at 0 here, so the gain is also the final amount. It adds up over all
    // streaks, while the label shows only what the latest paying streak has earned.
    int prize_gain;
    const char* label;
};

TEST(RaceHudShift, LateAndEarlyShiftsEndTheStreakWhileDownshiftsAndRefusedShiftsDoNot) {
    // In the early-shift case the second perfect shift pays 10, the early one ends the streak, the
    // next perfect shift opens a new one for nothing and the last pays 10: 20 in all, but the
    // label reads 10$.
    const std::vector<StreakCase> cases = {
        {"a downshift keeps the streak", {"perfect", "perfect", "down", "perfect"}, 20, "20$"},
        {"a late shift ends it", {"perfect", "perfect", "late", "perfect"}, 10, "10$"},
        {"an early shift ends it", {"perfect", "perfect", "early", "perfect", "perfect"}, 20, "10$"},
        {"a shift refused in top gear changes nothing", {"perfect", "top", "perfect"}, 10, "10$"},
    };
    for (const StreakCase& k : cases) {
        SCOPED_TRACE(k.what);
        RaceWorld w([] { store().SetInt("Prize", 0); });
        w.freeze_cars_racing();
        game::car& c = w.player();
        c.Gears = {60, 90, 120, 150, 180, 210, 240, 270, 300};
        for (const std::string action : k.actions) {
            if (action == "down") {
                w.hud().ShiftDown();
            } else if (action == "top") {
                const int gear = c.g;
                // Jumps to the last gear just for the refused shift. The real gear is put back
                // afterwards, or the next perfect shift would be refused as well and the streak
                // could not go on.
                c.g = static_cast<int>(c.Gears.size()) - 1;
                // 99 % would be graded Late in any other gear, so a failure count of 0 shows that
                // no grade was given.
                set_revs(c, 0.99f);
                w.hud().ShiftUp();
                EXPECT_EQ(c.g, static_cast<int>(c.Gears.size()) - 1);
                EXPECT_EQ(w.haptics->failures, 0) << "no grade in top gear";
                c.g = gear;
            } else {
                // 0.94 lies inside the window, 0.97 above its 96.5 % end and 0.85 below its 91 %
                // start.
                set_revs(c, action == "perfect" ? 0.94f : action == "late" ? 0.97f : 0.85f);
                w.hud().ShiftUp();
            }
            w.run(0.6f);  // the shift has ended
        }
        EXPECT_EQ(store().GetInt("Prize"), k.prize_gain);
        EXPECT_EQ(w.text("RaceBonusText"), k.label);
    }
}

// Gear 0 is first gear. The clutch must stay engaged too, which shows that no shift was even
// begun.
TEST(RaceHudShift, ADownshiftInFirstGearDoesNothing) {
    RaceWorld w;
    w.freeze_cars_racing();
    w.hud().ShiftDown();
    w.run(0.5f);
    EXPECT_EQ(w.player().g, 0);
    EXPECT_FALSE(w.player().Clutch);
}

struct HintCase {
    const char* what;
    float of_ceiling;
    bool top_gear;
    bool started;
    bool hint;
    float of_first_gear_top = 1;  // the speed, as a share of first gear's top
};

TEST(RaceHudShift, TheShiftNowHintShowsAboveNinetyPercentOutsideTopGearOnceOffTheLine) {
    const std::vector<HintCase> cases = {
        {"below 90 %", 0.89f, false, true, false},
        {"exactly 90 %", 0.9f, false, true, false},
        {"above 90 %, still early for the grade", 0.905f, false, true, true},
        {"in the window", 0.94f, false, true, true},
        {"top gear", 0.94f, true, true, false},
        {"before the start", 0.94f, false, false, false},
        {"first gear, still leaving the line", 0.94f, false, true, false, 0.5f},
        {"first gear, just under 80 % of its top", 0.94f, false, true, false, 0.79f},
        {"first gear, at 80 % of its top", 0.94f, false, true, true, 0.8f},
    };
    for (const HintCase& k : cases) {
        SCOPED_TRACE(k.what);
        RaceWorld w;
        w.freeze_cars_racing();
        w.hud().Started = k.started;
        game::car& c = w.player();
        if (k.top_gear) c.g = static_cast<int>(c.Gears.size()) - 1;
        c.Speed = c.Gears[0] * k.of_first_gear_top;
        set_revs(c, k.of_ceiling);
        w.step();
        EXPECT_EQ(w.hud().shift_hint_active, k.hint);
        EXPECT_EQ(
            w.named("shift_up_now").get_component<engine::Animator>()->current_state() == "shift_up_now",
            k.hint);
        w.steps(14);
        EXPECT_EQ(w.hud().shift_up_now->alpha > 0.9f, k.hint);
        EXPECT_EQ(w.hud().shift_up_now->alpha < 0.01f, !k.hint);
    }
}

// Perfect, late and early shifts in turn. The revs go straight back above 90 % afterwards, so only
// the silence after a graded shift can keep the hint away.
TEST(RaceHudShift, AGradedShiftSilencesTheHintForHalfASecondAndAnEarlyOneDoesNot) {
    for (float of_ceiling : {0.94f, 0.97f, 0.85f}) {
        SCOPED_TRACE(of_ceiling);
        RaceWorld w;
        w.freeze_cars_racing();
        game::car& c = w.player();
        set_revs(c, of_ceiling);
        w.hud().ShiftUp();
        EXPECT_FLOAT_EQ(w.hud().shift_up_now->alpha, 0);
        set_revs(c, 0.95f);  // right back in the hint zone
        // 0.4 s is still inside the half second of silence; the 0.2 s run further down carries the
        // total to 0.6 s, past its end.
        w.run(0.4f);
        const bool graded = of_ceiling != 0.85f;
        EXPECT_EQ(w.hud().shift_hint_active, !graded);
        EXPECT_EQ(w.hud().shift_up_now->alpha < 0.01f, graded);
        w.run(0.2f);
        EXPECT_TRUE(w.hud().shift_hint_active) << "back after 0.5 s";
    }
}

// The grade, the shift lights' flash and the autopilot's shift point all read one window: across the revs
// around it, the lights flash exactly where an upshift grades PERFECT, the slip records the same word,
// and the autopilot shifts inside it at either end of its range.
TEST(RaceHudShift, TheLightsTheSlipAndTheAutopilotAgreeWithTheGradeAcrossTheWindow) {
    for (int max_rpm : {kPitchOneRedline, 8600}) {
        SCOPED_TRACE(max_rpm);
        RaceWorld w;
        w.freeze_cars_racing();
        game::car& c = w.player();
        c.MaxRPM = max_rpm;
        c.Speed = c.Gears[0];  // off the line, at the top of first gear
        auto* row = engine::find_object_of_type<game::shift_lights>();
        ASSERT_NE(row, nullptr);
        int perfect = 0;
        for (int tenth_permille = 8950; tenth_permille <= 9750; tenth_permille += 5) {
            const float of_ceiling = static_cast<float>(tenth_permille) / 10000.f;
            c.g = 0;
            c.Clutch = false;
            set_revs(c, of_ceiling);
            w.step();
            const bool flashing = row->flashing;
            set_revs(c, of_ceiling);
            w.hud().ShiftUp();
            ASSERT_FALSE(w.hud().run.upshifts.empty());
            const std::string grade = w.hud().run.upshifts.back().grade;
            SCOPED_TRACE(std::to_string(of_ceiling) + " graded " + grade);
            EXPECT_EQ(flashing, grade == "PERFECT");
            EXPECT_EQ(w.hud().shifted_perfect, grade == "PERFECT");
            EXPECT_EQ(w.hud().shifted_bad, grade == "LATE");
            EXPECT_EQ(grade, of_ceiling <= 0.91f ? "EARLY" : of_ceiling < 0.965f ? "PERFECT" : "LATE");
            perfect += grade == "PERFECT";
            w.hud().shifted_perfect = w.hud().shifted_bad = false;
        }
        EXPECT_GT(perfect, 100) << "the window is 5.5 % of the ceiling wide";
    }
    for (float shift_point : {0.f, 0.5f, 1.f}) {
        SCOPED_TRACE("autopilot at " + std::to_string(shift_point));
        RaceWorld w;
        w.freeze_cars_racing();
        game::car& c = w.player();
        game::autopilot* pilot = game::autopilot::find(true);
        ASSERT_NE(pilot, nullptr);
        pilot->active = true;
        pilot->shift_point = shift_point;
        c.Speed = c.Gears[0];  // at the top of first gear, where the autopilot may shift
        for (float of_ceiling = 0.85f; of_ceiling < 1 && c.g == 0; of_ceiling += 0.0005f) {
            set_revs(c, of_ceiling);
            w.step();
        }
        ASSERT_EQ(c.g, 1) << "the autopilot never shifted";
        EXPECT_EQ(w.hud().run.upshifts.back().grade, "PERFECT");
        pilot->active = false;
    }
}

TEST(RaceHudShift, LeftShiftShiftsUpOnTheDevelopmentHostsOnly) {
    using enum engine::PlatformCode;
    for (engine::PlatformCode platform : {DesktopDevHost, WindowsDevHost, Android, IPhone, Web}) {
        SCOPED_TRACE(platform);
        RaceWorld w;
        engine::Application::set_platform(platform);
        w.freeze_cars_racing();
        w.pointer.key("Left Shift", true);
        w.step();
        w.pointer.key("Left Shift", false);
        w.step();
        EXPECT_EQ(w.player().g, platform == DesktopDevHost || platform == WindowsDevHost ? 1 : 0);
    }
}

}  // namespace
