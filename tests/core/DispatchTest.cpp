// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Messages by name, scheduled calls, timed routines and the event bus.
#include <gtest/gtest.h>

#include "platform/core/EventBus.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Registry.hpp"
#include "support/TestWorld.hpp"

namespace zentik {

// The handlers append to heard, so a test can read which body ran, and in what order, from one
// list. StartLevel is virtual and Only is not, and the two reach a derived class in different
// ways.
class BaseLevel : public Component {
    ZENTIK_COMPONENT(BaseLevel, Component)
public:
    std::vector<std::string> heard;
    virtual void StartLevel() { heard.push_back("base-start"); }
    void Only() { heard.push_back("only"); }
    void Count(int n) { heard.push_back("count " + std::to_string(n)); }
    void Later() { heard.push_back("later@" + std::to_string(world().time())); }
};
ZENTIK_REGISTER(BaseLevel) {
    // A pointer to a virtual member still dispatches on the object's real type, so this one
    // StartLevel entry also reaches the override in DerivedLevel, which registers no entry of its
    // own for it.
    t.method("StartLevel", &BaseLevel::StartLevel)
        .method("Only", &BaseLevel::Only)
        .method("Count", &BaseLevel::Count)
        .method("Later", &BaseLevel::Later);
}

class DerivedLevel : public BaseLevel {
    ZENTIK_COMPONENT(DerivedLevel, BaseLevel)
public:
    void StartLevel() override {
        BaseLevel::StartLevel();
        heard.push_back("derived-start");
    }
    void Only() { heard.push_back("derived-only"); }  // hides the base's: its own entry wins
};
// Only is not virtual, so the inherited entry would run the base body even on a DerivedLevel. This
// second entry under the same name is what makes "derived-only" appear.
ZENTIK_REGISTER(DerivedLevel) { t.method("Only", &DerivedLevel::Only); }

class Stepper : public Component {
    ZENTIK_COMPONENT(Stepper, Component)
public:
    std::vector<std::string> steps;
    // Kept as a member so that Outer can wait on the very routine it started.
    RoutineHandle inner;
    // "a" is written before the first wait, so it is there as soon as StartRoutine returns. "b"
    // follows after 1 second and "c" half a second later, at about 1.5.
    Routine Walk() {
        steps.push_back("a");
        co_await Wait{1.0f};
        steps.push_back("b");
        co_await Wait{0.5f};
        steps.push_back("c");
    }
    // Starts Walk by name through the registry and sleeps until that routine has ended, so
    // "outer-done" can only come after "c".
    Routine Outer() {
        inner = StartRoutine("Walk");
        co_await inner;
        steps.push_back("outer-done");
    }
};
ZENTIK_REGISTER(Stepper) { t.routine("Walk", &Stepper::Walk).routine("Outer", &Stepper::Outer); }

}  // namespace zentik

namespace zentik::testing {
namespace {

// Two components on one object both answer to the same names, and a third sits on a child to show
// that a message stays on the object it was sent to.
TEST(Messages, EveryComponentWithTheMethodRunsItChildrenDoNotAndOverridesApply) {
    TestWorld w;
    GameObject& o = w->CreateObject("level");
    auto* base = o.AddComponent<BaseLevel>();
    auto* derived = o.AddComponent<DerivedLevel>();
    GameObject& child = w->CreateObject("child", &o);
    auto* inChild = child.AddComponent<BaseLevel>();

    EXPECT_TRUE(o.SendMessage("StartLevel"));
    EXPECT_EQ(base->heard, (std::vector<std::string>{"base-start"}));
    EXPECT_EQ(derived->heard, (std::vector<std::string>{"base-start", "derived-start"}));
    EXPECT_TRUE(inChild->heard.empty());

    o.SendMessage("Only");
    EXPECT_EQ(derived->heard.back(), "derived-only");
    EXPECT_EQ(base->heard.back(), "only");

    EXPECT_FALSE(o.SendMessage("NoSuchMethod")) << "unknown names are ignored";
    o.SendMessage("Count", 3.0f);  // a float argument converts to the int parameter
    EXPECT_EQ(base->heard.back(), "count 3");
}

TEST(ScheduledCalls, RunOnceAfterTheirDelaySurviveDeactivationAndDieWithTheComponent) {
    TestWorld w;
    GameObject& o = w->CreateObject("o");
    auto* c = o.AddComponent<BaseLevel>();
    c->Invoke("Later", 0.5f);
    EXPECT_TRUE(c->IsInvoking("Later"));
    o.SetActive(false);
    // 0.49 stops just short of the 0.5 delay, and the 0.02 that follows brings the total to 0.51,
    // just past it.
    w.Advance(0.49);
    EXPECT_TRUE(c->heard.empty());
    w.Advance(0.02);
    ASSERT_EQ(c->heard.size(), 1u) << "a scheduled call survives deactivation";
    EXPECT_FALSE(c->IsInvoking("Later"));
    w.Advance(1);
    EXPECT_EQ(c->heard.size(), 1u) << "it runs once";

    c->Invoke("Later", 0.2f);
    c->Invoke("Only", 0.2f);
    // Without a name it drops every pending call of the component, here both "Later" and "Only",
    // so the count stays at the one entry from before.
    c->CancelInvoke();
    w.Advance(0.5);
    EXPECT_EQ(c->heard.size(), 1u) << "cancelled calls do not run";

    c->Invoke("Later", 0.2f);
    // The call is still pending when its owner goes. There is no value left to check afterwards,
    // so the test passes by getting through the next half second without a crash.
    w->Destroy(o);
    w.Advance(0.5);  // must not touch the destroyed component
    SUCCEED();
}

TEST(Routines, WaitSecondsAndAnotherRoutine) {
    TestWorld w;
    GameObject& o = w->CreateObject("o");
    auto* s = o.AddComponent<Stepper>();
    s->StartRoutine("Outer");
    EXPECT_EQ(s->steps, (std::vector<std::string>{"a"})) << "the first step runs at once";
    w.Advance(0.99);
    EXPECT_EQ(s->steps.size(), 1u);
    // The total is now 1.01 seconds, just past Walk's first wait of 1.
    w.Advance(0.02);
    EXPECT_EQ(s->steps.back(), "b");
    w.Advance(0.5);
    EXPECT_EQ(s->steps, (std::vector<std::string>{"a", "b", "c"}));
    // The exact list above shows that Outer had not yet resumed when Walk wrote "c". It takes one
    // more frame for the waiting routine to notice that the inner one has ended.
    w.Frame();
    EXPECT_EQ(s->steps.back(), "outer-done");
    EXPECT_EQ(w->routineCount(), 0u);
}

TEST(Routines, StopByNameDeactivationAndDestructionEndThemForGood) {
    TestWorld w;
    GameObject& o = w->CreateObject("o");
    auto* s = o.AddComponent<Stepper>();

    s->StartRoutine("Walk");
    // The first step has already run inside StartRoutine, so "a" stays in the list and stopping
    // only prevents "b" and "c".
    s->StopRoutine("Walk");
    w.Advance(2);
    EXPECT_EQ(s->steps, (std::vector<std::string>{"a"}));

    s->steps.clear();
    s->StartRoutine("Walk");
    o.SetActive(false);
    o.SetActive(true);  // reactivation does not resume it
    w.Advance(2);
    EXPECT_EQ(s->steps, (std::vector<std::string>{"a"}));

    s->steps.clear();
    s->StartRoutine("Walk");
    s->StartRoutine("Walk");
    // Two Walks run side by side, since starting the same name again does not replace the first.
    // Both must end here, which leaves just their two opening steps.
    s->StopAllRoutines();
    w.Advance(2);
    EXPECT_EQ(s->steps, (std::vector<std::string>{"a", "a"}));

    s->StartRoutine("Walk");
    w->Destroy(o);
    w.Advance(2);  // ASan watches: the frame of a destroyed owner's routine is gone
    EXPECT_EQ(w->routineCount(), 0u);
}

TEST(Routines, DoNotStartOnAnInactiveObject) {
    TestWorld w;
    GameObject& o = w->CreateObject("o");
    auto* s = o.AddComponent<Stepper>();
    o.SetActive(false);
    // The refused start still returns a usable handle, one that already reads as done, and not
    // even the first step of Walk is run.
    EXPECT_TRUE(s->StartRoutine("Walk").done());
    EXPECT_TRUE(s->steps.empty());
}

TEST(EventBus, AddRemoveByOwnerAndOperationRaise) {
    EventBus bus;
    int a = 0, b = 0;
    // Only the addresses of these two matter: they are the owner keys by which a subscription is
    // later removed.
    int ownerA = 0, ownerB = 0;
    // Adds 1 for event 0, and would add more if the record carried another id, so the sum also
    // checks e.id.
    bus.Add(0, &ownerA, "Passed", [&](const EventRecord& e) { a += 1 + e.id; });
    bus.Add(0, &ownerB, "Passed", [&](const EventRecord&) { ++b; });
    bus.Add(1, &ownerA, "Closed", [&](const EventRecord&) { a += 100; });
    bus.Raise(0);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    // Only ownerA's subscription to event 0 goes. ownerB has the same event and operation name and
    // still gets the next raise, and ownerA's handler for event 1 still adds its 100, giving 101.
    bus.Remove(0, &ownerA, "Passed");
    bus.Raise(0);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    bus.Raise(1);
    EXPECT_EQ(a, 101);
    // A callback that removes itself while the event is raised.
    bus.Add(2, &ownerB, "Once", [&](const EventRecord&) {
        ++b;
        // The bus has to cope with its subscriptions changing in the middle of a raise. The first
        // raise takes b from 2 to 3 and the second finds nobody.
        bus.Remove(2, &ownerB, "Once");
    });
    bus.Raise(2);
    bus.Raise(2);
    EXPECT_EQ(b, 3);
}

TEST(RandomNumbers, RangesHonourTheirBounds) {
    Random r(7);
    std::set<int> fromTo, below;
    float lo = 1, hi = 0;
    for (int i = 0; i < 2000; ++i) {
        // FromTo includes its upper bound and Below leaves it out, hence {1, 2, 3} against {1, 2}.
        // With 2000 draws, missing one of so few values is practically impossible.
        fromTo.insert(r.FromTo(1, 3));
        below.insert(r.Below(1, 3));
        const float f = r.Range(0.5f, 1.5f);
        lo = std::min(lo, f);
        hi = std::max(hi, f);
    }
    EXPECT_EQ(fromTo, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(below, (std::set<int>{1, 2}));
    EXPECT_GE(lo, 0.5f);
    EXPECT_LE(hi, 1.5f);
    Random x(42), y(42);
    EXPECT_EQ(x.FromTo(0, 1000000), y.FromTo(0, 1000000)) << "seeded runs repeat";
}

}  // namespace
}  // namespace zentik::testing
