// Every press in the garage that cannot do what its control offers says why: the control shakes and
// the refusal line names the reason, or the control is drawn disabled (arrows at either end of what
// they browse, + BUY at stage 5, − at stage 0, a car above the player's level, a locked level).
// Driven as a player presses: real taps through the UI's hit test on the headless garage.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_geometry.h"
#include "game/garage/garage_test_support.h"
#include "game/garage/refusal_note.h"

namespace {

using game::ProgressStore;
using testing_support::GarageRig;

engine::RectF canvas_rect(const engine::GameObject& obj) {
    const engine::ObjectLayout l = engine::layout_of(obj);
    return engine::bounds(l.layout.to_canvas, l.layout.rect);
}

// A garage past its first start: the calendar closed, the cash as given.
struct RefusalRig : GarageRig {
    /// `before_start` writes keys the garage's start reads (the calendar's day).
    explicit RefusalRig(int cash, const char* language = "English",
                        const std::function<void(ProgressStore&)>& before_start = {}) {
        engine::Application::set_system_language(language);
        engine::Screen::set_resolution(1920, 1080, false);
        engine::Input::attach(engine);
        engine::EventSystem::instance().reset();
        store().SetInt("NewGame", 1);
        store().SetInt("NewLevel", 1);
        store().SetInt("Level", 1);
        store().SetInt("Car", 0);
        store().SetInt("Kestrel Wagon", 1);
        store().SetInt("Cash", cash);
        if (before_start) before_start(store());
        start_garage();
        if (menu().daily_rewards_mode) menu().Back();
        run(0.5);
    }
    ~RefusalRig() {
        engine::Input::reset();
        engine::EventSystem::instance().reset();
        engine::Screen::reset();
    }
    /// Taps the control, then waits for a screen it opens to settle.
    void open(const std::string& control) {
        tap(control);
        run(0.5);
    }
    void open_stage(const std::string& kind) {
        open("GoEngine");
        open("GoStages " + kind);
    }
    std::string line() { return shown("refusal_pill") ? text("refusal_text") : std::string("(none)"); }
    bool shaking(const std::string& control) {
        return menu().refusal_note && menu().refusal_note->shaking(engine::find_object(control));
    }
    bool enabled(const std::string& control) {
        engine::GameObject* obj = engine::find_object(control);
        auto* b = obj ? obj->get_component<engine::Button>() : nullptr;
        return b && b->is_interactable();
    }
};

TEST(GarageRefusals, EveryRefusedPressShakesItsControlAndSaysWhy) {
    struct Case {
        const char* what;
        int cash;
        std::function<void(RefusalRig&)> reach;  // the screen, ready for the press
        const char* control;
        const char* line;
        std::function<void(ProgressStore&)> before_start = {};
    };
    // The calendar on its third day: days 1 and 2 taken, the third offered.
    const auto third_day = [](ProgressStore& s) {
        s.SetString("Last_Daily_Reward_Time", engine::format_timestamp(engine::Clock::now()));
        s.SetInt("Daily_Reward_Day", 2);
        for (int d = 0; d < 7; ++d) s.SetInt("DayClaimed" + std::to_string(d), d < 2 ? 1 : 0);
    };
    const auto calendar = [](RefusalRig& r) { r.open("Show_Daily_Rewards_Force"); };
    const std::vector<Case> cases = {
        {"BUY a car short of cash", 4620,
         [](RefusalRig& r) {
             r.open("GoGarage");
             r.open("NextCar");  // Silvia S15 Vertex, 6000$
         },
         "car_price", "NOT ENOUGH CASH: 1,380$ MORE"},
        {"BUY a car far short of cash, thousands grouped", 0,
         [](RefusalRig& r) {
             r.open("GoGarage");
             r.open("NextCar");
             r.store().SetInt("Level", 5);
             r.open("NextCar");  // Tempest RS, 15000$
         },
         "car_price", "NOT ENOUGH CASH: 15,000$ MORE"},
        {"+ BUY a stage short of cash", 40, [](RefusalRig& r) { r.open_stage("AirStage"); }, "UpStage",
         "NOT ENOUGH CASH: 10$ MORE"},
        {"+ BUY while another install runs", 100000,
         [](RefusalRig& r) {
             r.store().SetInt("StageCount", 1);  // not the game's first purchase, so it takes time
             r.open_stage("AirStage");
             r.tap("UpStage");
             r.open("Back");
             r.open("GoStages ExhaustStage");
         },
         "UpStage", "ONE INSTALL AT A TIME"},
        {"finishing an install with gems short of gems", 100000,
         [](RefusalRig& r) {
             r.store().SetInt("StageCount", 1);
             r.store().SetInt("Kestrel WagonAirStage", 2);
             r.open_stage("AirStage");
             r.tap("UpStage");  // stage 3: 3 gems
             r.store().SetInt("Gem", 1);
         },
         "Pay_Gems_UpStage", "NOT ENOUGH GEMS: 2 MORE"},
        {"BUY / FIT a body part short of cash", 99,
         [](RefusalRig& r) {
             r.open("BodyTuning");
             r.menu().PickPart("hood");  // as a tap on the car's hood does
             r.run(0.5);
             r.open("NextPart");
         },
         "BuyPart", "NOT ENOUGH CASH: 1$ MORE"},
        {"SAVE a paint short of cash", 0, [](RefusalRig& r) { r.open("GoBodyPaint"); }, "SaveColor",
         "NOT ENOUGH CASH: 100$ MORE"},
        {"BUY / FIT rims short of cash", 500,
         [](RefusalRig& r) {
             r.open("GoRims");
             r.open("NextRims");
         },
         "BuyRims", "NOT ENOUGH CASH: 100$ MORE"},
        {"BUY a decal short of cash", 149, [](RefusalRig& r) { r.open("GoDecals"); }, "buy",
         "NOT ENOUGH CASH: 1$ MORE"},
        {"HOST a local race", 1000, [](RefusalRig& r) { r.open("GoLocalRace"); }, "StartLobby",
         "HOSTING A LOCAL RACE IS NOT AVAILABLE YET"},
        {"a cash video where none can play", 1000,
         [](RefusalRig&) { engine::Application::set_platform(engine::PlatformCode::Android); },
         "watch_video_button", "NO VIDEO RIGHT NOW: TRY AGAIN LATER"},
        {"an experience video where none can play", 1000,
         [](RefusalRig&) { engine::Application::set_platform(engine::PlatformCode::IPhone); },
         "Watch_Video_Ad_XP", "NO VIDEO RIGHT NOW: TRY AGAIN LATER"},
        {"the calendar's video offer where none can play", 1000,
         [&](RefusalRig& r) {
             calendar(r);
             engine::Application::set_platform(engine::PlatformCode::Android);
         },
         "reward_button2", "NO VIDEO RIGHT NOW: TRY AGAIN LATER"},
        {"a calendar day already taken", 1000, calendar, "Claim 1", "ALREADY CLAIMED", third_day},
        {"a calendar day still to come", 1000, calendar, "Claim 3", "ONE DAY AT A TIME: COME BACK TOMORROW",
         third_day},
        {"today's reward doubled already", 1000,
         [&](RefusalRig& r) {
             calendar(r);
             r.tap("Claim 2");  // takes it
             r.tap("Claim 2");  // doubles it (at once here)
             r.run(0.3);
         },
         "Claim 2", "ALREADY DOUBLED", third_day},
        {"doubling today's reward where no video can play", 1000,
         [&](RefusalRig& r) {
             calendar(r);
             r.tap("Claim 2");
             engine::Application::set_platform(engine::PlatformCode::Android);
             r.run(0.3);
         },
         "Claim 2", "NO VIDEO RIGHT NOW: TRY AGAIN LATER", third_day},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RefusalRig rig(c.cash, "English", c.before_start);
        c.reach(rig);
        auto* rt = engine::find_object(c.control)->get_component<engine::RectTransform>();
        const float home_x = rt->anchored_position.x;
        EXPECT_EQ(rig.line(), "(none)");
        const int cash_before = rig.store().GetInt("Cash");
        rig.tap(c.control);
        EXPECT_EQ(rig.line(), c.line);
        EXPECT_TRUE(rig.shaking(c.control));
        // The line sits just over or under the control, clear of it.
        const engine::RectF pill = canvas_rect(*rig.object("refusal_pill"));
        const engine::RectF pressed = canvas_rect(*engine::find_object(c.control));
        EXPECT_TRUE(pill.y >= pressed.y + pressed.h || pill.y + pill.h <= pressed.y)
            << "the line covers the control";
        EXPECT_LT(
            std::min(std::fabs(pill.y - (pressed.y + pressed.h)), std::fabs(pressed.y - (pill.y + pill.h))),
            40.f);
        EXPECT_EQ(rig.store().GetInt("Cash"), cash_before) << "nothing paid";
        // The shake settles the control back where it was; the line goes a little later.
        rig.run(game::RefusalNote::kShakeSeconds + 0.1);
        EXPECT_FALSE(rig.shaking(c.control));
        EXPECT_EQ(rt->anchored_position.x, home_x);
        EXPECT_EQ(rig.line(), c.line);
        rig.run(game::RefusalNote::kShownSeconds);
        EXPECT_EQ(rig.line(), "(none)");
    }
}

TEST(GarageRefusals, ControlsWithNothingToDoAreDrawnDisabledWithTheirReason) {
    struct Case {
        const char* what;
        std::function<void(RefusalRig&)> reach;
        const char* disabled;
        const char* enabled;  // its partner, still live ("" for none)
        const char* reason;   // a label that says why ("" for the disabled look alone)
        const char* reason_text;
    };
    const auto stage_at = [](int n) {
        return [n](RefusalRig& r) {
            r.store().SetInt("Kestrel WagonTurboStage", n);
            r.open_stage("TurboStage");
        };
    };
    const auto part_screen = [](RefusalRig& r) {
        r.open("BodyTuning");
        r.menu().PickPart("wing");
        r.run(0.5);
    };
    const std::vector<Case> cases = {
        {"the roster's first car", [](RefusalRig& r) { r.open("GoGarage"); }, "PrevCar", "NextCar", "", ""},
        {"the roster's last car",
         [](RefusalRig& r) {
             r.open("GoGarage");
             for (int i = 0; i < 7; ++i) r.tap("NextCar");
             r.run(0.3);
         },
         "NextCar", "PrevCar", "", ""},
        {"a part's first alternative", part_screen, "PrevPart", "NextPart", "", ""},
        {"a part's last alternative",
         [&](RefusalRig& r) {
             part_screen(r);
             for (int i = 0; i < 5; ++i) r.tap("NextPart");
         },
         "NextPart", "PrevPart", "", ""},
        {"the first rim style", [](RefusalRig& r) { r.open("GoRims"); }, "PrevRims", "NextRims", "", ""},
        {"the first decal", [](RefusalRig& r) { r.open("GoDecals"); }, "PrevDecal", "NextDecal", "", ""},
        {"a stage kind at 0", stage_at(0), "DownStage", "UpStage", "", ""},
        {"a stage kind at 5", stage_at(5), "UpStage", "DownStage", "", ""},
        {"a car above the player's level",
         [](RefusalRig& r) {
             r.open("GoGarage");
             r.tap("NextCar");
             r.open("NextCar");  // Tempest RS, level 5
         },
         "car_price", "", "CarLevelMinimum", "5 LVL"},
        {"a level not yet open", [](RefusalRig& r) { r.open("OpenMap"); }, "Night City/Level 2",
         "Night City/Level 1", "Night City/Level 2/lockNote", "WIN LV 1 FIRST"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RefusalRig rig(100000);
        c.reach(rig);
        EXPECT_FALSE(rig.enabled(c.disabled));
        if (*c.enabled) {
            EXPECT_TRUE(rig.enabled(c.enabled));
        }
        if (*c.reason) {
            EXPECT_TRUE(rig.shown(c.reason));
            EXPECT_EQ(rig.text(c.reason), c.reason_text);
        }
        // A press there changes nothing.
        const int at = rig.menu().p, cash = rig.store().GetInt("Cash");
        const int turbo = rig.store().GetInt("Kestrel WagonTurboStage");
        const std::string stand = rig.stand_name();
        rig.tap(c.disabled);
        rig.run(0.3);
        EXPECT_EQ(static_cast<int>(rig.menu().p), at);
        EXPECT_EQ(rig.stand_name(), stand);
        EXPECT_EQ(rig.store().GetInt("Cash"), cash);
        EXPECT_EQ(rig.store().GetInt("Kestrel WagonTurboStage"), turbo);
    }
}

TEST(GarageRefusals, TheLineSpeaksTheDevicesLanguageAndGoesWithItsScreen) {
    RefusalRig rig(4620, "Russian");
    rig.open("GoGarage");
    rig.open("NextCar");
    rig.tap("car_price");
    EXPECT_EQ(rig.line(), "НЕ ХВАТАЕТ ДЕНЕГ: ЕЩЁ 1\u00A0380$");
    rig.tap("Back");
    rig.run(0.05);  // the screen closes at the next physics step
    EXPECT_EQ(rig.line(), "(none)") << "the line goes with the screen it was said on";
    rig.run(0.5);
    rig.open("GoLocalRace");
    rig.tap("StartLobby");
    EXPECT_EQ(rig.line(), "СОЗДАТЬ ГОНКУ ПОКА НЕЛЬЗЯ");
}

}  // namespace
