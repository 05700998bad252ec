// The car roster: browsing, buying at the edge of the bank, the level gate, earning a car by adverts,
// grants, and leaving the roster with the selection intact.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "game/garage/garage_support.h"
#include "game/garage/garage_test_support.h"

namespace {

using testing_support::GarageRig;

// Opens the roster and steps to roster index `index`.
void browse_to(GarageRig& rig, int index) {
    rig.menu().GoGarage();
    for (int tries = 0; tries < 100 && static_cast<int>(rig.menu().p) < index; ++tries) rig.menu().NextCar();
    ASSERT_EQ(static_cast<int>(rig.menu().p), index) << "NEXT did not reach the roster's car " << index;
    rig.run(0.05);
}

// One attempt to take roster car 1, which costs 6000. The bought flag means that the car ends up
// owned and selected, so it is also true for a car that was owned before and costs nothing.
struct BuyCase {
    const char* what;
    int cash;
    bool owned_before;
    int want_cash;
    bool bought;
};

TEST(GarageRoster, BuyingTakesExactlyThePriceOrNothing) {
    const std::vector<BuyCase> cases = {
        {"the exact price", 6000, false, 0, true},
        {"one short", 5999, false, 5999, false},
        {"an owned car selects for free", 0, true, 0, true},
    };
    for (const BuyCase& c : cases) {
        SCOPED_TRACE(c.what);
        GarageRig rig;
        rig.start_garage();
        rig.store().SetInt("Cash", c.cash);
        if (c.owned_before) rig.store().SetInt("Silvia S15 Vertex", 1);
        browse_to(rig, 1);
        EXPECT_EQ(rig.shown("car_price"), !c.owned_before);
        EXPECT_EQ(rig.shown("car_select_button"), c.owned_before);
        if (!c.owned_before) {
            EXPECT_EQ(rig.text("car_price/Price"), "6,000$");
        }
        rig.menu().BuyCar();
        rig.run(0.05);
        EXPECT_EQ(rig.store().GetInt("Cash"), c.want_cash);
        EXPECT_EQ(rig.store().GetInt("Silvia S15 Vertex"), c.bought ? 1 : 0);
        EXPECT_EQ(rig.store().GetInt("Car"), c.bought ? 1 : 0);
        EXPECT_EQ(rig.menu().GarageBool, !c.bought);
        EXPECT_EQ(rig.menu().MenuBool, c.bought);
        EXPECT_EQ(rig.stand_name(), "Silvia S15 Vertex");
        EXPECT_EQ(rig.shown("Garage"), !c.bought);
        if (c.bought && !c.owned_before) {
            EXPECT_EQ(rig.text("Bank"), std::to_string(c.want_cash) + "$");
        }
    }
}

TEST(GarageRoster, ACarAboveThePlayerLevelCannotBeBoughtForCash) {
    // Levels 4 and 5 lie on either side of the gate, which lets the player in at exactly the
    // required level.
    for (int level : {1, 4, 5}) {
        GarageRig rig;
        rig.start_garage();
        rig.store().SetInt("Level", level);
        // 20000 covers the price of 15000, so only the level can refuse the purchase. At level 5
        // the cash falls to 5000.
        rig.store().SetInt("Cash", 20000);
        browse_to(rig, 2);  // Tempest RS: 15000, level 5
        const bool allowed = level >= 5;
        EXPECT_EQ(rig.shown("CarLevelMinimumBadge"), !allowed) << level;
        if (!allowed) {
            EXPECT_EQ(rig.text("CarLevelMinimum"), "5 LVL");
        }
        EXPECT_EQ(rig.object("car_price")->get_component<engine::Button>()->interactable, allowed);
        // The call goes past the disabled price button, so BuyCar has to check the level itself;
        // the button's state alone would not stop the purchase.
        rig.menu().BuyCar();
        EXPECT_EQ(rig.store().GetInt("Tempest RS"), allowed ? 1 : 0) << level;
        EXPECT_EQ(rig.store().GetInt("Cash"), allowed ? 5000 : 20000);
    }
}

TEST(GarageRoster, AnOwnedCarAboveThePlayerLevelStaysSelectable) {
    GarageRig rig;
    rig.start_garage();
    // Ownership comes before the level gate: the last car, index 7, shows no level badge and can
    // be selected although the test never raises the level.
    rig.store().SetInt("Solaris V12", 1);
    browse_to(rig, 7);
    EXPECT_TRUE(rig.shown("car_select_button"));
    EXPECT_FALSE(rig.shown("CarLevelMinimumBadge"));
    rig.menu().BuyCar();
    EXPECT_EQ(rig.store().GetInt("Car"), 7);
}

TEST(GarageRoster, FiveWatchedAdvertsGiveAndSelectTheCar) {
    GarageRig rig;
    rig.start_garage();
    browse_to(rig, 1);
    EXPECT_TRUE(rig.shown("car_pay_ads_button"));
    EXPECT_EQ(rig.text("num"), "0/5");
    // Two adverts bring the count from 0 to 2, short of the five needed, before the roster is
    // left.
    for (int watched = 1; watched <= 2; ++watched) rig.menu().Watch_Pay_Ad();
    EXPECT_EQ(rig.text("num"), "2/5");
    // The count belongs to the car: it survives leaving the roster.
    rig.menu().Back();
    browse_to(rig, 1);
    EXPECT_EQ(rig.text("num"), "2/5");
    // The third and fourth adverts raise the count only. The car stays unowned and the roster open
    // until the fifth.
    for (int watched = 3; watched <= 4; ++watched) {
        rig.menu().Watch_Pay_Ad();
        EXPECT_EQ(rig.text("num"), std::to_string(watched) + "/5");
        EXPECT_EQ(rig.store().GetInt("Silvia S15 Vertex"), 0);
        EXPECT_TRUE(rig.menu().GarageBool);
    }
    rig.menu().Watch_Pay_Ad();
    rig.run(0.05);
    // The count stays at 5 after the car is given; it is not reset.
    EXPECT_EQ(rig.store().GetInt("Silvia S15 VertexAdsWatched"), 5);
    EXPECT_EQ(rig.store().GetInt("Silvia S15 Vertex"), 1);
    EXPECT_EQ(rig.store().GetInt("Car"), 1);
    // 1000 is the cash the rig starts with, so earning the car by adverts costs nothing.
    EXPECT_EQ(rig.store().GetInt("Cash"), 1000);
    EXPECT_FALSE(rig.menu().GarageBool);
    EXPECT_TRUE(rig.shown("Menu"));
    EXPECT_EQ(rig.stand_name(), "Silvia S15 Vertex");
    EXPECT_EQ(rig.text("car_info"), "CAR: SILVIA S15 VERTEX - <color=#FF3BAB>195HP</color>");
}

TEST(GarageRoster, OnlyPayByAdvertCarsShowTheAdvertButton) {
    GarageRig rig;
    rig.start_garage();
    browse_to(rig, 2);
    EXPECT_FALSE(rig.shown("car_pay_ads_button"));
    rig.menu().PrevCar();
    EXPECT_TRUE(rig.shown("car_pay_ads_button"));
    rig.menu().PrevCar();  // the owned first car
    EXPECT_FALSE(rig.shown("car_pay_ads_button"));
}

TEST(GarageRoster, BrowsingThenBackPutsTheSelectedCarBack) {
    GarageRig rig;
    rig.start_garage();
    browse_to(rig, 3);
    EXPECT_EQ(rig.stand_name(), "Brawler V8");
    EXPECT_EQ(rig.text("car_info"), "CAR: BRAWLER V8 - <color=#FF3BAB>315HP</color>");
    rig.menu().Back();
    rig.run(0.05);
    EXPECT_EQ(rig.stand_name(), "Kestrel Wagon");
    // Browsing never wrote "Car", so Back has index 0 to return to, and p follows it from 3 to 0.
    EXPECT_EQ(rig.store().GetInt("Car"), 0);
    EXPECT_EQ(static_cast<int>(rig.menu().p), 0);
    EXPECT_EQ(rig.text("car_price/Price"), "0$");
    EXPECT_EQ(rig.text("car_info"), "CAR: KESTREL WAGON - <color=#FF3BAB>170HP</color>");
    // The old car and its detached shadow are gone: one car and one shadow stand.
    EXPECT_EQ(engine::find_objects_with_tag("Player").size(), 1u);
}

TEST(GarageRoster, TheArrowsStopAtBothEnds) {
    GarageRig rig;
    rig.start_garage();
    rig.menu().GoGarage();
    // The pointer is kept to compare identity: PrevCar on the first car must leave the same object
    // standing, not build an equal one.
    engine::GameObject* first = rig.menu().car.get();
    rig.menu().PrevCar();
    EXPECT_EQ(rig.menu().car.get(), first);
    EXPECT_EQ(static_cast<int>(rig.menu().p), 0);
    // Twelve steps are more than the seven from car 0 to car 7, so wrapping round would end on
    // another index.
    for (int i = 0; i < 12; ++i) rig.menu().NextCar();
    EXPECT_EQ(static_cast<int>(rig.menu().p), 7);
    EXPECT_EQ(rig.stand_name(), "Solaris V12");
}

TEST(GarageRoster, SetCarShowsAValidIndexWithTheAdvertButtonAndIgnoresOthers) {
    GarageRig rig;
    rig.start_garage();
    rig.menu().GoGarage();
    rig.menu().SetCar(1);
    rig.run(0.05);
    EXPECT_EQ(rig.stand_name(), "Silvia S15 Vertex");
    EXPECT_TRUE(rig.shown("car_pay_ads_button"));
    // Valid indexes run from 0 to 7, so -1 and 8 are the nearest bad ones. A bad index changes
    // neither the car on the stand nor p.
    for (int bad : {-1, 8, 100}) {
        rig.menu().SetCar(bad);
        EXPECT_EQ(rig.stand_name(), "Silvia S15 Vertex") << bad;
        EXPECT_EQ(static_cast<int>(rig.menu().p), 1);
    }
}

TEST(GarageRoster, AGrantGivesAndSelectsAndChargesNothing) {
    GarageRig rig;
    rig.start_garage();
    // RewardCar finds the car by name and stores its roster index, 2 for this one.
    rig.menu().RewardCar("Tempest RS");
    EXPECT_EQ(rig.store().GetInt("Tempest RS"), 1);
    EXPECT_EQ(rig.store().GetInt("Car"), 2);
    EXPECT_EQ(rig.stand_name(), "Tempest RS");
    rig.menu().RewardCar("Kestrel Wagon");  // already owned: selected again
    EXPECT_EQ(rig.store().GetInt("Car"), 0);
    EXPECT_EQ(rig.store().GetInt("Cash"), 1000);
    rig.menu().RewardCar("No Such Car");
    EXPECT_EQ(rig.store().GetInt("Car"), 0);
    // An unknown name must leave no ownership key behind, and the selection stays where it was.
    EXPECT_FALSE(rig.store().HasKey("No Such Car"));
}

TEST(GarageRoster, TheCarLineShowsPowerInItsShortestForm) {
    // Whole numbers lose their decimal point, and a million is written out in full without an
    // exponent.
    EXPECT_EQ(game::garage::short_float(250.f), "250");
    EXPECT_EQ(game::garage::short_float(312.5f), "312.5");
    EXPECT_EQ(game::garage::short_float(1000000.f), "1000000");
    GarageRig rig;
    // The stage is stored before the garage starts, so the first car line already counts it: 170 +
    // 90 = 260.
    rig.store().SetInt("Kestrel WagonTurboStage", 2);  // +90
    rig.start_garage();
    EXPECT_EQ(rig.text("car_info"), "CAR: KESTREL WAGON - <color=#FF3BAB>260HP</color>");
}

}  // namespace
