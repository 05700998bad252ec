// The garage's looks screens: the body kit (prices, previews, buying and fitting, picking a part on the
// car by touch), the paint mix with its live preview and saving, and the rims.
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

namespace {

using testing_support::GarageRig;

bool shows(engine::GameObject* obj) {
    return obj && obj->active_self();
}

int shown_index(const std::vector<engine::Ref<engine::GameObject>>& list) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] && list[i]->active_self()) return static_cast<int>(i);
    return -1;
}

struct BodyRig : GarageRig {
    BodyRig() {
        engine::Input::attach(engine);  // fingers age with the frames, as in the game
        start_garage();
    }
    std::string car_name() { return stand_name(); }
    void open_hood() {
        menu().BodyTuning();
        menu().SetTuningPart("hood");
        run(0.05);
    }
};

TEST(BodyKit, ANewCarShowsThePriceForAlternativeZeroAndBuyingItChargesThePrice) {
    BodyRig rig;
    rig.open_hood();
    EXPECT_TRUE(rig.menu().SelectMode);
    EXPECT_TRUE(shows(rig.menu().part_price.get()));
    EXPECT_EQ(rig.text("part_price"), "100$");
    rig.menu().BuyPart();
    EXPECT_EQ(rig.store().GetInt("Cash"), 900);
    EXPECT_EQ(rig.store().GetInt(rig.car_name() + "hood0"), 1);
    EXPECT_TRUE(rig.menu().BodyBool);  // back on the body screen
    EXPECT_FALSE(rig.menu().SelectMode);
}

TEST(BodyKit, APreviewGoneBackFromRefitsTheStoredPartAndChargesNothing) {
    BodyRig rig;
    rig.store().SetInt(rig.car_name() + "hood", 1);
    rig.stand()->ResetTuning();
    rig.open_hood();
    for (int i = 0; i < 3; ++i) rig.menu().NextPart();
    ASSERT_EQ(rig.menu().p, 3);
    EXPECT_EQ(shown_index(rig.stand()->hoods), 3);
    rig.menu().Back();
    EXPECT_EQ(shown_index(rig.stand()->hoods), 1);
    EXPECT_EQ(rig.store().GetInt("Cash"), 1000);
    EXPECT_EQ(rig.store().GetInt(rig.car_name() + "hood"), 1);
    EXPECT_FALSE(rig.store().HasKey(rig.car_name() + "hood3"));
    EXPECT_TRUE(rig.menu().BodyBool);
    EXPECT_TRUE(shows(&rig.menu().car->transform().find("parts")->game_object()));
}

TEST(BodyKit, FittingABoughtAlternativeIsFreeAndHidesThePrice) {
    BodyRig rig;
    rig.store().SetInt(rig.car_name() + "hood2", 1);
    rig.open_hood();
    rig.menu().NextPart();
    EXPECT_TRUE(shows(rig.menu().part_price.get()));  // alternative 1 not owned
    rig.menu().NextPart();
    EXPECT_FALSE(shows(rig.menu().part_price.get()));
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
    const std::vector<Case> cases = {
        {0, 100, 100, true}, {0, 99, 100, false}, {4, 300, 300, true}, {4, 299, 300, false}};
    for (const Case& c : cases) {
        BodyRig rig;
        rig.store().SetInt("Car", c.car);
        rig.start_garage();
        rig.store().SetInt("Cash", c.cash);
        rig.open_hood();
        EXPECT_EQ(rig.text("part_price"), std::to_string(c.price) + "$") << "car " << c.car;
        rig.menu().BuyPart();
        EXPECT_EQ(rig.store().GetInt("Cash"), c.bought ? 0 : c.cash) << "car " << c.car << " cash " << c.cash;
        EXPECT_EQ(rig.menu().SelectMode, !c.bought);
        EXPECT_EQ(rig.store().GetInt(rig.car_name() + "hood0"), c.bought ? 1 : 0);
    }
}

TEST(BodyKit, SteppingStopsAtBothEndsOfTheList) {
    BodyRig rig;
    rig.open_hood();
    rig.menu().PrevPart();
    EXPECT_EQ(rig.menu().p, 0);
    const int last = static_cast<int>(rig.stand()->hoods.size()) - 1;
    for (int i = 0; i < last + 3; ++i) rig.menu().NextPart();
    EXPECT_EQ(rig.menu().p, last);
    EXPECT_EQ(shown_index(rig.stand()->hoods), last);
}

// A finger held for a few steps at a world point of the stand.
void tap_world(GarageRig& rig, engine::Vec2 world) {
    const engine::Vec2 px = engine::Camera::main()->world_to_screen(world);
    engine::Input::touch_pressed(77, px);
    rig.run(0.06);
    engine::Input::touch_released(77, px);
    rig.run(0.03);
}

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
        BodyRig rig;
        rig.run(1.0);  // the car settles on the stand
        rig.menu().BodyTuning();
        rig.run(0.05);
        tap_world(rig, hotspot_centre(rig, kind));
        EXPECT_EQ(rig.menu().TuningPart, kind);
        EXPECT_TRUE(rig.menu().SelectMode);
        std::string upper(kind);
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
        BodyRig rig;
        const std::string name = (*roster)[i].name;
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
            rig.menu().Back();
            rig.run(0.05);
        }
    }
}

TEST(BodyKit, ATapOnNothingOrOnAnUntaggedColliderDoesNothing) {
    BodyRig rig;
    rig.run(1.0);
    rig.menu().BodyTuning();
    rig.run(0.05);
    engine::GameObject* plain = rig.engine.scenes().active_scene()->create_object("plain box");
    plain->transform().set_position({-6.5f, 0.8f, 0});
    plain->add_component<engine::BoxCollider2D>()->set_size({1, 1});
    plain->add_component<engine::Rigidbody2D>()->set_body_type(engine::RigidbodyType2D::Static);
    tap_world(rig, {-6.5f, 0.8f});  // the untagged box, clear of the screen's buttons
    tap_world(rig, {6.8f, 1.6f});   // empty air
    EXPECT_TRUE(rig.menu().BodyBool);
    EXPECT_FALSE(rig.menu().SelectMode);
    EXPECT_TRUE(rig.menu().TuningPart.empty());
}

// ---- paint ----

engine::Color body_color(GarageRig& rig) {
    return rig.stand()->body_sprite->color;
}
engine::Color neon_color(GarageRig& rig) {
    return rig.stand()->Shadow->get_component<engine::SpriteRenderer>()->color;
}

void expect_rgb(engine::Color c, float r, float g, float b, const std::string& what) {
    EXPECT_NEAR(c.r, r, 1e-4f) << what;
    EXPECT_NEAR(c.g, g, 1e-4f) << what;
    EXPECT_NEAR(c.b, b, 1e-4f) << what;
}

TEST(Paint, TheMixTurnsHueSaturationAndValueIntoTheBodyColour) {
    struct Case {
        float h, s, v;
        float r, g, b;
    };
    const std::vector<Case> cases = {
        {0, 1, 1, 1, 0, 0},
        {120, 1, 1, 0, 1, 0},
        {240, 1, 1, 0, 0, 1},
        {360, 1, 1, 1, 0, 0},
        {30, 0.5f, 0.8f, 0.8f, 0.6f, 0.4f},
        {200, 0, 0.7f, 0.7f, 0.7f, 0.7f},
        {75, 1, 0, 0, 0, 0},
    };
    BodyRig rig;
    rig.menu().GoBodyPaint();
    for (const Case& c : cases) {
        rig.menu().SetHUE(c.h);
        rig.menu().SetS(c.s);
        rig.menu().SetV(c.v);
        expect_rgb(body_color(rig), c.r, c.g, c.b, "hue " + std::to_string(c.h));
        EXPECT_FLOAT_EQ(body_color(rig).a, 1.f);
    }
}

// The paint screen shows the mix it makes: the saturation track runs from the grey at the value to the
// full colour, the value track from black to the colour at the saturation (the fade's tint over the base
// at the ends), the hue track is the hue circle, and the part being painted wears the accent.
TEST(Paint, TheTracksShowTheirRampsAtTheMixAndThePaintedPartIsMarked) {
    BodyRig rig;
    rig.menu().GoBodyPaint();
    rig.run(0.6);
    auto image = [&](const std::string& name) { return rig.object(name)->get_component<engine::Image>(); };
    EXPECT_EQ(image("HueTrack")->sprite, "ui/hue_track.svg");
    rig.menu().SetHUE(30);
    rig.menu().SetS(0.5f);
    rig.menu().SetV(0.8f);
    rig.run(0.05);
    expect_rgb(image("SatTrack")->color, 0.8f, 0.4f, 0, "saturation 1 at the right end");
    expect_rgb(image("SatTrack/Fade")->color, 0.8f, 0.8f, 0.8f, "grey at the value at the left end");
    expect_rgb(image("ValueTrack")->color, 1, 0.75f, 0.5f, "value 1 at the right end");
    expect_rgb(image("ValueTrack/Fade")->color, 0, 0, 0, "black at the left end");
    expect_rgb(body_color(rig), 0.8f, 0.6f, 0.4f, "the car shows the mix between them");

    const engine::Color accent = game::palette::kAccent, panel = game::palette::kPanel;
    EXPECT_EQ(image("SetPaintPart Body")->color, accent);
    EXPECT_EQ(image("SetPaintPart Neon")->color, panel);
    rig.menu().SetPaintPart("Neon");
    rig.run(0.05);
    EXPECT_EQ(image("SetPaintPart Body")->color, panel);
    EXPECT_EQ(image("SetPaintPart Neon")->color, accent);
}

TEST(Paint, PreviewingOnePartLeavesTheOtherInItsStoredColour) {
    BodyRig rig;
    const std::string car = rig.car_name();
    rig.store().SetFloat(car + "NeonColorG", 0.5f);
    rig.menu().GoBodyPaint();
    rig.menu().SetHUE(240);
    rig.menu().SetS(1);
    rig.menu().SetV(1);
    expect_rgb(body_color(rig), 0, 0, 1, "body preview");
    expect_rgb(neon_color(rig), 0, 0.5f, 0, "stored neon");
    rig.menu().SetPaintPart("Neon");
    rig.menu().SetHUE(0);
    expect_rgb(neon_color(rig), 1, 0, 0, "neon preview");
    expect_rgb(body_color(rig), 1, 1, 1, "stored body");
}

TEST(Paint, SavingCostsAHundredAndBackRestoresWhatWasStored) {
    for (int cash : {99, 100}) {
        BodyRig rig;
        const std::string car = rig.car_name();
        rig.store().SetInt("Cash", cash);
        rig.menu().GoBodyPaint();
        rig.menu().SetHUE(120);
        rig.menu().SetS(1);
        rig.menu().SetV(1);
        rig.menu().SaveColor();
        if (cash == 99) {
            EXPECT_EQ(rig.store().GetInt("Cash"), 99);
            EXPECT_FLOAT_EQ(rig.store().GetFloat(car + "BodyColorR"), 1.f);
            EXPECT_TRUE(rig.menu().PaintMode);
            rig.menu().Back();
            expect_rgb(body_color(rig), 1, 1, 1, "back restores the stored white");
        } else {
            EXPECT_EQ(rig.store().GetInt("Cash"), 0);
            EXPECT_FLOAT_EQ(rig.store().GetFloat(car + "BodyColorR"), 0.f);
            EXPECT_FLOAT_EQ(rig.store().GetFloat(car + "BodyColorG"), 1.f);
            EXPECT_FALSE(rig.menu().PaintMode);
            expect_rgb(body_color(rig), 0, 1, 0, "saved green stays");
        }
    }
}

// ---- rims ----

int shown_rim(game::car& c) {
    engine::Transform& wheel = c.F->transform();
    for (int i = 0; i < wheel.child_count() - 1; ++i)
        if (wheel.child(i)->game_object().active_self()) return i;
    return -1;
}

TEST(Rims, ThePriceFollowsTheCarAndStyleZeroIsNotOwnedAtFirst) {
    for (auto [car, price] : std::vector<std::pair<int, int>>{{0, 600}, {3, 900}}) {
        BodyRig rig;
        rig.store().SetInt("Car", car);
        rig.start_garage();
        rig.menu().GoRims();
        rig.run(0.05);
        EXPECT_EQ(rig.text("rims_price"), std::to_string(price) + "$");
        EXPECT_TRUE(shows(rig.menu().rims_price.get()));
        EXPECT_EQ(rig.menu().p, 0);
    }
}

TEST(Rims, APreviewGoneBackFromRefitsTheStoredStyle) {
    BodyRig rig;
    rig.store().SetInt(rig.car_name() + "Rims", 1);
    rig.store().SetInt(rig.car_name() + "Rims1", 1);
    rig.stand()->LoadRims(1);
    rig.menu().GoRims();
    EXPECT_FALSE(shows(rig.menu().rims_price.get()));
    rig.menu().NextRims();
    EXPECT_EQ(shown_rim(*rig.stand()), 2);
    EXPECT_TRUE(shows(rig.menu().rims_price.get()));
    rig.menu().Back();
    EXPECT_EQ(shown_rim(*rig.stand()), 1);
    EXPECT_EQ(rig.store().GetInt("Cash"), 1000);
    EXPECT_TRUE(rig.menu().MenuBool);
}

TEST(Rims, BuyingChargesOnceAndAnOwnedStyleFitsFree) {
    BodyRig rig;
    const std::string car = rig.car_name();
    rig.store().SetInt("Cash", 700);
    rig.menu().GoRims();
    rig.menu().NextRims();
    rig.menu().BuyRims();
    EXPECT_EQ(rig.store().GetInt("Cash"), 100);
    EXPECT_EQ(rig.store().GetInt(car + "Rims"), 1);
    EXPECT_EQ(rig.store().GetInt(car + "Rims1"), 1);
    rig.store().SetInt(car + "Rims0", 1);
    rig.menu().GoRims();
    rig.menu().PrevRims();
    rig.menu().BuyRims();
    EXPECT_EQ(rig.store().GetInt("Cash"), 100);
    EXPECT_EQ(rig.store().GetInt(car + "Rims"), 0);
    EXPECT_EQ(shown_rim(*rig.stand()), 0);
    EXPECT_TRUE(rig.menu().MenuBool);
}

TEST(Rims, TheArrowsStopAtTheLastStyleBeforeTheDragTyre) {
    BodyRig rig;
    rig.menu().GoRims();
    const int styles = rig.stand()->F->transform().child_count() - 1;
    for (int i = 0; i < styles + 2; ++i) rig.menu().NextRims();
    EXPECT_EQ(rig.menu().p, styles - 1);
    for (int i = 0; i < styles + 2; ++i) rig.menu().PrevRims();
    EXPECT_EQ(rig.menu().p, 0);
}

}  // namespace
