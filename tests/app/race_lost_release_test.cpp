// A release the window system never sent (a window losing the keyboard, an input method) must not
// carry a held gas into the next race: the scene load asks the devices, which hold nothing here.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/input.h"
#include "support/play_in_process.h"
#include "support/temp_dir.h"

namespace {

using testing_support::TempDir;

// The system's view: every key, button and finger is up.
struct NothingHeld final : engine::PhysicalDevices {
    bool key_held(engine::Key) const override { return false; }
    bool mouse_held(engine::MouseButton) const override { return false; }
    bool finger_held(int) const override { return false; }
    bool pad_held(int, int) const override { return false; }
};

// A won race with Space held from the line through the finish; its release is lost, so the game's
// input still holds Space when NEXT RACE loads the next race.
const char* kScript = R"(set Level int 1
set Prize int 150
set MapName string Night City
set Night Citylevel int 4
set Night Cityprogress int 4
until-scene 1_NightCity
run 0.5
key hold Space
run 4.9167
key Left Shift
run 1.9333
key Left Shift
run 2.7667
key Left Shift
run 3.5500
key Left Shift
run 6.8
tap NextRaceButton
until-scene 1_NightCity
run 3
shown HoldGas
shown Amber1
text Racetime
)";

TEST(RaceLostRelease, TheNextRaceWaitsForAPressWhenTheGasReleaseWasLost) {
    TempDir dir;
    NothingHeld devices;
    engine::Input::set_physical_devices(&devices);
    // The desktop release, whatever this test runs on (the web build is 17).
    const auto played = testing_support::play_in_process(dir, kScript, engine::PlatformCode::LinuxPlayer,
                                                         {.scene = "1_NightCity", .seed = 7});
    engine::Input::set_physical_devices(nullptr);
    ASSERT_EQ(played.status, 0) << played.out;
    const std::string& text = played.out;
    EXPECT_NE(text.find("HoldGas shown\nAmber1 hidden\nRacetime: 1/4 mile: 0.000 sec\n"), std::string::npos)
        << text;
}

}  // namespace
