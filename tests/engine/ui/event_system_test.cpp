#include <gtest/gtest.h>

#include <functional>

#include "engine/core/game_object.h"
#include "ui_test_support.h"

using namespace engine;
using ui_test::UiWorld;

namespace {

// One row of the table: build fills an empty world, and the ray is then cast at one point.
// expected_takes defaults to false, so a row that hits nothing can leave it out.
struct HitCase {
    const char* what;
    std::function<void(UiWorld&)> build;
    Vec2 at;
    const char* expected_object;  // "" for nothing
    bool expected_takes = false;  // the hit belongs to an interactable control
};

TEST(UiHitTest, TopmostTargetTakesThePointer) {
    const std::vector<HitCase> cases = {
        {"a later sibling draws on top",
         [](UiWorld& w) {
             w.button(nullptr, "Under", 100, 100);
             w.button(nullptr, "Over", 150, 100);
         },
         {200, 150},
         "Over",
         true},
        {"a child sits over its parent",
         [](UiWorld& w) {
             GameObject* parent = &w.panel(nullptr, "Panel", 0, 0, 800, 600)->game_object();
             w.button(parent, "Inner", 100, 100);
         },
         {150, 150},
         "Inner",
         true},
        {"a shown panel covers the button behind it",
         [](UiWorld& w) {
             w.button(nullptr, "GasButton", 100, 100);
             // The dialog is no control, yet it takes the hit and reports no interactable control.
             // The search must stop there and not go on to the button behind.
             w.panel(nullptr, "Dialog", 0, 0, 1920, 1080);
         },
         {150, 150},
         "Dialog",
         false},
        {"a panel that is no raycast target lets the pointer through",
         [](UiWorld& w) {
             w.button(nullptr, "GasButton", 100, 100);
             w.panel(nullptr, "Dim", 0, 0, 1920, 1080)->raycast_target = false;
         },
         {150, 150},
         "GasButton",
         true},
        {"a hidden button is never hit",
         [](UiWorld& w) { w.button(nullptr, "GasButton", 100, 100)->game_object().set_active(false); },
         {150, 150},
         ""},
        {"a hidden panel covers nothing",
         [](UiWorld& w) {
             w.button(nullptr, "GasButton", 100, 100);
             w.panel(nullptr, "Dialog", 0, 0, 1920, 1080)->game_object().set_active(false);
         },
         {150, 150},
         "GasButton",
         true},
        {"a group that does not block raycasts passes the pointer on",
         [](UiWorld& w) {
             w.button(nullptr, "GasButton", 100, 100);
             Image* badge = w.panel(nullptr, "Badge", 0, 0, 1920, 1080);
             badge->game_object().add_component<CanvasGroup>()->blocks_raycasts = false;
         },
         {150, 150},
         "GasButton",
         true},
        {"a non-interactable group still catches the pointer for its children",
         [](UiWorld& w) {
             GameObject* group = w.rect(nullptr, "Locked", 0, 0, 800, 600);
             // Switching off interactable changes the second answer alone: the button is still the
             // object hit, but it may not act. Compare blocks_raycasts in the case above, which
             // removes the widget from the search.
             group->add_component<CanvasGroup>()->interactable = false;
             w.button(group, "Inside", 100, 100);
         },
         {150, 150},
         "Inside",
         false},
        {"a Text label lets the pointer reach its button",
         [](UiWorld& w) {
             Button* b = w.button(nullptr, "ShiftButton", 100, 100);
             // The label lies over the button as its child and would win by draw order, so the hit
             // reaches ShiftButton only because Text does not catch the pointer.
             w.rect(&b->game_object(), "Label", 0, 0, 200, 100)->add_component<Text>()->text = "SHIFT";
         },
         {150, 150},
         "ShiftButton",
         true},
        {"a higher sort order canvas is on top, though made first",
         [](UiWorld& w) {
             w.button(nullptr, "Low", 100, 100);
             GameObject* top = w.t.scene().create_object("TopCanvas");
             // Both buttons start at the same place, so the canvases' sort orders, 5 against 1,
             // settle the hit.
             top->add_component<Canvas>()->set_sort_order(5);
             w.button(top, "High", 100, 100);
             w.canvas->set_sort_order(1);
         },
         {150, 150},
         "High",
         true},
        {"a mask clips what lies outside it",
         [](UiWorld& w) {
             w.button(nullptr, "Behind", 0, 0, 1000, 1000);
             GameObject* row = w.rect(nullptr, "Row", 100, 100, 300, 100);
             row->add_component<RectMask>();
             // The row spans x 100..400 and the tile, placed 250 into it, spans 350..550. The
             // point at x 500 is on the tile but past the row's edge, so it must fall through to
             // Behind.
             w.button(row, "Tile", 250, 0, 200, 100);  // sticks out to the right of the row
         },
         {500, 150},
         "Behind",
         true},
        {"a widget scaled to nothing catches nothing",
         [](UiWorld& w) {
             w.button(nullptr, "GasButton", 100, 100);
             Image* label = w.panel(nullptr, "RaceBonusText", 0, 0, 1920, 1080);
             // The rect still measures 1920 × 1080 before scaling, so the hit test has to take the
             // transform into account or this invisible label would swallow the pointer.
             label->game_object().transform().set_local_scale({0, 0, 0});
         },
         {150, 150},
         "GasButton",
         true},
        {"a turned rect is hit where it is drawn",
         [](UiWorld& w) {
             GameObject* needle = w.rect(nullptr, "Needle", 500, 500, 400, 20);
             needle->get_component<RectTransform>()->pivot = {0, 0.5f};
             // With the pivot at its left end, the 400-long bar swings up from about y 500. Lying
             // flat and 20 high, it could not reach (505, 300), so a test against the unrotated
             // rect misses.
             needle->get_component<RectTransform>()->set_rotation(90);  // counter-clockwise: points up
             needle->add_component<Image>();
         },
         {505, 300},
         "Needle",
         false},
    };
    for (const HitCase& c : cases) {
        // A new world per case keeps widgets of earlier rows out of the raycast, which goes
        // through the one shared EventSystem.
        UiWorld w;
        c.build(w);
        const RaycastHit hit = EventSystem::instance().raycast(c.at);
        // The hit is tested before its object is used, since a row may expect nothing to be found.
        EXPECT_EQ(hit ? hit.object->name() : "", c.expected_object) << c.what;
        EXPECT_EQ(hit.control_interactable, c.expected_takes) << c.what;
    }
}

// With a minimum touch size of 120, a press just beside a small control still reaches it; a press on
// another control, on a panel drawn over it, or far away does not.
TEST(UiHitTest, APressBesideASmallControlReachesItWithinTheMinimumTouchSize) {
    const auto two_with_a_gap = [](UiWorld& w) {
        w.button(nullptr, "Upper", 100, 100, 200, 100);  // grown: 90 to 210
        w.button(nullptr, "Lower", 100, 215, 200, 100);  // grown: 205 to 325
    };
    const std::vector<HitCase> cases = {
        {"inside a 100-tall button",
         [](UiWorld& w) { w.button(nullptr, "Stage", 100, 100, 200, 100); },
         {150, 150},
         "Stage",
         true},
        {"8 below a 100-tall button: within the 120 it is grown to",
         [](UiWorld& w) { w.button(nullptr, "Stage", 100, 100, 200, 100); },
         {150, 208},
         "Stage",
         true},
        {"12 below it: outside the 120",
         [](UiWorld& w) { w.button(nullptr, "Stage", 100, 100, 200, 100); },
         {150, 212},
         ""},
        {"beside a 56-wide handle, 30 off its side",
         [](UiWorld& w) { w.button(nullptr, "Handle", 100, 100, 56, 56); },
         {186, 128},
         "Handle",
         true},
        {"a control as large as the minimum grows no further",
         [](UiWorld& w) { w.button(nullptr, "Race", 100, 100, 300, 150); },
         {150, 255},
         ""},
        {"in a gap both reach across, the nearer one", two_with_a_gap, {150, 209}, "Lower", true},
        {"the same gap, nearer the upper one", two_with_a_gap, {150, 206}, "Upper", true},
        {"on the panel the buttons sit on",
         [](UiWorld& w) {
             GameObject* card = &w.panel(nullptr, "Card", 0, 0, 800, 600)->game_object();
             w.button(card, "Buy", 100, 100, 200, 100);
         },
         {150, 205},
         "Buy",
         true},
        {"a panel drawn over the button keeps the press",
         [](UiWorld& w) {
             w.button(nullptr, "Buy", 100, 100, 200, 100);
             w.panel(nullptr, "Popup", 0, 205, 1920, 875);
         },
         {150, 208},
         "Popup",
         false},
        {"a press on a disabled control stays with it, not with its neighbour",
         [](UiWorld& w) {
             w.button(nullptr, "Open", 100, 100, 200, 100);
             w.button(nullptr, "Locked", 100, 205, 200, 100)->interactable = false;
         },
         {150, 207},
         "Locked",
         false},
        {"a disabled control takes nothing beside it",
         [](UiWorld& w) { w.button(nullptr, "Locked", 100, 100, 200, 100)->interactable = false; },
         {150, 205},
         ""},
    };
    for (const HitCase& c : cases) {
        UiWorld w;
        EventSystem::instance().set_min_touch_size(120);
        c.build(w);
        const RaycastHit hit = EventSystem::instance().raycast(c.at);
        EXPECT_EQ(hit ? hit.object->name() : "", c.expected_object) << c.what;
        EXPECT_EQ(hit.control_interactable, c.expected_takes) << c.what;
    }
}

TEST(UiHitTest, ATapBesideASmallButtonClicksIt) {
    UiWorld w;
    EventSystem::instance().set_min_touch_size(120);
    Button* stage = w.button(nullptr, "Stage", 100, 100, 200, 100);
    int clicks = 0;
    stage->on_click.add_listener([&] { ++clicks; });
    w.tap({150, 207});  // 7 below its edge
    EXPECT_EQ(clicks, 1);
    w.tap({150, 230});  // too far
    EXPECT_EQ(clicks, 1);
}

TEST(UiHitTest, ButtonClicksOnlyWhenPressAndReleaseFallOnIt) {
    UiWorld w;
    Button* a = w.button(nullptr, "A", 100, 100);
    Button* b = w.button(nullptr, "B", 400, 100);
    Button* off = w.button(nullptr, "Off", 700, 100);
    off->interactable = false;
    int a_clicks = 0, b_clicks = 0, off_clicks = 0, a_press = 0, a_release = 0;
    a->on_click.add_listener([&] { ++a_clicks; });
    a->on_press.add_listener([&] { ++a_press; });
    a->on_release.add_listener([&] { ++a_release; });
    b->on_click.add_listener([&] { ++b_clicks; });
    off->on_click.add_listener([&] { ++off_clicks; });

    w.tap({150, 150});
    EXPECT_EQ(a_clicks, 1);
    w.press_release({150, 150}, {450, 150});  // slid off A onto B
    EXPECT_EQ(a_clicks, 1);
    EXPECT_EQ(b_clicks, 0);
    // One press came from the tap and one from the slide. The slide counts as a press and a
    // release of A but as a click of neither button, because a click needs both ends on the same
    // control.
    EXPECT_EQ(a_press, 2);
    EXPECT_EQ(a_release, 2);                   // a held control hears its release wherever it happens
    w.press_release({1500, 900}, {150, 150});  // pressed on nothing, released on A
    EXPECT_EQ(a_clicks, 1);
    w.tap({750, 150});  // not interactable
    EXPECT_EQ(off_clicks, 0);
    // The flag takes effect on the next tap without rebuilding the button or adding its listener
    // again.
    off->interactable = true;
    w.tap({750, 150});
    EXPECT_EQ(off_clicks, 1);
}

TEST(UiHitTest, HeldButtonStaysHeldWhileAnotherFingerTaps) {
    UiWorld w;
    Button* gas = w.button(nullptr, "GasButton", 1500, 800);
    Button* shift = w.button(nullptr, "ShiftButton", 100, 800);
    bool gas_on = false;
    int shifts = 0;
    gas->on_press.add_listener([&] { gas_on = true; });
    gas->on_release.add_listener([&] { gas_on = false; });
    shift->on_click.add_listener([&] { ++shifts; });

    // The returned id names this finger. It is kept so that the release below ends this press and
    // not the one made by the tap in between.
    const int held = w.pointer.press({1550, 850});
    w.frame();
    EXPECT_TRUE(gas_on);
    EXPECT_TRUE(gas->is_pressed());
    // The tap brings its own press and release elsewhere. Pointers have to be tracked separately,
    // or that release would let go of the gas as well.
    w.tap({150, 850});
    EXPECT_EQ(shifts, 1);
    EXPECT_TRUE(gas_on);
    w.pointer.release(held, {1550, 850});
    w.frame();
    EXPECT_FALSE(gas_on);
    EXPECT_FALSE(gas->is_pressed());
}

TEST(UiHitTest, AControlSwitchedOffWhileHeldDoesNotClickOnRelease) {
    struct Case {
        const char* what;
        void (*switch_off)(Button& held, GameObject& panel);
        bool clicks;
        bool hears_release;  // on_release still reaches it (a held gas pedal lets go)
    };
    const Case cases[] = {
        {"left on", [](Button&, GameObject&) {}, true, true},
        {"made not interactable", [](Button& b, GameObject&) { b.interactable = false; }, false, true},
        {"its group made not interactable",
         [](Button&, GameObject& panel) { panel.add_component<CanvasGroup>()->interactable = false; }, false,
         true},
        {"the component disabled", [](Button& b, GameObject&) { b.set_enabled(false); }, false, false},
        {"its object hidden", [](Button& b, GameObject&) { b.game_object().set_active(false); }, false,
         false},
        {"its parent hidden", [](Button&, GameObject& panel) { panel.set_active(false); }, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UiWorld w;
        GameObject* panel = &w.panel(nullptr, "Panel", 0, 0, 800, 600)->game_object();
        Button* b = w.button(panel, "Buy", 100, 100);
        int clicks = 0, releases = 0;
        b->on_click.add_listener([&] { ++clicks; });
        b->on_release.add_listener([&] { ++releases; });
        const int finger = w.pointer.press({150, 150});
        w.frame();
        ASSERT_TRUE(b->is_pressed());
        c.switch_off(*b, *panel);
        w.frame();
        w.pointer.release(finger, {150, 150});
        w.frame();
        EXPECT_EQ(clicks, c.clicks ? 1 : 0);
        EXPECT_EQ(releases, c.hears_release ? 1 : 0);
        EXPECT_FALSE(b->is_pressed()) << "the release counts, clicked or not";
    }
}

TEST(UiHitTest, MouseClicksDriveButtonsAsTouchesDo) {
    UiWorld w;
    Button* b = w.button(nullptr, "Play", 100, 100);
    int clicks = 0;
    b->on_click.add_listener([&] { ++clicks; });
    Input::mouse_button_event(MouseButton::Left, true, {150, 150});
    // A frame runs between the two events so that the press is handled on its own before the
    // release arrives.
    w.frame();
    Input::mouse_button_event(MouseButton::Left, false, {150, 150});
    w.frame();
    EXPECT_EQ(clicks, 1);
}

TEST(UiHitTest, AControlDestroyedWhileHeldLetsGoWithoutAClick) {
    UiWorld w;
    Button* b = w.button(nullptr, "Buy", 100, 100);
    Button* other = w.button(nullptr, "Other", 400, 100);
    int clicks = 0, other_clicks = 0;
    b->on_click.add_listener([&] { ++clicks; });
    other->on_click.add_listener([&] { ++other_clicks; });
    const int finger = w.pointer.press({150, 150});
    w.frame();
    destroy(&b->game_object());
    w.frame();
    w.pointer.release(finger, {150, 150});
    w.frame();
    EXPECT_EQ(clicks, 0);
    w.tap({450, 150});
    EXPECT_EQ(other_clicks, 1) << "the event system goes on as before";
}

}  // namespace
