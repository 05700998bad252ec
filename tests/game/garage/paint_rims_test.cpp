// The paint and rims screens: the paint mix with its live preview and saving, and the rims.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "game/garage/garage_test_support.h"
#include "game/garage/looks_test_support.h"
#include "game/race/medal_times.h"
#include "game/race/race_mode.h"

namespace {

using testing_support::GarageRig;
using testing_support::LooksRig;
using testing_support::shows;

// ---- paint ----

engine::Color body_color(GarageRig& rig) {
    return rig.stand()->body_sprite->color;
}
// Neon has no sprite of its own: its colour is the tint of the car's Shadow sprite.
engine::Color neon_color(GarageRig& rig) {
    return rig.stand()->Shadow->get_component<engine::SpriteRenderer>()->color;
}

// Compares with a small tolerance, since the mix goes through float arithmetic, and leaves alpha
// out; callers that care check it themselves.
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
    // Hue is in degrees, and 360 gives the same red as 0. For hue 30, saturation 0.5 and value 0.8
    // the largest channel is 0.8 and the smallest 0.8 * (1 - 0.5) = 0.4, with green halfway
    // between at 0.6. Saturation 0 gives grey whatever the hue, and value 0 gives black.
    const std::vector<Case> cases = {
        {0, 1, 1, 1, 0, 0},
        {120, 1, 1, 0, 1, 0},
        {240, 1, 1, 0, 0, 1},
        {360, 1, 1, 1, 0, 0},
        {30, 0.5f, 0.8f, 0.8f, 0.6f, 0.4f},
        {200, 0, 0.7f, 0.7f, 0.7f, 0.7f},
        {75, 1, 0, 0, 0, 0},
    };
    LooksRig rig;
    rig.menu().GoBodyPaint();
    for (const Case& c : cases) {
        // The menu keeps the mix from one case to the next, so each case sets all three parts of
        // it.
        rig.menu().SetHUE(c.h);
        rig.menu().SetS(c.s);
        rig.menu().SetV(c.v);
        // No frame runs before this check: the setters repaint the car themselves.
        expect_rgb(body_color(rig), c.r, c.g, c.b, "hue " + std::to_string(c.h));
        EXPECT_FLOAT_EQ(body_color(rig).a, 1.f);
    }
}

// The paint screen shows the mix it makes: the saturation track runs from the grey at the value to the
// full colour, the value track from black to the colour at the saturation (the fade's tint over the base
// at the ends), the hue track is the hue circle, and the part being painted wears the accent.
TEST(Paint, TheTracksShowTheirRampsAtTheMixAndThePaintedPartIsMarked) {
    LooksRig rig;
    rig.menu().GoBodyPaint();
    rig.run(0.6);
    auto image = [&](const std::string& name) { return rig.object(name)->get_component<engine::Image>(); };
    EXPECT_EQ(image("HueTrack")->sprite, "ui/hue_track.svg");
    rig.menu().SetHUE(30);
    rig.menu().SetS(0.5f);
    rig.menu().SetV(0.8f);
    rig.run(0.05);
    // At full saturation the smallest channel drops to 0 and green is half of 0.8, which gives
    // 0.8, 0.4, 0.
    expect_rgb(image("SatTrack")->color, 0.8f, 0.4f, 0, "saturation 1 at the right end");
    expect_rgb(image("SatTrack/Fade")->color, 0.8f, 0.8f, 0.8f, "grey at the value at the left end");
    // At value 1 the smallest channel is 1 - 0.5 = 0.5, and green lies halfway up at 0.75.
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
    LooksRig rig;
    const std::string car = rig.car_name();
    // Only green is stored, and the neon is expected as 0, 0.5, 0, so the channels left out count
    // as 0.
    rig.store().SetFloat(car + "NeonColorG", 0.5f);
    rig.menu().GoBodyPaint();
    rig.menu().SetHUE(240);
    rig.menu().SetS(1);
    rig.menu().SetV(1);
    expect_rgb(body_color(rig), 0, 0, 1, "body preview");
    expect_rgb(neon_color(rig), 0, 0.5f, 0, "stored neon");
    rig.menu().SetPaintPart("Neon");
    // The hue alone is enough for full red, because saturation and value stay at 1 from the body's
    // mix. Changing the part also drops the unsaved blue, and the body shows its stored white
    // again.
    rig.menu().SetHUE(0);
    expect_rgb(neon_color(rig), 1, 0, 0, "neon preview");
    expect_rgb(body_color(rig), 1, 1, 1, "stored body");
}

TEST(Paint, SavingCostsAHundredAndBackRestoresWhatWasStored) {
    // 99 is one short of the price and 100 pays it exactly, leaving 0.
    for (int cash : {99, 100}) {
        LooksRig rig;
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
            // A refused save keeps the screen open with the preview on the car, so it takes Back
            // to restore the stored colour. A paid save closes the screen itself.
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

// Golds on every time-trial strip with a car unlock its gold finish: offered on the paint screen from
// then on, free, for that car only.
TEST(Paint, TheGoldFinishIsOfferedOnlyOnceUnlockedAndPaintsTheBodyForFree) {
    LooksRig rig;
    const std::string car = rig.car_name();
    rig.store().SetInt("Cash", 500);
    rig.menu().GoBodyPaint();
    rig.run(0.1);
    EXPECT_FALSE(shows(rig.object("ApplyGoldFinish"))) << "locked";
    rig.menu().ApplyGoldFinish();
    expect_rgb(body_color(rig), 1, 1, 1, "a locked finish paints nothing");
    EXPECT_TRUE(rig.menu().PaintMode);
    rig.menu().Back();

    for (const char* scene : game::race_mode::kTrialScenes) game::record_medal(car, scene, game::Medal::Gold);
    game::record_medal("Halcyon X", "1_NightCity", game::Medal::Silver);
    rig.menu().GoBodyPaint();
    rig.run(0.1);
    ASSERT_TRUE(shows(rig.object("ApplyGoldFinish")));
    rig.menu().ApplyGoldFinish();
    expect_rgb(body_color(rig), 0xD4 / 255.f, 0xAF / 255.f, 0x37 / 255.f, "the gold finish");
    EXPECT_FLOAT_EQ(rig.store().GetFloat(car + "BodyColorR"), 0xD4 / 255.f);
    EXPECT_FLOAT_EQ(rig.store().GetFloat(car + "BodyColorB"), 0x37 / 255.f);
    EXPECT_EQ(rig.store().GetInt("Cash"), 500) << "free";
    EXPECT_FALSE(rig.menu().PaintMode);
    expect_rgb(body_color(rig), 0xD4 / 255.f, 0xAF / 255.f, 0x37 / 255.f, "kept after leaving the screen");
}

// ---- rims ----

int shown_rim(game::car& c) {
    engine::Transform& wheel = c.F->transform();
    // The last child of the wheel is the drag tyre, not a style, so the search stops before it.
    // The result is -1 when no style is shown.
    for (int i = 0; i < wheel.child_count() - 1; ++i)
        if (wheel.child(i)->game_object().active_self()) return i;
    return -1;
}

TEST(Rims, ThePriceFollowsTheCarAndStyleZeroIsNotOwnedAtFirst) {
    for (auto [car, price] : std::vector<std::pair<int, int>>{{0, 600}, {3, 900}}) {
        LooksRig rig;
        rig.store().SetInt("Car", car);
        // The rig has already started the garage with the first car, so a second start is needed
        // to stand the car stored just above.
        rig.start_garage();
        rig.menu().GoRims();
        rig.run(0.05);
        EXPECT_EQ(rig.text("rims_price"), std::to_string(price) + "$");
        EXPECT_TRUE(shows(rig.menu().rims_price.get()));
        EXPECT_EQ(rig.menu().p, 0);
    }
}

TEST(Rims, APreviewGoneBackFromRefitsTheStoredStyle) {
    LooksRig rig;
    // "Rims" holds the fitted style, and "Rims1" marks style 1 as owned. The car was already
    // standing when these were written, so the style is also fitted by hand below.
    rig.store().SetInt(rig.car_name() + "Rims", 1);
    rig.store().SetInt(rig.car_name() + "Rims1", 1);
    rig.stand()->LoadRims(1);
    rig.menu().GoRims();
    EXPECT_FALSE(shows(rig.menu().rims_price.get()));
    // Style 2 is not owned, so its price appears, but looking at it neither charges nor stores
    // anything.
    rig.menu().NextRims();
    EXPECT_EQ(shown_rim(*rig.stand()), 2);
    EXPECT_TRUE(shows(rig.menu().rims_price.get()));
    rig.menu().Back();
    EXPECT_EQ(shown_rim(*rig.stand()), 1);
    EXPECT_EQ(rig.store().GetInt("Cash"), 1000);
    EXPECT_TRUE(rig.menu().MenuBool);
}

TEST(Rims, BuyingChargesOnceAndAnOwnedStyleFitsFree) {
    LooksRig rig;
    const std::string car = rig.car_name();
    rig.store().SetInt("Cash", 700);
    rig.menu().GoRims();
    rig.menu().NextRims();
    rig.menu().BuyRims();
    // Style 1 costs 600 on this car, so 700 leaves 100, and the purchase records the style as both
    // fitted and owned.
    EXPECT_EQ(rig.store().GetInt("Cash"), 100);
    EXPECT_EQ(rig.store().GetInt(car + "Rims"), 1);
    EXPECT_EQ(rig.store().GetInt(car + "Rims1"), 1);
    // Style 0 is marked as owned by hand. The remaining 100 could not pay 600, so fitting it
    // proves that owned styles are free.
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
    LooksRig rig;
    rig.menu().GoRims();
    const int styles = rig.stand()->F->transform().child_count() - 1;
    // Two presses more than there are styles show that the arrows stop at the ends instead of
    // wrapping round.
    for (int i = 0; i < styles + 2; ++i) rig.menu().NextRims();
    EXPECT_EQ(rig.menu().p, styles - 1);
    for (int i = 0; i < styles + 2; ++i) rig.menu().PrevRims();
    EXPECT_EQ(rig.menu().p, 0);
}

}  // namespace
