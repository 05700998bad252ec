// The decal editor: the preview placed on opening, the drag editing on a device (the decal under the
// pointer at any screen and frame rate, move bounds, the scale snap), buying, removing, keeping an edited
// placement, and bad picks and stored placements.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "game/garage/garage_test_support.h"

namespace {

using testing_support::GarageRig;

struct DecalRig : GarageRig {
    explicit DecalRig(engine::PlatformCode platform = engine::PlatformCode::DesktopDevHost) {
        engine::Input::attach(engine);
        start_garage();
        run(1.0);  // the car settles on the stand
        engine::Application::set_platform(platform);
    }
    std::string key(int i, const char* suffix = "") {
        return stand_name() + "Decal" + std::to_string(i) + suffix;
    }
    engine::Transform* layer() { return menu().car->transform().find("mask/decals"); }
    engine::Transform* decal(int i) { return layer()->find(std::to_string(i)); }

    /// A finger dragged in `steps` frames by `delta` pixels each (y down), from a point on the car.
    void drag(engine::Vec2 delta, int steps) {
        // Converted once, before the moves, so the path is in screen pixels from here on. Because
        // y runs down there, a positive y delta lowers the decal.
        engine::Vec2 at = engine::Camera::main()->world_to_screen({0, 0.3f});
        engine::Input::touch_pressed(55, at);
        run(0.05);
        for (int i = 0; i < steps; ++i) {
            // Positions are absolute and accumulate, so the whole drag is steps times delta: {200,
            // 0} in 6 steps ends 1200 pixels to the right.
            at = at + delta;
            engine::Input::touch_moved(55, at);
            run(0.021);  // one fixed step reads the move
        }
        engine::Input::touch_released(55, at);
        // Lets the release be read before a following drag presses again with the same finger id.
        run(0.05);
    }
};

TEST(Decals, OpeningPutsDecalZeroAtTheCarAndOverwritesItsPlacement) {
    DecalRig rig;
    // The seeded values differ from what opening should write, so a placement left untouched in
    // the store would fail the checks below.
    rig.store().SetFloat(rig.key(0, "PosX"), 3.5f);
    rig.store().SetFloat(rig.key(0, "Scale"), 0.2f);
    rig.store().SetFloat(rig.key(0, "Rotate"), 40);
    rig.menu().GoDecals();
    engine::Transform* d = rig.decal(0);
    ASSERT_NE(d, nullptr);
    const engine::Vec3 car = rig.menu().car->transform().position();
    EXPECT_NEAR(d->position().x, car.x, 1e-4f);
    EXPECT_NEAR(d->position().y, car.y, 1e-4f);
    EXPECT_FLOAT_EQ(rig.store().GetFloat(rig.key(0, "PosX")), d->local_position().x);
    EXPECT_FLOAT_EQ(rig.store().GetFloat(rig.key(0, "PosY")), d->local_position().y);
    EXPECT_FLOAT_EQ(rig.store().GetFloat(rig.key(0, "Scale")), 1.f);
    // The stored angle is compared in the range 0 to 360, while the transform may report a
    // negative one: -30 becomes (-30 + 360) mod 360 = 330.
    EXPECT_NEAR(rig.store().GetFloat(rig.key(0, "Rotate")), std::fmod(d->local_rotation() + 360.f, 360.f),
                0.01f);
    EXPECT_TRUE(rig.menu().DecalsMode);
    // No bought flag was stored for this decal, so the screen offers buying with its price and
    // hides removal.
    EXPECT_TRUE(rig.object("buy")->active_self());
    EXPECT_FALSE(rig.object("remove")->active_self());
    EXPECT_TRUE(rig.menu().decal_price->active_self());
}

TEST(Decals, TheRowHasOneEntryPerDecalWithItsAspect) {
    DecalRig rig;
    rig.menu().GoDecals();
    // Leaving and opening again is the point here: a row appended to the old one would hold twice
    // as many entries as the car has decals.
    rig.menu().Back();
    rig.menu().GoDecals();  // built once per visit
    game::car* c = rig.stand();
    ASSERT_EQ(rig.menu().decal_list->transform().child_count(), static_cast<int>(c->decals.size()));
    engine::Transform* picture = rig.menu().decal_list->transform().child(1)->child(1);
    // Width over height, so a decal twice as wide as it is high gets a picture with an x scale of
    // 2.
    const float aspect = c->decal_sizes[1].x / c->decal_sizes[1].y;
    EXPECT_NEAR(picture->game_object().get_component<engine::RectTransform>()->scale().x, aspect, 1e-4f);
    rig.menu().DecalListPos(0.5f);
    // The slider's fraction shifts the row left by 184 units per decal: with 10 decals, 0.5 gives
    // 10 * -184 * 0.5 = -920.
    EXPECT_FLOAT_EQ(rig.menu().decal_list->anchored_position.x,
                    static_cast<float>(c->decals.size()) * -184 * 0.5f);
}

TEST(Decals, MovingStopsAtTheEditingBounds) {
    DecalRig rig(engine::PlatformCode::Android);
    rig.menu().GoDecals();
    rig.drag({200, 0}, 6);  // 18 units to the right (720 screen pixels high are 1080 of the camera's)
    EXPECT_NEAR(rig.decal(0)->position().x, 5, 1e-4f);
    rig.drag({0, 100}, 5);  // 5 units down
    EXPECT_NEAR(rig.decal(0)->position().y, -1.4f, 1e-4f);
    EXPECT_FLOAT_EQ(rig.store().GetFloat(rig.key(0, "PosX")), rig.decal(0)->local_position().x);
    EXPECT_FLOAT_EQ(rig.store().GetFloat(rig.key(0, "PosY")), rig.decal(0)->local_position().y);
}

// The desktop's mouse acts as a finger: the decal moves as far as the pointer, in reference pixels, and
// a drag up turns it by as many degrees, at a phone's and a desktop's screens and at any frame rate
// (a frame may run no fixed step or two).
TEST(Decals, OnTheLinuxDesktopTheMouseMovesAndTurnsTheDecalOneToOneWithThePointer) {
    struct Case {
        int width, height;
        float frame_seconds;
    };
    const engine::Vec2 drag{250, -60};  // reference pixels, y down: right and up
    const int frames = 12;
    for (const Case& c :
         {Case{1920, 1080, 1 / 60.f}, Case{2340, 1080, 1 / 60.f}, Case{1280, 720, 1 / 60.f},
          Case{1920, 1080, 1 / 30.f}, Case{1280, 720, 1 / 144.f}, Case{2340, 1080, 1 / 20.f}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " at " +
                     std::to_string(1 / c.frame_seconds) + " fps");
        DecalRig rig(engine::PlatformCode::LinuxPlayer);
        engine::Screen::set_resolution(c.width, c.height, false);
        rig.frame();
        const engine::Vec2 start = engine::Camera::main()->world_to_screen({0, 0.3f});
        const float unit = engine::Canvas::scale();  // screen pixels per reference pixel
        auto mouse_drag = [&] {
            engine::Input::mouse_button_event(engine::MouseButton::Left, true, start);
            rig.engine.frame(c.frame_seconds);
            for (int i = 1; i <= frames; ++i) {
                engine::Input::mouse_moved(start + drag * (unit * static_cast<float>(i) / frames));
                rig.engine.frame(c.frame_seconds);
            }
            engine::Input::mouse_button_event(engine::MouseButton::Left, false, start + drag * unit);
            for (int i = 0; i < 4; ++i) rig.engine.frame(c.frame_seconds);
        };
        rig.menu().GoDecals();
        const engine::Vec3 before = rig.decal(0)->position();
        mouse_drag();
        const engine::Vec3 after = rig.decal(0)->position();
        EXPECT_NEAR((after.x - before.x) * 100, drag.x, 0.05f);
        EXPECT_NEAR((after.y - before.y) * 100, -drag.y, 0.05f);
        EXPECT_FLOAT_EQ(rig.store().GetFloat(rig.key(0, "PosX")), rig.decal(0)->local_position().x);

        rig.menu().SetDecalMode(2);
        const float turn = rig.decal(0)->local_rotation();
        mouse_drag();
        EXPECT_NEAR(rig.decal(0)->local_rotation() - turn, -drag.y, 0.05f);
        engine::Screen::reset();
    }
}

TEST(Decals, AScalePastTheTopIsStoredAsReachedAndShownSnappedNextStep) {
    DecalRig rig(engine::PlatformCode::Android);
    rig.menu().GoDecals();
    rig.menu().SetDecalMode(1);
    rig.decal(0)->set_local_scale({1.5f, 1.5f, 1});
    engine::Vec2 at = engine::Camera::main()->world_to_screen({0, 0.3f});
    engine::Input::touch_pressed(55, at);
    for (int i = 0; i < 3; ++i) rig.frame();
    ASSERT_NEAR(rig.store().GetFloat(rig.key(0, "Scale")), 1.5f, 1e-5f);
    // 6.5 of the camera's pixels (1080 to its height): (6.5 + 0) / 50 = 0.13.
    const float camera_pixel = static_cast<float>(engine::Screen::height()) / 1080;
    engine::Input::touch_moved(55, at + engine::Vec2{6.5f * camera_pixel, 0});
    // One frame at a time (a frame is shorter than a fixed step, so it holds at most one).
    for (int i = 0; i < 5 && std::fabs(rig.store().GetFloat(rig.key(0, "Scale")) - 1.5f) < 1e-5f; ++i)
        rig.frame();
    EXPECT_NEAR(rig.store().GetFloat(rig.key(0, "Scale")), 1.63f, 1e-4f);
    EXPECT_NEAR(rig.decal(0)->local_scale().x, 1.63f, 1e-4f);
    for (int i = 0; i < 5 && rig.decal(0)->local_scale().x > 1.62f; ++i) rig.frame();
    EXPECT_NEAR(rig.decal(0)->local_scale().x, 1.6f, 1e-5f);
    EXPECT_NEAR(rig.store().GetFloat(rig.key(0, "Scale")), 1.63f, 1e-4f);  // the touch path stores no snap
    engine::Input::touch_released(55, at);
}

TEST(Decals, BuyingCostsOneHundredFifty) {
    // Exactly the price, and one short of it.
    for (int cash : {150, 149}) {
        DecalRig rig;
        rig.store().SetInt("Cash", cash);
        rig.menu().GoDecals();
        rig.menu().BuyDecal();
        EXPECT_EQ(rig.store().GetInt("Cash"), cash == 150 ? 0 : 149);
        EXPECT_EQ(rig.store().GetInt(rig.key(0)), cash == 150 ? 1 : 0);
        // A purchase closes the editor; a refused one leaves it open with the cash untouched.
        EXPECT_EQ(rig.menu().DecalsMode, cash != 150);
        EXPECT_NE(rig.decal(0), nullptr);  // bought, it stays on the car; unbought, the preview stays
    }
}

// The car as a race builds it: a fresh copy from the roster, in another scene.
int race_decal_count(DecalRig& rig) {
    rig.engine.scenes().load_scene("1_NightCity");
    rig.run(0.1);
    engine::GameObject* copy = engine::instantiate(game::CarList::Instance()->carList[0]);
    // Named before a frame runs on the copy, since the stored decal keys begin with the car's
    // name.
    copy->set_name(game::CarList::Instance()->carList[0].name);
    rig.run(0.1);
    return copy->transform().find("mask/decals")->child_count();
}

TEST(Decals, RemovingTakesTheDecalOffForTheNextRace) {
    DecalRig rig;
    rig.store().SetInt(rig.key(0), 1);
    // The rig has already started the garage once without the flag, so a second start is needed
    // for the car to load the decal.
    rig.start_garage();
    ASSERT_NE(rig.decal(0), nullptr);  // the car loaded it
    rig.menu().GoDecals();
    EXPECT_TRUE(rig.object("remove")->active_self());
    rig.menu().RemoveDecal();
    rig.run(0.05);
    EXPECT_EQ(rig.decal(0), nullptr);
    EXPECT_EQ(rig.store().GetInt("Cash"), 1000);
    EXPECT_EQ(race_decal_count(rig), 0);
}

TEST(Decals, EditingABoughtDecalKeepsTheNewPlacement) {
    DecalRig rig(engine::PlatformCode::Android);
    rig.store().SetInt(rig.key(0), 1);
    rig.start_garage();
    rig.run(1.0);
    rig.menu().GoDecals();
    rig.drag({50, 0}, 2);  // a unit and a half to the right
    const float moved_x = rig.decal(0)->local_position().x;
    rig.menu().Back();
    rig.run(0.05);
    EXPECT_FLOAT_EQ(rig.store().GetFloat(rig.key(0, "PosX")), moved_x);
    rig.start_garage();
    ASSERT_NE(rig.decal(0), nullptr);
    EXPECT_NEAR(rig.decal(0)->local_position().x, moved_x, 1e-4f);
    EXPECT_EQ(race_decal_count(rig), 1);
}

TEST(Decals, AnUnboughtDecalStartsAfreshWhenPickedAgain) {
    DecalRig rig(engine::PlatformCode::Android);
    rig.menu().GoDecals();
    rig.drag({50, 0}, 2);
    rig.menu().Back();
    rig.run(0.05);
    EXPECT_EQ(rig.decal(0), nullptr);
    rig.menu().GoDecals();
    EXPECT_NEAR(rig.decal(0)->position().x, rig.menu().car->transform().position().x, 1e-4f);
}

TEST(Decals, APickBeyondTheCarsListChangesNothing) {
    DecalRig rig;
    rig.menu().GoDecals();
    const int count = static_cast<int>(rig.stand()->decals.size());
    // The first index past the end, one further out, and one before the start.
    for (int bad : {count, count + 5, -1}) {
        rig.menu().SetDecalIndex(bad);
        EXPECT_EQ(rig.menu().p, 0) << bad;
        EXPECT_NE(rig.decal(0), nullptr) << bad;  // the current preview stays
        EXPECT_EQ(rig.layer()->find(std::to_string(bad)), nullptr) << bad;
    }
    // From 0, count - 1 calls reach the last decal; the four left over must neither run past the
    // end nor wrap round to the first.
    for (int i = 0; i < count + 3; ++i) rig.menu().NextDecal();
    EXPECT_EQ(rig.menu().p, count - 1);
    EXPECT_EQ(rig.layer()->child_count(), 1);  // one preview at a time
}

TEST(Decals, BrokenStoredPlacementsAreShownInsideTheEditingBounds) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float x, y, scale, turn;
    };
    // Mixes not-a-number, both infinities, huge finite values and a zero scale, so that each field
    // meets more than one kind of damage.
    for (const Case& c :
         {Case{nan, inf, inf, nan}, Case{1e30f, -1e30f, -1e30f, 1e30f}, Case{-inf, nan, 0, -inf}}) {
        DecalRig rig;
        // Marked as bought so that the stored placement is loaded; opening an unbought decal would
        // overwrite it with a fresh one.
        rig.store().SetInt(rig.key(0), 1);
        rig.store().SetFloat(rig.key(0, "PosX"), c.x);
        rig.store().SetFloat(rig.key(0, "PosY"), c.y);
        rig.store().SetFloat(rig.key(0, "Scale"), c.scale);
        rig.store().SetFloat(rig.key(0, "Rotate"), c.turn);
        rig.start_garage();
        rig.run(1.0);
        rig.menu().GoDecals();
        engine::Transform* d = rig.decal(0);
        ASSERT_NE(d, nullptr);
        const engine::Vec3 w = d->position();
        // Written as a comparison inside EXPECT_TRUE because any comparison with NaN is false, so
        // a NaN position fails here too.
        EXPECT_TRUE(std::fabs(w.x) <= 5 + 1e-4f) << w.x;  // world and local round-trip
        EXPECT_TRUE(std::fabs(w.y) <= 1.4f + 1e-4f) << w.y;
        // The size alone is checked, so a mirrored decal with a negative scale passes. A stored 0
        // must come out as at least 0.1, or the decal would be invisible.
        const float s = std::fabs(d->local_scale().x);
        EXPECT_TRUE(s >= 0.1f && s <= 1.6f) << s;
        EXPECT_TRUE(std::isfinite(d->local_rotation()));
    }
}

}  // namespace
