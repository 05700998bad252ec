#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/test_engine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

// Records every call it receives into a shared journal, named by its object.
struct Probe : Component {
    // May stay null: the probe then records nothing, which suits tests that only need its counters
    // or its type.
    std::vector<std::string>* journal = nullptr;
    int fixed = 0, updates = 0;
    void note(const std::string& what) {
        if (journal) journal->push_back(game_object().name() + "." + what);
    }
    void awake() override { note("awake"); }
    void on_enable() override { note("enable"); }
    void start() override { note("start"); }
    void fixed_update() override {
        // Only the first call is noted, so the journal stays short however many frames run; the
        // counter goes on rising. The update hook does the same.
        if (fixed++ == 0) note("fixed");
    }
    void update() override {
        if (updates++ == 0) note("update");
    }
    void on_disable() override { note("disable"); }
    void on_destroy() override { note("destroy"); }
};

TEST(Lifecycle, AwakeRunsInsideInstantiateAndStartBeforeTheFirstStep) {
    std::vector<std::string> journal;  // outlives the engine, which reports on_destroy at shutdown
    TestEngine t;
    ObjectTemplate tmpl{"car", [&](GameObject& root) {
                            // The journal is attached while the tree is being built, which comes
                            // before awake, so the awake call is recorded too.
                            root.add_component<Probe>()->journal = &journal;
                            root.create_child("wheel")->add_component<Probe>()->journal = &journal;
                            journal.push_back("built");
                        }};
    GameObject* car = t.engine.instantiate(tmpl, {1, 2, 0});
    // The whole tree is built before any awake, and awake has run when instantiate returns.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"built", "car.awake", "car.enable", "wheel.awake", "wheel.enable"}));
    EXPECT_EQ(car->transform().position(), (Vec3{1, 2, 0}));
    journal.clear();
    t.frames(3);  // 0.05 s: at least one fixed step
    // Stops the test here if too little was recorded, because the checks below index into the
    // journal.
    ASSERT_GE(journal.size(), 4u);
    EXPECT_EQ(journal[0], "car.start");
    EXPECT_EQ(journal[1], "wheel.start");
    EXPECT_EQ(journal[2], "car.fixed");
}

TEST(Lifecycle, InactiveObjectsGetNoCallsUntilActivated) {
    std::vector<std::string> journal;  // outlives the engine, which reports on_destroy at shutdown
    TestEngine t;
    GameObject* obj = t.scene().create_object("panel");
    // Deactivated before the component is added, so that adding it does not run awake.
    obj->set_active(false);
    auto* probe = obj->add_component<Probe>();
    probe->journal = &journal;
    t.frames(10);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(probe->fixed + probe->updates, 0);

    obj->set_active(true);
    // This also shows that awake did not run early: the journal was still null inside
    // add_component, so an awake there would have gone unrecorded and be absent from this list.
    EXPECT_EQ(journal, (std::vector<std::string>{"panel.awake", "panel.enable"}));
    t.frames(2);
    obj->set_active(false);
    // Read after the deactivation, so any later update would make the count differ.
    const int updates = probe->updates;
    t.frames(5);
    EXPECT_EQ(probe->updates, updates);
    EXPECT_EQ(journal.back(), "panel.disable");
    // A child of an inactive parent is inactive in the hierarchy even when active itself.
    GameObject* child = obj->create_child("child");
    // The object's own flag and the effective state are separate: the first is untouched by the
    // parent, the second needs the whole chain of parents to be active.
    EXPECT_TRUE(child->active_self());
    EXPECT_FALSE(child->active_in_hierarchy());
}

TEST(Lifecycle, FixedStepRunsEveryPointZeroTwoSecondsOfGameTime) {
    TestEngine t;
    auto* probe = t.scene().create_object("p")->add_component<Probe>();
    t.engine.run_for(1.0);
    // 61 frames of 1/60 s from the engine's start hold 1.017 s: 50 whole steps.
    EXPECT_EQ(probe->fixed, 50);
    EXPECT_EQ(probe->updates, 60);
    t.engine.time().time_scale = 0;
    const int fixed = probe->fixed;
    t.engine.run_for(1.0);
    EXPECT_EQ(probe->fixed, fixed);  // paused game time runs no fixed step
}

TEST(Destroy, TakesEffectAtFrameEndAndRefsReadEmpty) {
    std::vector<std::string> journal;  // outlives the engine, which reports on_destroy at shutdown
    TestEngine t;
    GameObject* obj = t.scene().create_object("boom");
    obj->add_component<Probe>()->journal = &journal;
    GameObject* child = obj->create_child("spark");
    // After the frame ends the raw pointers `obj` and `child` must not be used, so the checks go
    // through references, which read as empty once their target is gone.
    Ref<GameObject> ref(obj);
    Ref<GameObject> child_ref(child);
    Ref<Probe> probe_ref(obj->get_component<Probe>());
    destroy(obj);
    EXPECT_TRUE(ref);  // still there until the frame ends
    t.frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(child_ref);
    EXPECT_FALSE(probe_ref);
    EXPECT_EQ(probe_ref.get(), nullptr);
    EXPECT_EQ(journal.back(), "boom.destroy");
}

TEST(Destroy, DelayedDestroyWaitsForGameTime) {
    TestEngine t;
    Ref<GameObject> ref(t.scene().create_object("smoke"));
    destroy(ref.get(), 0.5f);
    // 0.45 s is 27 frames and 0.55 s is 33, so the due time at frame 30 lies clear of both checks
    // and rounding cannot tip either.
    t.engine.run_for(0.45);
    EXPECT_TRUE(ref);
    t.engine.run_for(0.1);
    EXPECT_FALSE(ref);
}

TEST(Scenes, SwitchReplacesTheSceneAtTheNextFrameAndKeepsMarkedObjects) {
    std::vector<std::string> journal;
    TestEngine t("boot");
    // The function given here fills the scene when it is switched to, which is why "stand" can be
    // found only after the load.
    t.engine.scenes().register_scene("garage", 1, [](Scene& s) { s.create_object("stand"); });
    GameObject* global = t.scene().create_object("Global_Manager");
    global->add_component<Probe>()->journal = &journal;
    t.engine.scenes().keep_across_loads(global);
    Ref<GameObject> doomed(t.scene().create_object("loading"));
    Ref<GameObject> kept(global);

    ASSERT_TRUE(t.engine.scenes().load_scene(1));
    EXPECT_EQ(t.engine.scenes().active_scene()->name(), "boot");  // not before the next frame
    t.frames(1);
    EXPECT_EQ(t.engine.scenes().active_scene()->name(), "garage");
    EXPECT_EQ(t.engine.scenes().active_scene()->build_index(), 1);
    EXPECT_FALSE(doomed);
    EXPECT_TRUE(kept);
    EXPECT_NE(find_object("stand"), nullptr);
    // The kept object was made in the old scene, yet a lookup by type must still reach it after
    // the switch.
    EXPECT_EQ(find_object_of_type<Probe>(), kept->get_component<Probe>());
    // An unknown scene name is reported by the return value.
    EXPECT_FALSE(t.engine.scenes().load_scene("nowhere"));
}

TEST(Scenes, AsyncLoadSwitchesWhenReadyAndHoldsWhileActivationIsBlocked) {
    TestEngine t("garage");
    t.engine.scenes().register_scene("1_NightCity", 2, [](Scene& s) { s.create_object("race1"); });
    auto load = t.engine.scenes().load_scene_async("1_NightCity");
    // Set before any frame runs, so the load has no chance to switch scenes first.
    load->allow_scene_activation = false;
    t.frames(10);
    EXPECT_EQ(t.engine.scenes().active_scene()->name(), "garage");
    // A load that is held back stops at 0.9; the rest comes with the switch itself.
    EXPECT_FLOAT_EQ(load->progress, 0.9f);
    load->allow_scene_activation = true;
    t.frames(2);
    EXPECT_TRUE(load->is_done);
    EXPECT_EQ(t.engine.scenes().active_scene()->name(), "1_NightCity");
}

TEST(Find, ByTypeTagNameAndPath) {
    TestEngine t;
    GameObject* car = t.scene().create_object("Car A");
    car->set_tag("Player");
    GameObject* mask = car->create_child("mask");
    GameObject* decals = mask->create_child("decals");
    decals->add_component<Probe>();
    GameObject* hidden = t.scene().create_object("hidden");
    hidden->add_component<Probe>();
    hidden->set_active(false);

    EXPECT_EQ(find_with_tag("Player"), car);
    EXPECT_EQ(find_with_tag("bot"), nullptr);
    EXPECT_EQ(car->transform().find("mask/decals"), &decals->transform());
    EXPECT_EQ(car->transform().find("mask/nothing"), nullptr);
    // A path may begin at any object of the tree: "mask" is a child of the car, not a root. Its
    // parent names must still match, so "other/decals" below finds nothing.
    EXPECT_EQ(find_object("mask/decals"), decals);
    EXPECT_EQ(find_object("Car A/mask"), mask);
    EXPECT_EQ(find_object("other/decals"), nullptr);
    EXPECT_EQ(find_object("hidden"), nullptr);
    // The second argument lets the search include inactive objects.
    EXPECT_EQ(find_object("hidden", true), hidden);
    EXPECT_EQ(find_object_of_type<Probe>(), decals->get_component<Probe>());
    // Counts both probes, the one on the inactive object included, whereas the single lookup above
    // returns the active one.
    EXPECT_EQ(find_objects_of_type_all<Probe>().size(), 2u);
}

TEST(Transform, WorldPositionComposesThroughParents) {
    TestEngine t;
    GameObject* car = t.scene().create_object("car");
    car->transform().set_local_position({10, 0, 1});
    car->transform().set_local_rotation(90);
    car->transform().set_local_scale({2, 2, 1});
    GameObject* wheel = car->create_child("wheel");
    wheel->transform().set_local_position({1, 0, 0.5f});
    // The wheel's offset (1, 0, 0.5) is scaled to (2, 0, 0.5), turned by 90 degrees to (0, 2, 0.5)
    // and moved by (10, 0, 1), which gives (10, 2, 1.5).
    const Vec3 p = wheel->transform().position();
    EXPECT_NEAR(p.x, 10, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
    EXPECT_NEAR(p.z, 1.5, 1e-5);
    // Detaching keeps the world position.
    wheel->transform().set_parent(nullptr);
    // The local position had y = 0, so y would read 0 here if the detached wheel kept its old
    // local values.
    EXPECT_NEAR(wheel->transform().position().y, 2, 1e-5);
    EXPECT_EQ(wheel->parent(), nullptr);
    EXPECT_EQ(find_object("wheel"), wheel);
}

}  // namespace

namespace {

TEST(Destroy, EveryObjectAndComponentDestroyedInOneFrameIsGoneAfterIt) {
    // The queue is walked while entries leave it: none may be skipped, whatever the order and mix.
    std::vector<std::string> journal;  // outlives the engine, which reports on_destroy at shutdown
    TestEngine t;
    std::vector<Ref<GameObject>> doomed;
    for (int i = 0; i < 7; ++i) {
        GameObject* obj = t.scene().create_object("o" + std::to_string(i));
        obj->add_component<Probe>()->journal = &journal;
        doomed.emplace_back(obj);
    }
    GameObject* parent = t.scene().create_object("parent");
    GameObject* child = parent->create_child("child");
    child->add_component<Probe>()->journal = &journal;
    GameObject* holder = t.scene().create_object("holder");
    Ref<Probe> first(holder->add_component<Probe>()), second(holder->add_component<Probe>());
    first->journal = second->journal = &journal;
    Ref<GameObject> later(t.scene().create_object("later"));
    Ref<GameObject> parent_ref(parent), child_ref(child), holder_ref(holder);
    t.frames(1);
    journal.clear();

    destroy(child);  // a child, then its parent, in the same frame
    destroy(parent);
    for (auto& r : doomed) destroy(r.get());
    destroy(doomed[3].get());  // twice
    destroy(first.get());
    destroy(second.get());
    destroy(later.get(), 1.f);
    t.frames(1);

    for (auto& r : doomed) EXPECT_FALSE(r) << "an object of the queue survived the frame";
    EXPECT_FALSE(parent_ref);
    EXPECT_FALSE(child_ref);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_TRUE(holder_ref) << "destroying its components leaves the object";
    EXPECT_TRUE(later) << "a delayed destroy waits";
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "o3.destroy"), 1) << "on_destroy once";
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "child.destroy"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "holder.destroy"), 2);
}

// An awake() that deactivates its own object.
struct HidesItself : Probe {
    void awake() override {
        Probe::awake();
        game_object().set_active(false);
    }
};

TEST(Lifecycle, AnObjectWhoseAwakeDeactivatesItGetsNoOnEnableUntilShown) {
    std::vector<std::string> journal;  // outlives the engine, which reports on_destroy at shutdown
    TestEngine t;
    ObjectTemplate tmpl{"popup", [&](GameObject& root) {
                            root.add_component<HidesItself>()->journal = &journal;
                            root.add_component<Probe>()->journal = &journal;
                            root.create_child("label")->add_component<Probe>()->journal = &journal;
                        }};
    GameObject* popup = t.engine.instantiate(tmpl);
    EXPECT_EQ(journal, (std::vector<std::string>{"popup.awake"}))
        << "no on_enable, and the rest of the tree waits for the object to be shown";
    t.frames(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"popup.awake"})) << "no start or update while hidden";

    journal.clear();
    popup->set_active(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"popup.enable", "popup.awake", "popup.enable", "label.awake",
                                                 "label.enable"}));
}

TEST(Scenes, ASwitchDisablesThenDestroysEveryComponentOfTheOldSceneButNotTheKeptOnes) {
    std::vector<std::string> journal;  // outlives the engine, which reports on_destroy at shutdown
    TestEngine t("garage");
    t.engine.scenes().register_scene("race", 1, [](Scene&) {});
    GameObject* stand = t.scene().create_object("stand");
    stand->add_component<Probe>()->journal = &journal;
    stand->create_child("car")->add_component<Probe>()->journal = &journal;
    GameObject* shelf = t.scene().create_object("shelf");
    shelf->set_active(false);  // never awoken: it hears nothing
    shelf->add_component<Probe>()->journal = &journal;
    GameObject* global = t.scene().create_object("global");
    global->add_component<Probe>()->journal = &journal;
    t.engine.scenes().keep_across_loads(global);
    t.frames(1);
    journal.clear();

    t.engine.scenes().load_scene("race");
    t.frames(1);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"stand.disable", "car.disable", "stand.destroy", "car.destroy"}));
}

}  // namespace
