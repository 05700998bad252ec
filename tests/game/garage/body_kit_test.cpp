// The body kit screen: prices, previews, buying and fitting, picking a part on the car by touch.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/input.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "game/content/car_templates.h"
#include "game/content/data_paths.h"
#include "game/garage/garage_support.h"
#include "game/garage/garage_test_support.h"
#include "game/garage/looks_test_support.h"

namespace {

using testing_support::GarageRig;
using testing_support::LooksRig;
using testing_support::shown_index;
using testing_support::shows;

// Drives the garage's body kit screen through its menu methods and simulated touches, then checks
// the menu state, the part shown on the stand and the saved progress. The store keeps two kinds of
// key per car: the car's name plus "hood" holds the number of the fitted alternative, and a number
// after that, as in "hood2", marks that alternative as owned. Stepping through parts only previews
// them; BuyPart charges for an unowned part and fits an owned one for free. The touch tests turn a
// part's place on the car into a screen point and tap it.
TEST(BodyKit, ANewCarShowsThePriceForAlternativeZeroAndBuyingItChargesThePrice) {
    LooksRig rig;
    rig.open_hood();
    EXPECT_TRUE(rig.menu().SelectMode);
    EXPECT_TRUE(shows(rig.menu().part_price.get()));
    EXPECT_EQ(rig.text("part_price"), "100$");
    rig.menu().BuyPart();
    // The rig starts with 1000 in cash, so a price of 100 leaves 900.
    EXPECT_EQ(rig.store().GetInt("Cash"), 900);
    EXPECT_EQ(rig.store().GetInt(rig.car_name() + "hood0"), 1);
    EXPECT_TRUE(rig.menu().BodyBool);  // back on the body screen
    EXPECT_FALSE(rig.menu().SelectMode);
}

TEST(BodyKit, APreviewGoneBackFromRefitsTheStoredPartAndChargesNothing) {
    LooksRig rig;
    rig.store().SetInt(rig.car_name() + "hood", 1);
    // The fitted alternative is written to the store before the stand is reset, so 1 is the part
    // that Back must restore.
    rig.stand()->ResetTuning();
    rig.open_hood();
    for (int i = 0; i < 3; ++i) rig.menu().NextPart();
    // Stepping begins at alternative 0 even though 1 is fitted, so three steps reach 3.
    ASSERT_EQ(rig.menu().p, 3);
    EXPECT_EQ(shown_index(rig.stand()->hoods), 3);
    rig.menu().Back();
    EXPECT_EQ(shown_index(rig.stand()->hoods), 1);
    EXPECT_EQ(rig.store().GetInt("Cash"), 1000);
    EXPECT_EQ(rig.store().GetInt(rig.car_name() + "hood"), 1);
    // HasKey is stricter than reading a zero: a preview must not create an ownership key at all.
    EXPECT_FALSE(rig.store().HasKey(rig.car_name() + "hood3"));
    EXPECT_TRUE(rig.menu().BodyBool);
    EXPECT_TRUE(shows(&rig.menu().car->transform().find("parts")->game_object()));
}

TEST(BodyKit, FittingABoughtAlternativeIsFreeAndHidesThePrice) {
    LooksRig rig;
    // Owned but not fitted: only the numbered key is set, so the purchase is already made and the
    // fitting is not.
    rig.store().SetInt(rig.car_name() + "hood2", 1);
    rig.open_hood();
    rig.menu().NextPart();
    EXPECT_TRUE(shows(rig.menu().part_price.get()));  // alternative 1 not owned
    rig.menu().NextPart();
    EXPECT_FALSE(shows(rig.menu().part_price.get()));
    // For an owned part BuyPart writes the fitted number, here 2, and leaves the cash alone.
    rig.menu().BuyPart();
    EXPECT_EQ(rig.store().GetInt("Cash"), 1000);
    EXPECT_EQ(rig.store().GetInt(rig.car_name() + "hood"), 2);
    EXPECT_EQ(shown_index(rig.stand()->hoods), 2);
}

TEST(BodyKit, ThePriceFollowsTheCarAndTheBankMustHoldIt) {
    struct Case {
        int car;
        int cash;
        int price;
        bool bought;
    };
    // Each car is tried with exactly the price and with one less. Car 0 asks 100, so 100 buys and
    // 99 does not; car 4 asks 300, with the same boundary.
    const std::vector<Case> cases = {
        {0, 100, 100, true}, {0, 99, 100, false}, {4, 300, 300, true}, {4, 299, 300, false}};
    for (const Case& c : cases) {
        LooksRig rig;
        rig.store().SetInt("Car", c.car);
        // The garage is started again after the car number is stored, so that the hood opened
        // below belongs to that car.
        rig.start_garage();
        rig.store().SetInt("Cash", c.cash);
        rig.open_hood();
        EXPECT_EQ(rig.text("part_price"), std::to_string(c.price) + "$") << "car " << c.car;
        rig.menu().BuyPart();
        EXPECT_EQ(rig.store().GetInt("Cash"), c.bought ? 0 : c.cash) << "car " << c.car << " cash " << c.cash;
        // A refused purchase keeps the selection open, while a successful one returns to the body
        // screen.
        EXPECT_EQ(rig.menu().SelectMode, !c.bought);
        EXPECT_EQ(rig.store().GetInt(rig.car_name() + "hood0"), c.bought ? 1 : 0);
    }
}

TEST(BodyKit, SteppingStopsAtBothEndsOfTheList) {
    LooksRig rig;
    rig.open_hood();
    rig.menu().PrevPart();
    EXPECT_EQ(rig.menu().p, 0);
    const int last = static_cast<int>(rig.stand()->hoods.size()) - 1;
    // Takes three steps more than needed, so a list that wrapped round would end at 2 instead of
    // last, unless it held just three parts.
    for (int i = 0; i < last + 3; ++i) rig.menu().NextPart();
    EXPECT_EQ(rig.menu().p, last);
    EXPECT_EQ(shown_index(rig.stand()->hoods), last);
}

// A finger held for a few steps at a world point of the stand.
void tap_world(GarageRig& rig, engine::Vec2 world) {
    // Touches are given in screen pixels, so the world point goes through the main camera first.
    const engine::Vec2 px = engine::Camera::main()->world_to_screen(world);
    engine::Input::touch_pressed(77, px);
    // Time has to pass while the finger is down and again after it lifts, so that the game sees
    // both the press and the release before the caller checks the result.
    rig.run(0.06);
    engine::Input::touch_released(77, px);
    rig.run(0.03);
}

// Finds the touch area of a part, a child of the car's "parts" object named after the kind. The
// collider's offset is local to that child, so transform_point carries it into world space;
// without a box the child's own origin is used. A missing child fails the test and gives a zero
// point.
engine::Vec2 hotspot_centre(GarageRig& rig, const std::string& kind) {
    engine::Transform* spot = rig.menu().car->transform().find("parts/" + kind);
    EXPECT_NE(spot, nullptr) << kind;
    if (!spot) return {};
    auto* box = spot->game_object().get_component<engine::BoxCollider2D>();
    const engine::Vec2 offset = box ? box->offset() : engine::Vec2{};
    return spot->transform_point(offset);
}

TEST(BodyKit, ATapOnAPartOpensItsSelectionWithTheNameInCapitals) {
    for (const char* kind : {"wing", "tail light", "front bumper"}) {
        LooksRig rig;
        rig.run(1.0);  // the car settles on the stand
        // The body screen must be open before the tap, since that is where a part is picked.
        rig.menu().BodyTuning();
        rig.run(0.05);
        tap_world(rig, hotspot_centre(rig, kind));
        EXPECT_EQ(rig.menu().TuningPart, kind);
        EXPECT_TRUE(rig.menu().SelectMode);
        std::string upper(kind);
        // The cast to unsigned char is needed because toupper is undefined for negative values
        // other than EOF, and plain char may be signed.
        for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        EXPECT_EQ(rig.menu().SelectedPartName->text, upper);
    }
}

// Every car of the roster, each of its eight part areas: a tap at the area's centre picks that part.
TEST(BodyKit, OnEveryCarATapOnEachPartAreaPicksThePartItNames) {
    const char* kinds[] = {"front bumper", "rear bumper", "sideskirt",  "hood",
                           "trunk",        "wing",        "head light", "tail light"};
    const auto roster = game::load_car_templates(game::data_path("cars.json"));
    ASSERT_TRUE(roster.ok()) << roster.error;
    ASSERT_EQ(roster->size(), 8u);
    for (size_t i = 0; i < roster->size(); ++i) {
        LooksRig rig;
        const std::string name = (*roster)[i].name;
        // The car is marked as owned and selected before the garage starts; the assertion on
        // stand_name then confirms that it is the one on the stand.
        rig.store().SetInt(name, 1);
        rig.store().SetInt("Car", static_cast<int>(i));
        rig.start_garage();
        rig.run(1.0);  // the car settles on the stand
        ASSERT_EQ(rig.stand_name(), name);
        rig.menu().BodyTuning();
        rig.run(0.05);
        for (const char* kind : kinds) {
            tap_world(rig, hotspot_centre(rig, kind));
            EXPECT_EQ(rig.menu().TuningPart, kind) << name;
            // Leaves the selection that the tap opened, so that the next tap is made from the body
            // screen again.
            rig.menu().Back();
            rig.run(0.05);
        }
    }
}

TEST(BodyKit, ATapOnNothingOrOnAnUntaggedColliderDoesNothing) {
    LooksRig rig;
    rig.run(1.0);
    rig.menu().BodyTuning();
    rig.run(0.05);
    engine::GameObject* plain = rig.engine.scenes().active_scene()->create_object("plain box");
    plain->transform().set_position({-6.5f, 0.8f, 0});
    plain->add_component<engine::BoxCollider2D>()->set_size({1, 1});
    // A static body stays where it was placed, so the box is still under the finger when the tap
    // comes.
    plain->add_component<engine::Rigidbody2D>()->set_body_type(engine::RigidbodyType2D::Static);
    tap_world(rig, {-6.5f, 0.8f});  // the untagged box, clear of the screen's buttons
    tap_world(rig, {6.8f, 1.6f});   // empty air
    EXPECT_TRUE(rig.menu().BodyBool);
    EXPECT_FALSE(rig.menu().SelectMode);
    // The rig is new and nothing was picked earlier, so an empty name shows that neither tap
    // selected a part.
    EXPECT_TRUE(rig.menu().TuningPart.empty());
}

}  // namespace
