#include <gtest/gtest.h>

#include <vector>

#include "support/test_engine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

struct Timer : Component {
    std::vector<uint64_t> resumed_frames;
    bool finished = false;
    Routine wait_then_mark(double seconds) {
        co_await wait_seconds(seconds);
        resumed_frames.push_back(time().frame_count);
        finished = true;
    }
    Routine tick_every_frame(int* ticks) {
        for (;;) {
            ++*ticks;
            co_await next_frame();
        }
    }
    Routine at_end_of_frame(std::vector<std::string>* log) {
        co_await end_of_frame();
        log->push_back("end");
    }
    void update() override {
        if (order) order->push_back("update");
    }
    std::vector<std::string>* order = nullptr;
};

TEST(Routines, WaitResumesAtTheFirstFrameAfterTheTimeHasPassed) {
    // Frames are 1/60 s: a 0.03 s wait started on frame F resumes on F + 2 (0.0333 s later), not F + 1.
    struct Case {
        double wait;
        uint64_t frames_later;
    };
    // A wait of 0 still gives up the current frame and resumes on the next. Waits of 0.5 and 1
    // fall exactly on frames 30 and 60, so rounding in the summed time must not delay them by a
    // frame.
    for (Case c : {Case{0.03, 2}, Case{0.0, 1}, Case{1.0, 60}, Case{0.5, 30}}) {
        TestEngine t;
        auto* timer = t.scene().create_object("t")->add_component<Timer>();
        const uint64_t start = t.engine.time().frame_count;
        timer->start_routine(timer->wait_then_mark(c.wait));
        // Longer than the longest wait of 60 frames, so each routine has finished and a second
        // resume would show.
        t.frames(70);
        ASSERT_EQ(timer->resumed_frames.size(), 1u) << c.wait;
        EXPECT_EQ(timer->resumed_frames[0], start + c.frames_later) << "wait " << c.wait;
        EXPECT_EQ(t.engine.running_routine_count(), 0u);
    }
}

TEST(Routines, TimeScaleZeroHoldsAWait) {
    TestEngine t;
    auto* timer = t.scene().create_object("t")->add_component<Timer>();
    timer->start_routine(timer->wait_then_mark(0.1));
    t.engine.time().time_scale = 0;
    t.frames(60);
    EXPECT_FALSE(timer->finished);
    t.engine.time().time_scale = 1;
    // 0.1 s is six frames; the seventh leaves room for rounding. Had the paused frames counted,
    // the check above would have failed.
    t.frames(7);
    EXPECT_TRUE(timer->finished);
}

TEST(Routines, StopWithTheirObjectWhenDeactivatedOrDestroyed) {
    TestEngine t;
    int ticks_a = 0, ticks_b = 0;
    GameObject* a = t.scene().create_object("a");
    GameObject* b = t.scene().create_object("b");
    auto* ta = a->add_component<Timer>();
    auto* tb = b->add_component<Timer>();
    ta->start_routine(ta->tick_every_frame(&ticks_a));
    tb->start_routine(tb->tick_every_frame(&ticks_b));
    EXPECT_EQ(ticks_a, 1);  // runs at once up to its first wait
    t.frames(5);
    EXPECT_EQ(ticks_a, 6);
    a->set_active(false);
    destroy(b);
    t.frames(5);
    EXPECT_EQ(ticks_a, 6);  // deactivation stops it at once
    EXPECT_EQ(ticks_b, 7);  // destroy takes effect at the end of the next frame
    EXPECT_EQ(t.engine.running_routine_count(), 0u);
    a->set_active(true);  // reactivating does not bring a routine back
    t.frames(2);
    EXPECT_EQ(ticks_a, 6);
}

TEST(Routines, StopRoutineAndSeveralAtOnce) {
    TestEngine t;
    auto* timer = t.scene().create_object("t")->add_component<Timer>();
    int one = 0, two = 0;
    RoutineHandle h1 = timer->start_routine(timer->tick_every_frame(&one));
    timer->start_routine(timer->tick_every_frame(&two));
    t.frames(3);
    timer->stop_routine(h1);
    t.frames(3);
    // One tick at the start and three frames make 4; the other routine runs three frames more and
    // reaches 7.
    EXPECT_EQ(one, 4);
    EXPECT_EQ(two, 7);
    timer->stop_all_routines();
    t.frames(3);
    EXPECT_EQ(two, 7);
}

TEST(Routines, EndOfFrameResumesAfterUpdatesOfTheSameFrame) {
    TestEngine t;
    std::vector<std::string> order;
    auto* timer = t.scene().create_object("t")->add_component<Timer>();
    t.frames(1);
    timer->start_routine(timer->at_end_of_frame(&order));
    timer->order = &order;
    t.frames(1);
    // The routine started outside a frame ends with the next frame, after its update.
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], "update");
    EXPECT_EQ(order[1], "end");
}

TEST(Routines, NotStartedOnAnInactiveObject) {
    TestEngine t;
    GameObject* obj = t.scene().create_object("off");
    auto* timer = obj->add_component<Timer>();
    obj->set_active(false);
    int ticks = 0;
    EXPECT_FALSE(timer->start_routine(timer->tick_every_frame(&ticks)));
    // The body did not run even up to its first wait.
    EXPECT_EQ(ticks, 0);
}

}  // namespace

namespace {

// Starts its routine from a hook of the frame: update(), late_update() or fixed_update().
struct StartsInAHook : Component {
    enum class From { Update, LateUpdate, FixedUpdate } from = From::Update;
    bool armed = false;
    uint64_t started_on = 0;
    std::vector<uint64_t> resumed_on;
    Routine wait_a_frame() {
        co_await next_frame();
        resumed_on.push_back(time().frame_count);
        co_await next_frame();
        resumed_on.push_back(time().frame_count);
    }
    void begin(From hook) {
        if (!armed || from != hook) return;
        armed = false;
        started_on = time().frame_count;
        start_routine(wait_a_frame());
    }
    void update() override { begin(From::Update); }
    void late_update() override { begin(From::LateUpdate); }
    void fixed_update() override { begin(From::FixedUpdate); }
};

TEST(Routines, ARoutineStartedInAHookWaitingANextFrameResumesOnTheNextFrame) {
    // Started during a frame's hooks, a routine waiting next_frame() is not resumed by that frame's
    // routine pass; it resumes on the following frame, and again on the one after.
    struct Case {
        const char* what;
        StartsInAHook::From from;
    };
    for (const Case& c :
         {Case{"update", StartsInAHook::From::Update}, Case{"late_update", StartsInAHook::From::LateUpdate},
          Case{"fixed_update", StartsInAHook::From::FixedUpdate}}) {
        SCOPED_TRACE(c.what);
        TestEngine t;
        auto* s = t.scene().create_object("s")->add_component<StartsInAHook>();
        s->from = c.from;
        t.frames(2);
        s->armed = true;
        // Frames of 0.02 s, so every frame has one fixed step.
        for (int i = 0; i < 5; ++i) t.engine.frame(Time::kFixedDeltaTime);
        ASSERT_NE(s->started_on, 0u);
        EXPECT_EQ(s->resumed_on, (std::vector<uint64_t>{s->started_on + 1, s->started_on + 2}));
    }
}

}  // namespace

namespace {

struct Nester : Component {
    bool at_end = false;  // both wait end_of_frame() instead of next_frame()
    std::vector<uint64_t> inner_resumed_on;
    uint64_t inner_started_on = 0;
    int after_hiding = 0;
    WaitAwaiter wait() { return at_end ? end_of_frame() : next_frame(); }
    Routine inner() {
        co_await wait();
        inner_resumed_on.push_back(time().frame_count);
    }
    Routine outer() {
        co_await wait();
        inner_started_on = time().frame_count;
        start_routine(inner());  // from inside the routine pass
    }
    Routine hide_own_object() {
        co_await next_frame();
        game_object().set_active(false);  // stops this very routine while it runs
        ++after_hiding;
        co_await next_frame();
        ++after_hiding;
    }
};

TEST(Routines, ARoutineStartedByARoutineWaitsForTheNextFrameNotTheSamePass) {
    for (const bool at_end : {false, true}) {
        SCOPED_TRACE(at_end ? "end_of_frame" : "next_frame");
        TestEngine t;
        auto* n = t.scene().create_object("n")->add_component<Nester>();
        n->at_end = at_end;
        n->start_routine(n->outer());
        t.frames(4);
        ASSERT_NE(n->inner_started_on, 0u);
        EXPECT_EQ(n->inner_resumed_on, std::vector<uint64_t>{n->inner_started_on + 1});
        EXPECT_EQ(t.engine.running_routine_count(), 0u);
    }
}

TEST(Routines, ARoutineThatDeactivatesItsOwnObjectRunsToItsNextWaitAndNoFurther) {
    TestEngine t;
    GameObject* obj = t.scene().create_object("n");
    auto* n = obj->add_component<Nester>();
    n->start_routine(n->hide_own_object());
    t.frames(4);
    EXPECT_EQ(n->after_hiding, 1) << "the code up to its wait runs; the wait never ends";
    EXPECT_EQ(t.engine.running_routine_count(), 0u);
    obj->set_active(true);
    t.frames(2);
    EXPECT_EQ(n->after_hiding, 1);
}

}  // namespace
