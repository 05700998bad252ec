// The daily reward calendar: the first start ever, claims and doubles, car days, the day rule's windows,
// the end of the calendar and damaged data.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/audio/audio_listener.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/platform/screen.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_geometry.h"
#include "game/rewards/rewards_test_support.h"
#include "support/platform_print.h"

namespace {

using testing_support::RewardsRig;

std::string day_key(const char* base, int d) {
    // Day numbers in keys count from 0 while the tile titles count from 1: day_key("DayClaimed",
    // 13) gives "DayClaimed13", the flag of the tile titled DAY 14.
    return base + std::to_string(d);
}

// Stores a calendar whose counter reads `counter` with that day's flag present, claimed `hours` ago.
void stored_calendar(RewardsRig& rig, int counter, double hours) {
    // Marks the profile as already started, so the garage reads the calendar stored here instead
    // of setting up a first start.
    rig.store().SetInt("NewGame", 1);
    rig.store().SetInt("Cash", 1000);
    rig.store().SetInt("Kestrel Wagon", 1);
    for (int d = 0; d < 14; ++d) {
        // Days below the counter are claimed and the rest are stored as 0. With counter 7, days 0
        // to 6 read 1 and days 7 to 13 read 0. With counter 14 all fourteen are claimed.
        rig.store().SetInt(day_key("DayClaimed", d), d < counter ? 1 : 0);
        rig.store().SetInt(day_key("DayClaimedX2", d), 0);
    }
    rig.store().SetInt("Daily_Reward_Day", counter);
    // The claim time is worked out from the simulated clock as it stands now, so a later clock
    // change adds to `hours`.
    rig.claimed_hours_ago(hours);
}

TEST(DailyRewardCalendar, TheFirstStartEverOpensOnDayOneWithEveryFlagCleared) {
    RewardsRig rig(engine::PlatformCode::DesktopDevHost);
    rig.start_garage();
    game::daily_reward& cal = rig.calendar();
    ASSERT_GE(cal.rewards.size(), 14u);
    EXPECT_EQ(rig.store().GetInt("Daily_Reward_Day", -1), 0);
    for (int d = 0; d < static_cast<int>(cal.rewards.size()); ++d) {
        EXPECT_EQ(rig.store().GetInt(day_key("DayClaimed", d), -1), 0) << d;
        EXPECT_EQ(rig.store().GetInt(day_key("DayClaimedX2", d), -1), 0) << d;
    }
    EXPECT_TRUE(rig.shown("daily_rewards_menu"));
    EXPECT_TRUE(cal.canClaim);
    EXPECT_EQ(cal.day, 0);
    EXPECT_EQ(rig.text("Claim 0/title/text"), "DAY 1");
    EXPECT_EQ(rig.text("Claim 13/title/text"), "DAY 14");
    EXPECT_FLOAT_EQ(cal.list->anchored_position.x, -500);
    // The calendar mixes cash and cars, and a car day shows the car's name.
    EXPECT_EQ(rig.text("Claim 6/reward/text"), "Tempest RS");
    EXPECT_EQ(rig.text("Claim 1/reward/text"), "GET400");
    // Every start until the first claim is a first start again.
    rig.start_garage();
    EXPECT_TRUE(rig.calendar().canClaim);
    EXPECT_EQ(rig.calendar().day, 0);
}

engine::RectF canvas_rect(engine::GameObject* obj) {
    // Takes the object's own rectangle through its canvas transform, so that the window, the frame
    // and the tiles can be compared in one coordinate space although they have different parents.
    const engine::ObjectLayout l = engine::layout_of(*obj);
    return engine::bounds(l.layout.to_canvas, l.layout.rect);
}

// The calendar's look: only the offered day wears the TODAY frame, a car day shows that car, and the row
// scrolls inside a clipping window that lies within the panel's frame at every screen shape.
TEST(DailyRewardCalendar, TodayIsFramedACarDayShowsTheCarAndTheRowStaysInsideThePanel) {
    for (auto [w, h] : {std::pair{1280, 960}, std::pair{2560, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        engine::Screen::set_resolution(w, h, false);
        RewardsRig rig(engine::PlatformCode::DesktopDevHost, false);
        stored_calendar(rig, 3, 30);
        rig.start_garage();
        rig.run(0.6);
        ASSERT_EQ(rig.calendar().day, 3);
        for (int d = 0; d < 14; ++d)
            EXPECT_EQ(rig.shown("Claim " + std::to_string(d) + "/today"), d == 3) << d;
        EXPECT_EQ(rig.text("Claim 3/today/Tab"), "TODAY");
        auto* car = rig.object("Claim 6/Icon")->get_component<engine::Image>();
        EXPECT_EQ(car->sprite, "cars/tempest_rs/thumb.svg");
        EXPECT_EQ(rig.object("Claim 1/Icon")->get_component<engine::Image>()->sprite, "ui/coin.svg");

        engine::GameObject* view = rig.object("DaysView");
        ASSERT_NE(view->get_component<engine::RectMask>(), nullptr) << "the row is clipped";
        const engine::RectF window = canvas_rect(view),
                            frame = canvas_rect(rig.object("daily_rewards_menu/Card/Frame"));
        EXPECT_GE(window.x, frame.x);
        EXPECT_LE(window.x + window.w, frame.x + frame.w);
        // The row is longer than the window: without the clip its last tiles would run past the frame.
        EXPECT_GT(canvas_rect(rig.object("Claim 13")).x + 220, frame.x + frame.w);
    }
    engine::Screen::reset();
}

TEST(DailyRewardCalendar, ACashDayOf1500IsTakenAndDoubledByAWatchedVideo) {
    RewardsRig rig(engine::PlatformCode::Android);
    stored_calendar(rig, 7, 24);
    rig.start_garage();
    game::daily_reward& cal = rig.calendar();
    ASSERT_EQ(cal.day, 7);
    ASSERT_EQ(cal.rewards[7], 1500);
    rig.calendar().Claim(7);
    EXPECT_EQ(rig.cash(), 2500);
    EXPECT_EQ(rig.text("Claim 7/reward/text"), "GET1,500");
    EXPECT_TRUE(rig.shown("Claim 7/double"));
    EXPECT_FALSE(rig.shown("Claim 7/claimed"));

    cal.Claim(7);  // taken already: the second tap asks for the video
    ASSERT_EQ(rig.adverts->shown, std::vector<std::string>{"DAILY_REWARD_DOUBLE"});
    EXPECT_EQ(rig.cash(), 2500) << "nothing is granted before the video";
    rig.adverts->start_video();
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0);
    rig.adverts->finish_video("DAILY_REWARD_DOUBLE");
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1);
    EXPECT_EQ(rig.cash(), 4000);
    EXPECT_EQ(rig.store().GetInt("DayClaimedX2" + std::to_string(7)), 1);
    EXPECT_TRUE(rig.shown("Claim 7/claimed"));
    EXPECT_FALSE(rig.shown("Claim 7/double"));
    cal.Claim(7);  // doubled: nothing more to ask
    EXPECT_EQ(rig.adverts->shown.size(), 1u);
}

TEST(DailyRewardCalendar, ACarDayGivesTheCarAndClosesTheCalendarAndItsDoubleGivesNoCash) {
    RewardsRig rig(engine::PlatformCode::DesktopDevHost, false);
    stored_calendar(rig, 6, 30);
    rig.start_garage();
    ASSERT_EQ(rig.calendar().day, 6);
    rig.calendar().Claim(6);
    rig.run(0.1);
    EXPECT_EQ(rig.store().GetInt("Tempest RS"), 1);
    EXPECT_EQ(rig.stand_name(), "Tempest RS");
    EXPECT_EQ(rig.cash(), 1000);
    EXPECT_FALSE(rig.shown("daily_rewards_menu"));
    EXPECT_FALSE(rig.calendar().canClaim);
    rig.calendar().X2Claimed();
    EXPECT_EQ(rig.cash(), 1000);
}

TEST(DailyRewardCalendar, TheDayAfterTheFirstClaimOffersTileZeroAgainThenTileOne) {
    RewardsRig rig(engine::PlatformCode::DesktopDevHost, false);
    rig.start_garage();
    rig.calendar().Claim(0);
    EXPECT_EQ(rig.cash(), 1250);
    engine::Clock::advance(25 * 3600);

    rig.start_garage();
    EXPECT_EQ(rig.calendar().day, 0);
    EXPECT_TRUE(rig.calendar().canClaim);
    EXPECT_EQ(rig.store().GetInt("Daily_Reward_Day"), 1);
    EXPECT_TRUE(rig.shown("Claim 0/double")) << "tile 0 is taken and offers its double";
    rig.calendar().Claim(0);
    EXPECT_EQ(rig.cash(), 1500) << "the development host doubles at once";

    rig.start_garage();
    EXPECT_EQ(rig.calendar().day, 1);
    EXPECT_EQ(rig.store().GetInt("Daily_Reward_Day"), 2);
    rig.calendar().Claim(1);
    EXPECT_EQ(rig.cash(), 1900);
    EXPECT_EQ(rig.store().GetInt("DayClaimed1"), 1);
}

TEST(DailyRewardCalendar, TheDayRuleOpensAdvancesOrResetsByTheHoursSinceTheLastClaim) {
    struct Case {
        double hours;
        bool opens;
        int counter_after;
        int claimed_after;  // DayClaimed0 afterwards
    };
    const Case cases[] = {
        {23.98, false, 3, 1}, {23.99, true, 4, 1}, {47.9, true, 4, 1},
        {48, true, 0, 0},     {400, true, 0, 0},   {-5, false, 3, 1},
    };
    for (const Case& c : cases) {
        RewardsRig rig(engine::PlatformCode::DesktopDevHost, false);
        stored_calendar(rig, 3, c.hours);
        rig.store().SetInt("DayClaimedX2" + std::to_string(1), 1);
        rig.start_garage();
        SCOPED_TRACE(c.hours);
        EXPECT_EQ(rig.calendar().canClaim, c.opens);
        EXPECT_EQ(rig.shown("daily_rewards_menu"), c.opens);
        EXPECT_EQ(rig.store().GetInt("Daily_Reward_Day"), c.counter_after);
        EXPECT_EQ(rig.store().GetInt("DayClaimed0"), c.claimed_after);
        EXPECT_EQ(rig.store().GetInt("DayClaimedX2" + std::to_string(1)), 1) << "doubles are never cleared";
        EXPECT_EQ(rig.calendar().day, 3) << "the visit offers the tile of the counter as read";
    }
}

TEST(DailyRewardCalendar, ACounterAtTheEndOpensNothingWhateverTheTime) {
    for (double hours : {24.0, 100.0}) {
        RewardsRig rig(engine::PlatformCode::DesktopDevHost, false);
        stored_calendar(rig, 14, hours);
        rig.store().SetInt("DayClaimed14", 0);  // even with a flag under that number
        rig.start_garage();
        EXPECT_FALSE(rig.calendar().canClaim) << hours;
        EXPECT_EQ(rig.store().GetInt("Daily_Reward_Day"), 14);
        // Opened by hand it drags but offers nothing.
        rig.menu().Show_Daily_Rewards_Force();
        const int cash = rig.cash();
        rig.calendar().Claim(13);
        rig.calendar().Claim(14);
        EXPECT_EQ(rig.cash(), cash);
    }
}

TEST(DailyRewardCalendar, OnlyTheOfferedTileClaimsAndTheMenuButtonOpensTheCalendar) {
    RewardsRig rig(engine::PlatformCode::DesktopDevHost, false);
    rig.start_garage();
    rig.calendar().Claim(2);
    EXPECT_EQ(rig.cash(), 1000);
    EXPECT_FALSE(rig.store().HasKey("Last_Daily_Reward_Time"));
    rig.menu().Back();
    rig.run(0.1);
    EXPECT_FALSE(rig.shown("daily_rewards_menu"));
    EXPECT_FALSE(rig.calendar().canClaim);
    EXPECT_TRUE(rig.shown("Show_Daily_Rewards_Force"));
    rig.menu().Show_Daily_Rewards_Force();
    rig.run(0.1);
    EXPECT_TRUE(rig.shown("daily_rewards_menu"));
    EXPECT_TRUE(rig.calendar().canClaim);
}

TEST(DailyRewardCalendar, EachClaimAddsOneReminderForADayLater) {
    RewardsRig rig(engine::PlatformCode::Android);
    rig.start_garage();
    rig.calendar().Claim(0);
    engine::Clock::advance(24 * 3600 - 30);  // inside the window, before the first reminder fires
    rig.start_garage();                      // offers tile 0 again
    rig.start_garage();                      // offers tile 1
    const int64_t second_claim = engine::Clock::now();
    rig.calendar().Claim(1);
    int rewards = 0;
    for (const auto& n : rig.pending())
        if (n.title == "Take your Reward!") {
            ++rewards;
            EXPECT_EQ(n.text, "Tap to see daily bonus!");
            EXPECT_EQ(n.channel, "1");
        }
    EXPECT_EQ(rewards, 2);
    EXPECT_EQ(rig.pending().back().fire_time, second_claim + 24 * 3600);
}

TEST(DailyRewardCalendar, AnUnreadableClaimTimeActsAsALongAbsenceAndIsLogged) {
    RewardsRig rig(engine::PlatformCode::DesktopDevHost, false);
    stored_calendar(rig, 5, 24);
    rig.store().SetString("Last_Daily_Reward_Time", "yesterday at noon");
    rig.start_garage();
    EXPECT_TRUE(engine::Log::contains("yesterday at noon"));
    EXPECT_TRUE(rig.calendar().canClaim);
    EXPECT_EQ(rig.store().GetInt("Daily_Reward_Day"), 0);
    EXPECT_EQ(rig.store().GetInt("DayClaimed0"), 0);
}

TEST(DailyRewardCalendar, ACarDayNamingNoRosterCarGrantsNothingAndSaysSo) {
    RewardsRig rig(engine::PlatformCode::DesktopDevHost, false);
    stored_calendar(rig, 6, 24);
    rig.start_garage();
    rig.calendar().cars[6] = "Phantom GT";
    rig.calendar().Claim(6);
    EXPECT_TRUE(engine::Log::contains("Phantom GT"));
    EXPECT_FALSE(rig.store().HasKey("Phantom GT"));
    EXPECT_EQ(rig.store().GetInt("Car"), 0);
    EXPECT_EQ(rig.stand_name(), "Kestrel Wagon");
    EXPECT_EQ(rig.cash(), 1000);
}

}  // namespace

namespace {

// Drags the row by `dx` output pixels over `frames` frames: with the mouse on the desktop (held left
// button), with a finger on a phone.
void drag_row(RewardsRig& rig, engine::ScriptedInput& finger_input, bool mouse, float dx, int frames) {
    const engine::Vec2 from{900, 560};
    int finger = 0;
    if (mouse)
        engine::Input::mouse_button_event(engine::MouseButton::Left, true, from, false);
    else
        finger = finger_input.press(from);
    // The press gets a frame of its own, so the row sees the pointer go down at the starting point
    // before it moves.
    rig.frame();
    for (int i = 1; i <= frames; ++i) {
        // Moves in equal parts from the starting point: with dx -600 over 20 frames, the first
        // frame is at 870 and the last at exactly 300, where the release follows.
        const engine::Vec2 at{from.x + dx * static_cast<float>(i) / static_cast<float>(frames), from.y};
        if (mouse)
            engine::Input::mouse_moved(at, false);
        else
            finger_input.move(finger, at);
        rig.frame();
    }
    if (mouse)
        engine::Input::mouse_button_event(engine::MouseButton::Left, false, {from.x + dx, from.y}, false);
    else
        finger_input.release(finger, {from.x + dx, from.y});
    rig.run(1);  // the row coasts to a stop
}

TEST(DailyRewardCalendar, TheRowDragsBetweenItsEndsAndTheOfferedTilePulses) {
    using enum engine::PlatformCode;
    for (engine::PlatformCode platform : {DesktopDevHost, Android, LinuxPlayer, Web}) {
        SCOPED_TRACE(platform);
        // the desktops drag by the mouse's axis
        const bool mouse = platform == DesktopDevHost || platform == LinuxPlayer;
        RewardsRig rig(platform, false);
        engine::Screen::set_resolution(1920, 1080, false);
        engine::Input::attach(rig.engine);
        engine::ScriptedInput pointer;
        rig.start_garage();
        float& x = rig.calendar().list->anchored_position.x;
        EXPECT_FLOAT_EQ(x, -500);
        drag_row(rig, pointer, mouse, -600, 20);
        EXPECT_LT(x, -600) << "dragged left, the row shows later days";
        drag_row(rig, pointer, mouse, -6000, 20);
        EXPECT_FLOAT_EQ(x, -230 * 12) << "the last day stops the row";
        drag_row(rig, pointer, mouse, 8000, 20);
        EXPECT_FLOAT_EQ(x, -500) << "the row never rests right of -500";

        // The offered tile grows to 1.05 and back once a second; the others keep their size.
        float smallest = 2, largest = 0;
        for (int i = 0; i < 60; ++i) {
            rig.frame();
            const float s = engine::find_object("Claim 0", true)->transform().local_scale().x;
            smallest = std::min(smallest, s);
            largest = std::max(largest, s);
        }
        EXPECT_NEAR(smallest, 1, 0.01);
        EXPECT_NEAR(largest, 1.05, 0.01);
        EXPECT_FLOAT_EQ(engine::find_object("Claim 1", true)->transform().local_scale().x, 1);
        engine::Input::reset();
        engine::Screen::reset();
    }
}

}  // namespace
