// What the engine keeps between frames: active-in-hierarchy per object, the per-hook lists of its
// passes, and the answers of lookups by type, each brought up to date by the changes that affect it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "support/test_engine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

struct Counter : Component {
    std::vector<std::string>* journal = nullptr;
    void fixed_update() override {
        if (journal) journal->push_back(game_object().name() + ".fixed");
    }
    void update() override {
        if (journal) journal->push_back(game_object().name() + ".update");
    }
};
struct OnlyLate : Component {
    int late = 0;
    void late_update() override { ++late; }
};
struct LateAndInherited : OnlyLate {
    int updates = 0;
    void update() override { ++updates; }
};
struct Marker : Component {};

TEST(Bookkeeping, EachPassKnowsWhichHooksATypeOverridesInheritedOnesIncluded) {
    EXPECT_EQ(Component::hooks_overridden_by<Marker>(), 0);
    EXPECT_EQ(Component::hooks_overridden_by<OnlyLate>(), Component::kLateUpdateHook);
    EXPECT_EQ(Component::hooks_overridden_by<LateAndInherited>(),
              Component::kLateUpdateHook | Component::kUpdateHook);
    EXPECT_EQ(Component::hooks_overridden_by<Counter>(),
              Component::kFixedUpdateHook | Component::kUpdateHook);

    // The passes still reach every overriding component, in tree order, and only the active ones.
    std::vector<std::string> journal;
    TestEngine t;
    GameObject* a = t.scene().create_object("a");
    a->add_component<Marker>();
    a->add_component<Counter>()->journal = &journal;
    GameObject* b = a->create_child("b");
    b->add_component<Counter>()->journal = &journal;
    auto* late = b->add_component<LateAndInherited>();
    t.frames(1);  // starts them
    journal.clear();
    t.engine.frame(Time::kFixedDeltaTime);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.fixed", "b.fixed", "a.update", "b.update"}));
    EXPECT_EQ(late->late, 2);
    EXPECT_EQ(late->updates, 2);
    b->set_active(false);
    journal.clear();
    t.engine.frame(Time::kFixedDeltaTime);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.fixed", "a.update"}));
    EXPECT_EQ(late->late, 2);
}

// A hook that changes the structure mid-pass: the components it switches off, later in the same pass,
// get no call in that pass, whichever way they were switched off.
TEST(Bookkeeping, AComponentSwitchedOffByAnEarlierHookOfThePassGetsNoCall) {
    struct Switcher : Component {
        std::function<void()> act;
        void update() override {
            if (act) act();
        }
    };
    struct Case {
        const char* what;
        void (*off)(GameObject& target);
    };
    const Case cases[] = {
        {"nothing switched off", [](GameObject&) {}},
        {"its object deactivated", [](GameObject& o) { o.set_active(false); }},
        {"its parent deactivated",
         [](GameObject& o) { o.transform().parent()->game_object().set_active(false); }},
        {"the component disabled", [](GameObject& o) { o.get_component<Counter>()->set_enabled(false); }},
        {"its object destroyed", [](GameObject& o) { destroy(&o); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> journal;
        TestEngine t;
        auto* first = t.scene().create_object("first")->add_component<Switcher>();
        GameObject* holder = t.scene().create_object("holder");
        GameObject* later = holder->create_child("later");
        later->add_component<Counter>()->journal = &journal;
        t.frames(1);  // starts them
        journal.clear();
        first->act = [&] { c.off(*later); };
        t.engine.frame(1.f / 60.f);
        const bool untouched = c.off == cases[0].off;
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "later.update"), untouched ? 1 : 0);
    }
}

TEST(Bookkeeping, ActiveInHierarchyFollowsActivationAndNewParents) {
    TestEngine t;
    GameObject* root = t.scene().create_object("root");
    GameObject* mid = root->create_child("mid");
    GameObject* leaf = mid->create_child("leaf");
    GameObject* other = t.scene().create_object("other");

    root->set_active(false);
    EXPECT_FALSE(mid->active_in_hierarchy());
    EXPECT_FALSE(leaf->active_in_hierarchy());
    EXPECT_FALSE(root->create_child("late")->active_in_hierarchy()) << "born under an inactive parent";

    mid->transform().set_parent(&other->transform());  // moved out from under the inactive root
    EXPECT_TRUE(mid->active_in_hierarchy());
    EXPECT_TRUE(leaf->active_in_hierarchy());

    other->set_active(false);
    EXPECT_FALSE(leaf->active_in_hierarchy());
    leaf->transform().set_parent(nullptr);  // a root of its own
    EXPECT_TRUE(leaf->active_in_hierarchy());
    mid->set_active(false);
    other->set_active(true);
    EXPECT_FALSE(mid->active_in_hierarchy()) << "inactive itself";
    root->set_active(true);
    EXPECT_TRUE(t.scene().roots()[0]->children().back()->active_in_hierarchy());
}

TEST(Bookkeeping, ALookupByTypeIsKeptUntilItsAnswerCouldChange) {
    TestEngine t;
    GameObject* first = t.scene().create_object("first");
    auto* a = first->add_component<Marker>();
    auto* b = t.scene().create_object("second")->add_component<Marker>();
    EXPECT_EQ(find_object_of_type<Marker>(), a);
    EXPECT_EQ(find_object_of_type<Marker>(), a);

    a->set_enabled(false);  // a disabled one is not found
    EXPECT_EQ(find_object_of_type<Marker>(), b);
    a->set_enabled(true);
    EXPECT_EQ(find_object_of_type<Marker>(), a);

    destroy(first);  // dropped when its object is destroyed, at the end of the frame
    t.frames(1);
    EXPECT_EQ(find_object_of_type<Marker>(), b);

    b->game_object().set_active(false);
    EXPECT_EQ(find_object_of_type<Marker>(), nullptr);
    b->game_object().set_active(true);
    EXPECT_EQ(find_object_of_type<Marker>(), b);

    // A scene change drops it too: the new scene's marker is found, never the old one.
    t.engine.scenes().register_scene("next", 1,
                                     [](Scene& s) { s.create_object("fresh")->add_component<Marker>(); });
    t.engine.scenes().load_scene("next");
    t.frames(1);
    Marker* fresh = find_object_of_type<Marker>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->game_object().name(), "fresh");
}

TEST(Bookkeeping, ALookupFromAnEarlierEngineIsNeverReused) {
    {
        TestEngine first;
        first.scene().create_object("old")->add_component<Marker>();
        ASSERT_NE(find_object_of_type<Marker>(), nullptr);
    }
    TestEngine second;
    EXPECT_EQ(find_object_of_type<Marker>(), nullptr);
    auto* now = second.scene().create_object("new")->add_component<Marker>();
    EXPECT_EQ(find_object_of_type<Marker>(), now);
}

}  // namespace
