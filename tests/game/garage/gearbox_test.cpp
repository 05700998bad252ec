// The gearbox screen: filling the sliders from the car, storing a moved gear or rev limit, cars with
// fewer gears, and no drift from opening the screen again and again.
#include <gtest/gtest.h>

#include "engine/ui/slider.h"
#include "game/garage/garage_test_support.h"

namespace {

using testing_support::GarageRig;

// Runs the gearbox screen in a started garage and compares the car's Gears, the sliders with their
// labels, and the stored keys made of the car's name plus "Gear1Ratio" to "Gear6Ratio" or
// "MaxRPM". Opening the screen takes stored ratios into the car and from there to the sliders. A
// moved slider goes the other way only as far as the store and its label, so Gears keeps its old
// value. Tests therefore write ratios to the store before they call open().
struct GearRig : GarageRig {
    explicit GearRig(int car_index = 0) {
        // Both keys must be stored before the start, because start_garage() stands the car that
        // the store names.
        store().SetInt("NewGame", 1);
        store().SetInt("Car", car_index);
        start_garage();
    }
    engine::Slider* slider(const std::string& name) {
        engine::GameObject* obj = object(name);
        return obj ? obj->get_component<engine::Slider>() : nullptr;
    }
    std::string label(const std::string& slider_name) { return text(slider_name + "/value/Label"); }
    void open() {
        menu().GoSetup();
        run(0.1);
    }
};

TEST(Gearbox, OpeningShowsTheRatioOfTheLoadedTopSpeedAndStoresNothingMore) {
    GearRig rig;
    const std::string key = rig.stand_name() + "Gear1Ratio";
    rig.store().SetFloat(key, 400 / (60 * 2.6f));  // as filled from a first gear with a top of 60
    for (int opening = 0; opening < 3; ++opening) {
        rig.open();
        EXPECT_TRUE(rig.shown("Setup"));
        // Loading gives a top speed of 156 / ratio, so 2.564 becomes 60.84, and the label then
        // shows 400 / (60.84 * 2.6) = 2.529. Storing that shown ratio would raise the top to about
        // 61.7 at the next opening.
        EXPECT_NEAR(rig.stand()->Gears[0], 60.84f, 0.01f);
        EXPECT_EQ(rig.label("Set1Gear"), "2.529");
        EXPECT_NEAR(rig.slider("Set1Gear")->value(), 2.529f, 0.001f);
        EXPECT_NEAR(rig.store().GetFloat(key), 2.564f, 0.001f);  // no drift per opening
        rig.menu().Back();
        rig.run(0.1);
    }
    EXPECT_EQ(rig.label("MaxRPM"), "7000 rpm");
}

TEST(Gearbox, AStoredRatioSetsTheGearsTopSpeed) {
    for (const auto& [ratio, top] : {std::pair{2.f, 78.f}, std::pair{4.f, 39.f}}) {
        GearRig rig;
        rig.store().SetFloat(rig.stand_name() + "Gear2Ratio", ratio);
        rig.open();
        EXPECT_NEAR(rig.stand()->Gears[1], top, 0.001f);
    }
}

TEST(Gearbox, MovingASliderStoresItAtOnceWithoutReloadingTheCar) {
    GearRig rig;
    rig.open();
    const float before = rig.stand()->Gears[2];
    rig.slider("Set3Gear")->set_value(1.25f);
    EXPECT_FLOAT_EQ(rig.store().GetFloat("Kestrel WagonGear3Ratio"), 1.25f);
    EXPECT_EQ(rig.label("Set3Gear"), "1.250");
    EXPECT_FLOAT_EQ(rig.stand()->Gears[2], before);
    // The fraction is cut off, not rounded: 7000.6 is stored as 7000, not 7001.
    rig.menu().SetMaxRPM(7000.6f);
    EXPECT_EQ(rig.store().GetInt("Kestrel WagonMaxRPM"), 7000);
    EXPECT_EQ(rig.label("MaxRPM"), "7000 rpm");
    rig.slider("MaxRPM")->set_value(8250);
    EXPECT_EQ(rig.store().GetInt("Kestrel WagonMaxRPM"), 8250);
}

TEST(Gearbox, AFourGearCarLeavesTheLastTwoSlidersAlone) {
    GearRig rig(3);
    ASSERT_EQ(rig.stand_name(), "Brawler V8");
    // The 3.5 is a mark set without notifying, so finding it after open() shows that the slider of
    // a missing gear was not filled.
    rig.slider("Set5Gear")->set_value_without_notify(3.5f);
    rig.open();
    EXPECT_EQ(rig.stand()->Gears.size(), 4u);
    EXPECT_NE(rig.label("Set4Gear"), "");
    EXPECT_FLOAT_EQ(rig.slider("Set5Gear")->value(), 3.5f);
    EXPECT_EQ(rig.label("Set6Gear"), "");
    EXPECT_EQ(rig.label("MaxRPM"), "6500 rpm");
    rig.menu().Set6Gear(1.5f);
    EXPECT_FLOAT_EQ(rig.store().GetFloat("Brawler V8Gear6Ratio"), 1.5f);
    rig.open();
    EXPECT_EQ(rig.stand()->Gears.size(), 4u);
}

TEST(Gearbox, SliderRangesKeepRatiosAndTheRevLimitPositive) {
    GearRig rig;
    rig.open();
    struct Case {
        const char* slider;
        const char* key;
        float wild, stored;
    };
    for (const Case c : {Case{"Set1Gear", "Kestrel WagonGear1Ratio", -5, 0.4f},
                         Case{"Set6Gear", "Kestrel WagonGear6Ratio", 0, 0.4f},
                         Case{"Set2Gear", "Kestrel WagonGear2Ratio", 100, 4.f}}) {
        rig.slider(c.slider)->set_value(1.5f);
        // The slider clamps before it stores: -5 and 0 become 0.4, and 100 becomes 4.
        rig.slider(c.slider)->set_value(c.wild);
        EXPECT_FLOAT_EQ(rig.store().GetFloat(c.key), c.stored) << c.slider;
    }
    rig.slider("MaxRPM")->set_value(0);
    EXPECT_EQ(rig.store().GetInt("Kestrel WagonMaxRPM"), 4000);
}

}  // namespace
