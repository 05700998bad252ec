// The frame loop: how many fixed steps each frame runs, what a long frame does with its backlog, and
// the order of the hooks across a hierarchy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "support/test_engine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

// An engine whose backlog of game time starts empty: its scene loads on a frame of no time.
struct FreshEngine {
    Engine engine;
    FreshEngine() {
        Log::set_echo(false);
        engine.scenes().register_scene("test", 0, [](Scene&) {});
        engine.scenes().load_scene("test");
        engine.frame(0);
    }
    Scene& scene() { return *engine.scenes().active_scene(); }
};

struct StepCounter : Component {
    int steps = 0;
    void fixed_update() override { ++steps; }
};

// The fixed steps each of `frames` frames of `dt` seconds ran.
std::vector<int> steps_per_frame(FreshEngine& t, StepCounter& counter, float dt, int frames) {
    std::vector<int> out;
    for (int i = 0; i < frames; ++i) {
        const int before = counter.steps;
        t.engine.frame(dt);
        out.push_back(counter.steps - before);
    }
    return out;
}

int sum(const std::vector<int>& v) {
    int s = 0;
    for (int n : v) s += n;
    return s;
}

TEST(FixedStep, EachFrameRunsTheStepsItsGameTimeHoldsExactly) {
    struct Case {
        const char* what;
        float dt;
        float time_scale;
        int frames;
        int steps;                 // in all
        std::vector<int> opening;  // of the first frames
    };
    const Case cases[] = {
        {"60 frames a second", 1.f / 60, 1, 60, 50, {0, 1, 1, 1, 1, 1, 0}},
        {"60 frames a second for a minute", 1.f / 60, 1, 3600, 3000, {}},
        {"30 frames a second", 1.f / 30, 1, 30, 50, {1, 2, 2, 1, 2, 2}},
        {"one step a frame", Time::kFixedDeltaTime, 1, 50, 50, {1, 1, 1, 1}},
        {"20 frames a second", 0.05f, 1, 20, 50, {2, 3, 2, 3}},
        {"five frames a second: ten steps each, the most a frame runs", 0.2f, 1, 5, 50, {10, 10, 10}},
        {"half speed", 1.f / 60, 0.5f, 120, 50, {0, 0, 1, 0, 1, 0, 0, 1}},
        {"paused", 1.f / 60, 0, 60, 0, {0, 0, 0}},
        // 0.8 ms is a little less in single precision: whole steps still come from the sum.
        {"frames of 0.8 ms, 25 a step", 0.0008f, 1, 250, 10, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshEngine t;
        auto* counter = t.scene().create_object("c")->add_component<StepCounter>();
        t.engine.frame(0);  // the counter starts; no time passes
        t.engine.time().time_scale = c.time_scale;
        const std::vector<int> steps = steps_per_frame(t, *counter, c.dt, c.frames);
        EXPECT_EQ(sum(steps), c.steps);
        EXPECT_EQ(std::vector<int>(steps.begin(), steps.begin() + static_cast<long>(c.opening.size())),
                  c.opening);
        EXPECT_NEAR(t.engine.time().fixed_time, c.steps * double{Time::kFixedDeltaTime}, 1e-4);
    }
}

TEST(FixedStep, ALongFrameRunsTenStepsAndDropsTheRestOfItsBacklog) {
    FreshEngine t;
    auto* counter = t.scene().create_object("c")->add_component<StepCounter>();
    t.engine.frame(0);
    // A frame of 1 s holds 50 steps: it runs 10 (0.2 s of physics) and the other 0.8 s are dropped, not
    // carried into the frames after it, so one stall never makes the frames after it stall too.
    EXPECT_EQ(steps_per_frame(t, *counter, 1.f, 1), std::vector<int>{10});
    EXPECT_NEAR(t.engine.time().time, 1.0, 1e-6) << "game time itself runs on";
    EXPECT_NEAR(t.engine.time().fixed_time, 0.2, 1e-6);
    EXPECT_EQ(steps_per_frame(t, *counter, 1.f / 60, 6), (std::vector<int>{0, 1, 1, 1, 1, 1}))
        << "the next frames start from an empty backlog";
    // What is left below a step after ten steps goes too: 0.21 s runs ten, and 0.01 s is not kept.
    steps_per_frame(t, *counter, Time::kFixedDeltaTime, 1);  // the backlog empty again, whatever was left
    EXPECT_EQ(steps_per_frame(t, *counter, 0.21f, 1), std::vector<int>{10});
    EXPECT_EQ(steps_per_frame(t, *counter, 0.015f, 1), std::vector<int>{0});
    EXPECT_EQ(steps_per_frame(t, *counter, 0.005f, 1), std::vector<int>{1});
}

// Notes each hook it hears, once, by its own name.
struct Journal : Component {
    std::vector<std::string>* journal = nullptr;
    std::string label;
    bool fixed_noted = false, update_noted = false, late_noted = false;
    void note(const char* what) { journal->push_back(label + "." + what); }
    void awake() override { note("awake"); }
    void on_enable() override { note("enable"); }
    void start() override { note("start"); }
    void fixed_update() override {
        if (!fixed_noted) note("fixed"), fixed_noted = true;
    }
    void update() override {
        if (!update_noted) note("update"), update_noted = true;
    }
    void late_update() override {
        if (!late_noted) note("late"), late_noted = true;
    }
    void on_disable() override { note("disable"); }
    void on_destroy() override { note("destroy"); }
};

TEST(FrameOrder, EveryHookRunsParentsBeforeChildrenAndAnObjectsComponentsInTheirOrder) {
    // car (components A, B) with children body (C, with child decal: D) and wheel (E); a later root
    // sign (F); an object kept across loads, global (G), comes after the scene's objects.
    std::vector<std::string> journal;  // outlives the engine, which reports on_destroy at shutdown
    TestEngine t;
    const auto add = [&](GameObject& obj, const char* label) {
        auto* j = obj.add_component<Journal>();
        j->journal = &journal;
        j->label = label;
    };
    ObjectTemplate car{"car", [&](GameObject& root) {
                           add(root, "A");
                           add(root, "B");
                           GameObject* body = root.create_child("body");
                           add(*body, "C");
                           add(*body->create_child("decal"), "D");
                           add(*root.create_child("wheel"), "E");
                       }};
    GameObject* root = t.engine.instantiate(car);
    t.engine.instantiate({"sign", [&](GameObject& sign) { add(sign, "F"); }});
    t.engine.scenes().keep_across_loads(
        t.engine.instantiate({"global", [&](GameObject& g) { add(g, "G"); }}));
    EXPECT_EQ(journal, (std::vector<std::string>{"A.awake", "A.enable", "B.awake", "B.enable", "C.awake",
                                                 "C.enable", "D.awake", "D.enable", "E.awake", "E.enable",
                                                 "F.awake", "F.enable", "G.awake", "G.enable"}));

    journal.clear();
    t.engine.frame(Time::kFixedDeltaTime);  // one fixed step, then the frame's passes
    const std::vector<std::string> order = {"A", "B", "C", "D", "E", "F", "G"};
    std::vector<std::string> want;
    for (const char* hook : {"start", "fixed", "update", "late"})
        for (const std::string& label : order) want.push_back(label + "." + hook);
    EXPECT_EQ(journal, want);

    journal.clear();
    root->set_active(false);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"A.disable", "B.disable", "C.disable", "D.disable", "E.disable"}));
    journal.clear();
    root->set_active(true);
    destroy(root);
    t.engine.frame(Time::kFixedDeltaTime);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"A.enable", "B.enable", "C.enable", "D.enable", "E.enable",
                                        "A.disable", "B.disable", "C.disable", "D.disable", "E.disable",
                                        "A.destroy", "B.destroy", "C.destroy", "D.destroy", "E.destroy"}));
}

}  // namespace

namespace {

// The simulated device clock runs with the game's frames; an engine stepped beside the game (a headless
// run of one car) leaves it alone, whatever it simulates.
TEST(FrameLoop, OnlyTheGamesFramesMoveTheSimulatedDeviceClock) {
    Clock::use_simulated(true);
    Clock::set(0);
    {
        FreshEngine game;
        Engine side{Engine::Beside{}};
        {
            const Engine::Use use(side);
            side.scenes().register_scene("side", 0, [](Scene&) {});
            side.scenes().load_scene("side");
            for (int i = 0; i < 600; ++i) side.frame(0.02f);
        }
        EXPECT_EQ(Clock::now(), 0) << "12 s beside the game moved nothing";
        for (int i = 0; i < 180; ++i) game.engine.frame(1.f / 60.f);
        EXPECT_EQ(Clock::now(), 3);
    }
    Clock::reset();
}

}  // namespace
