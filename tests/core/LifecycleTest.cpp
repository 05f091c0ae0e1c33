// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Frame order, lifecycle hooks, deferred destruction and handles.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "platform/core/Registry.hpp"
#include "platform/core/Tween.hpp"
#include "platform/services/Camera.hpp"
#include "support/TestWorld.hpp"

namespace zentik {

// Writes every hook and stage it takes part in to a shared log.
class Recorder : public Component {
    ZENTIK_COMPONENT(Recorder, Component)
public:
    // Not owned, and null until a test sets it. On a live object Awake and OnEnable run inside
    // AddComponent, before the test can set it, so those two go unrecorded there. Whatever it
    // points to must outlive the world.
    std::vector<std::string>* log = nullptr;
    std::string tag;
    void Note(const std::string& what) {
        if (log) log->push_back(tag + what);
    }
    void Awake() override { Note("awake"); }
    void OnEnable() override { Note("enable"); }
    void OnDisable() override { Note("disable"); }
    void Start() override { Note("start"); }
    void Update() override { Note("update"); }
    void OnDestroy() override { Note("destroy"); }
    void Call() { Note("call"); }
    // Leaves one entry when started and one when resumed, so a test can tell the immediate first
    // step from the routine stage of the next frame.
    Routine Tick() {
        Note("routine-begin");
        co_await NextFrame{};
        Note("routine");
    }
};
ZENTIK_REGISTER(Recorder) { t.method("Call", &Recorder::Call).routine("Tick", &Recorder::Tick); }

}  // namespace zentik

namespace zentik::testing {
namespace {

// Queues one thing for each stage before a single frame, so the order of the log is the order of
// the stages.
TEST(Lifecycle, OneFrameRunsTheStagesInTheirDocumentedOrder) {
    std::vector<std::string> log;  // outlives the world: its teardown still writes here
    TestWorld w;
    GameObject& o = w->CreateObject("o");
    auto* r = o.AddComponent<Recorder>();  // live object: Awake and OnEnable at once
    r->log = &log;
    log.clear();
    // Even with a delay of 0 the call is not made here: "call" shows up after "|frame|", behind
    // the update.
    r->Invoke("Call", 0);
    r->StartRoutine("Tick");  // its first step runs at once
    // A tween of zero length still completes inside the frame, after the routines.
    Tween::Value(&o, 0, 1, 0, nullptr).OnComplete([&] { log.push_back("tween"); });
    // Destroyed before the frame begins, the object still gets its start, update, call, routine
    // and tween. Only then come "disable" and "destroy", in that order.
    w->Destroy(o);
    log.push_back("|frame|");
    w.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"routine-begin", "|frame|", "start", "update", "call", "routine", "tween",
                                             "disable", "destroy"}));
}

TEST(Lifecycle, AwakeAndEnableRunForTheSubtreeOnActivationAndDisableOnDeactivation) {
    std::vector<std::string> log;  // outlives the world: its teardown still writes here
    TestWorld w;
    GameObject& parent = w->CreateObject("parent");
    parent.SetActive(false);
    GameObject& child = w->CreateObject("child", &parent);
    // Under an inactive parent the component is added without waking, which leaves time to set the
    // log before Awake. That is why "awake" and "enable" can be checked here.
    auto* r = child.AddComponent<Recorder>();
    r->log = &log;
    EXPECT_TRUE(log.empty()) << "an inactive hierarchy wakes nothing";
    parent.SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"awake", "enable"}));
    parent.SetActive(false);
    EXPECT_EQ(log.back(), "disable");
    EXPECT_FALSE(child.activeInHierarchy());
    // Deactivating the parent leaves the child's own flag alone, so the child comes back by itself
    // when the parent does.
    EXPECT_TRUE(child.activeSelf());
    w.Frame();
    EXPECT_EQ(std::count(log.begin(), log.end(), "start"), 0) << "no Start while inactive";
    // The second activation brings a second "enable" but no second "awake", and the Start that was
    // held back while inactive now runs once.
    parent.SetActive(true);
    w.Frame();
    EXPECT_EQ(std::count(log.begin(), log.end(), "start"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "awake"), 1) << "Awake runs once";
}

TEST(Lifecycle, DestructionIsDeferredToTheEndOfTheFrameAndHandlesThenReadEmpty) {
    TestWorld w;
    GameObject& o = w->CreateObject("o");
    GameObject& child = w->CreateObject("child", &o);
    // Taken before the destruction, since the plain references o and child must not be used once
    // the frame has ended.
    Ref<GameObject> ref = o.ref(), childRef = child.ref();
    // Only marks the object: destroying() is true at once, while the memory and the handles stay
    // good until the frame ends.
    w->Destroy(o);
    EXPECT_TRUE(ref) << "still there until the frame ends";
    EXPECT_TRUE(o.destroying());
    w.Frame();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_EQ(w->Find("o"), nullptr);
}

TEST(Lifecycle, ARecycledAddressNeverRevivesAnOldHandle) {
    TestWorld w;
    std::vector<Ref<GameObject>> old;
    for (int i = 0; i < 200; ++i) {
        GameObject& o = w->CreateObject("x");
        // A handle that remembered no more than an address would come alive again once a new
        // object was placed there. 200 rounds of create, destroy and frame make such reuse likely.
        old.push_back(o.ref());
        w->Destroy(o);
        w.Frame();
    }
    // New objects very likely reuse the freed memory; the old handles must stay empty.
    for (int i = 0; i < 200; ++i) w->CreateObject("y");
    for (auto& r : old) EXPECT_FALSE(r);
}

TEST(Lifecycle, DestroyAfterADelay) {
    TestWorld w;
    GameObject& o = w->CreateObject("o");
    Ref<GameObject> ref = o.ref();
    w->Destroy(o, 0.2f);
    // 0.15 is short of the 0.2 delay, and the further 0.1 makes 0.25, past it.
    w.Advance(0.15);
    EXPECT_TRUE(ref);
    w.Advance(0.1);
    EXPECT_FALSE(ref);
}

TEST(Lifecycle, AnObjectThatDestroysItselfInItsOwnUpdateIsSafe) {
    struct SelfDestroyer : Component {
        // Destroy is deferred, so the component still exists when this call returns to it and to
        // the loop that runs the updates.
        void Update() override { world().Destroy(gameObject()); }
    };
    TestWorld w;
    GameObject& o = w->CreateObject("o");
    o.AddComponent<SelfDestroyer>();
    Ref<GameObject> ref = o.ref();
    w.Frame();  // Start
    w.Frame();  // Update destroys
    EXPECT_FALSE(ref);
}

TEST(Lifecycle, LookupByTypeTagNameAndPath) {
    TestWorld w;
    GameObject& a = w->CreateObject("a");
    GameObject& b = w->CreateObject("b", &a);
    GameObject& c = w->CreateObject("c", &b);
    c.tag = "GameController";
    c.AddComponent<Recorder>();
    // A bare name is found at any depth, while a name with slashes is followed as a path from the
    // root. FindChild takes its path relative to the object it is called on.
    EXPECT_EQ(w->Find("c"), &c);
    EXPECT_EQ(w->Find("a/b/c"), &c);
    EXPECT_EQ(c.path(), "a/b/c");
    EXPECT_EQ(a.FindChild("b/c"), &c);
    EXPECT_EQ(w->FindWithTag("GameController"), &c);
    EXPECT_EQ(w->FindObjectOfType<Recorder>(), c.GetComponent<Recorder>());
    // Only the middle object is switched off. c keeps its own flag but is inactive through its
    // parent, which is enough to hide it from Find and FindWithTag unless inactive objects are
    // asked for.
    b.SetActive(false);
    EXPECT_EQ(w->Find("c"), nullptr) << "inactive objects are not found";
    EXPECT_EQ(w->Find("c", true), &c);
    EXPECT_EQ(w->FindWithTag("GameController"), nullptr);
}

// The main camera is kept between frames; whatever could make another one the main camera, or
// end this one, must be seen at once.
TEST(Lifecycle, TheMainCameraFollowsCamerasMadeEnabledDisabledDeactivatedAndDestroyed) {
    TestWorld w;
    EXPECT_EQ(w->mainCamera(), nullptr);
    GameObject& plain = w->CreateObject("plain");
    Camera* first = plain.AddComponent<Camera>();
    EXPECT_EQ(w->mainCamera(), first) << "no tagged camera: the first one";
    // A separate parent, so that the tagged camera can later be switched off through an ancestor
    // without touching the camera or its own object.
    GameObject& holder = w->CreateObject("holder");
    GameObject& main = w->CreateObject("main", &holder);
    main.tag = "MainCamera";
    Camera* tagged = main.AddComponent<Camera>();
    // The tag outweighs age: the untagged camera was made earlier and still gives way, and takes
    // over again whenever the tagged one is out.
    EXPECT_EQ(w->mainCamera(), tagged);
    tagged->SetEnabled(false);
    EXPECT_EQ(w->mainCamera(), first);
    tagged->SetEnabled(true);
    EXPECT_EQ(w->mainCamera(), tagged);
    holder.SetActive(false);
    EXPECT_EQ(w->mainCamera(), first) << "a camera under an inactive parent is none";
    holder.SetActive(true);
    EXPECT_EQ(w->mainCamera(), tagged);
    main.SetParent(&plain);
    EXPECT_EQ(w->mainCamera(), tagged) << "moved, still the tagged one";
    // Destroying the whole object takes its camera out of the choice at once, before any frame has
    // run.
    w->Destroy(main);
    EXPECT_EQ(w->mainCamera(), first) << "one being destroyed is gone already";
    w.Frame();
    EXPECT_EQ(w->mainCamera(), first);
    // Destroying only the component is different: the camera stays the main one until the frame
    // ends, and its object lives on without it.
    w->Destroy(*first);
    EXPECT_EQ(w->mainCamera(), first) << "a component goes at the end of the frame";
    w.Frame();
    EXPECT_EQ(w->mainCamera(), nullptr);
    // A new scene's camera, very likely at a freed camera's address.
    GameObject& old = w->CreateObject("old");
    old.AddComponent<Camera>();
    EXPECT_NE(w->mainCamera(), nullptr);
    // Takes effect without a frame in between, so the kept camera must be forgotten here and not
    // at the end of the frame.
    w->DestroySceneObjects();
    EXPECT_EQ(w->mainCamera(), nullptr);
    GameObject& next = w->CreateObject("next");
    Camera* fresh = next.AddComponent<Camera>();
    EXPECT_EQ(w->mainCamera(), fresh);
}

// Start is looked for only when the tree changed: whatever wakes a waiting component (an
// activation, an enabling, a new component) in any stage of a frame, it starts by the next frame.
TEST(Lifecycle, AWaitingComponentStartsInTheFrameAfterWhateverWakesIt) {
    struct Waker : Component {
        std::function<void()> onUpdate;
        void Update() override {
            // The hook is emptied before it is called, so each assigned action runs once, in the
            // next Update.
            if (onUpdate) std::exchange(onUpdate, nullptr)();
        }
    };
    std::vector<std::string> log;
    TestWorld w;
    GameObject& host = w->CreateObject("host");
    auto* waker = host.AddComponent<Waker>();
    GameObject& sleeper = w->CreateObject("sleeper");
    sleeper.SetActive(false);
    auto* asleep = sleeper.AddComponent<Recorder>();
    asleep->log = &log;
    asleep->tag = "asleep:";
    GameObject& other = w->CreateObject("other");
    auto* off = other.AddComponent<Recorder>();
    off->log = &log;
    off->tag = "off:";
    // Disabled before the first frame, so its Start is still owed when the tween enables it later.
    off->SetEnabled(false);
    for (int i = 0; i < 3; ++i) w.Frame();
    EXPECT_EQ(std::count(log.begin(), log.end(), "asleep:start"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "off:start"), 0);

    waker->onUpdate = [&] { sleeper.SetActive(true); };  // in stage 3, after the starts
    w.Frame();
    EXPECT_EQ(std::count(log.begin(), log.end(), "asleep:start"), 0) << "the starts of this frame are over";
    w.Frame();
    EXPECT_EQ(std::count(log.begin(), log.end(), "asleep:start"), 1);

    // The tween ends at about 0.05 seconds, and advancing by 0.1 leaves room for the frame after
    // it, in which the Start falls.
    Tween::Value(&other, 0, 1, 0.05f, nullptr).OnComplete([&] { off->SetEnabled(true); });  // stage 6
    w.Advance(0.1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "off:start"), 1);

    waker->onUpdate = [&] {
        // Adds a component to the very object whose Update is running, so the host's components
        // change while the frame is going through them.
        auto* added = host.AddComponent<Recorder>();
        added->log = &log;
        added->tag = "added:";
    };
    // The first frame runs the hook and adds the component, the second starts and updates it. One
    // update, not two, shows that it got none in the frame that added it.
    w.Frame();
    w.Frame();
    EXPECT_EQ(std::count(log.begin(), log.end(), "added:start"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "added:update"), 1);
}

// The list of components that get an Update is kept between frames; an earlier Update that
// disables, deactivates or destroys a later component still spares it its Update.
TEST(Lifecycle, AnUpdateThatEndsALaterComponentSparesItsUpdateThatFrame) {
    struct Ender : Component {
        std::function<void()> onUpdate;
        void Update() override {
            // Moved out into a temporary before the call, so the running closure does not live in
            // this component and would survive the component's own destruction, which tearing down
            // the scene brings about.
            if (onUpdate) std::exchange(onUpdate, nullptr)();
        }
    };
    std::vector<std::string> log;
    TestWorld w;
    // Created before "later" so that its Update comes first. The test rests on that order, for an
    // action that ran after the recorder's Update could not spare it.
    auto* ender = w->CreateObject("first").AddComponent<Ender>();
    GameObject& later = w->CreateObject("later");
    auto* r = later.AddComponent<Recorder>();
    r->log = &log;
    w.Frame();
    auto updates = [&] { return std::count(log.begin(), log.end(), "update"); };
    // The baseline: the recorder does get an Update in an ordinary frame, so a count that stands
    // still below means it was skipped.
    ASSERT_EQ(updates(), 1);
    ender->onUpdate = [&] { r->SetEnabled(false); };
    w.Frame();
    EXPECT_EQ(updates(), 1);
    // Enabled again it must return to the kept list, and the count goes from 1 to 2. The same is
    // checked for reactivation, from 2 to 3.
    r->SetEnabled(true);
    w.Frame();
    EXPECT_EQ(updates(), 2);
    ender->onUpdate = [&] { later.SetActive(false); };
    w.Frame();
    EXPECT_EQ(updates(), 2);
    later.SetActive(true);
    w.Frame();
    EXPECT_EQ(updates(), 3);
    // A scene torn down at once by an earlier Update: the later component is gone, not called.
    ender->onUpdate = [&] { w->DestroySceneObjects(); };
    // Taken while r is still valid. After the next frame r points to a component that is gone, and
    // only the handle may be asked.
    Ref<Component> ref = r->ref();
    w.Frame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(updates(), 3);
}

struct Solo : Component {
    // Static, so it is shared by all worlds in the process and does not end with the one that
    // filled it.
    static inline Ref<Solo> instance;
    bool registered = false;
    // Runs inside AddComponent on a live object, so a test can read the result straight from the
    // returned pointer. It is false when another live instance already holds the place.
    void Awake() override { registered = RegisterSingleton(instance, *this); }
};

TEST(Lifecycle, SingletonRuleTreatsADestroyedInstanceAsAbsent) {
    TestWorld w;
    GameObject& first = w->CreateObject("first");
    EXPECT_TRUE(first.AddComponent<Solo>()->registered);
    GameObject& second = w->CreateObject("second");
    EXPECT_FALSE(second.AddComponent<Solo>()->registered);
    Ref<GameObject> secondRef = second.ref();
    w.Frame();
    EXPECT_FALSE(secondRef) << "a second instance destroys its own object";
    // No frame runs before the third instance appears, so the first is only marked for destruction
    // and its handle is not yet empty. The rule has to look at the mark as well.
    w->Destroy(first);
    GameObject& third = w->CreateObject("third");
    EXPECT_TRUE(third.AddComponent<Solo>()->registered) << "one being destroyed counts as absent";
    // Leaves the static handle empty for whatever runs next in the same process.
    Solo::instance.reset();
}

TEST(Transform, WorldAndLocalValuesFollowTheParent) {
    TestWorld w;
    GameObject& p = w->CreateObject("p");
    p.transform.localPosition = {10, 0, 0};
    p.transform.localScale = {2, 2, 1};
    p.transform.SetLocalEulerAngles({0, 0, 90});
    GameObject& c = w->CreateObject("c", &p);
    c.transform.localPosition = {1, 0, 0};
    // Scale, then rotation, then offset: (1, 0, 0) doubles to (2, 0, 0), turns by 90 degrees to
    // (0, 2, 0) and moves by 10 to (10, 2, 0).
    const Vec3 world = c.transform.position();
    EXPECT_NEAR(world.x, 10, 1e-4);
    EXPECT_NEAR(world.y, 2, 1e-4);
    // Sets a world position, which is turned back into the parent's space: the offset (-10, 0, 0)
    // unturned is (0, 10, 0), and halved by the scale gives a local (0, 5, 0).
    c.transform.SetPosition({0, 0, 0});
    EXPECT_NEAR(c.transform.position().x, 0, 1e-4);
    // With no parent, local and world values are the same, so the object takes over what it used
    // to inherit: the turn of 90 degrees and the scale of 2.
    c.SetParent(nullptr);  // keeps its world placement
    EXPECT_NEAR(c.transform.localPosition.x, 0, 1e-4);
    EXPECT_NEAR(c.transform.localEulerAngles().z, 90, 1e-3);
    EXPECT_NEAR(c.transform.localScale.x, 2, 1e-4);
}

TEST(Transform, EulerAnglesRoundTrip) {
    for (Vec3 e : {Vec3{0, 0, 0}, Vec3{0, 0, 90}, Vec3{0, 180, 0}, Vec3{30, 45, 60}, Vec3{10, 300, 200}}) {
        // The angles may come back as a different triple for the same rotation, so the rotations
        // are compared and not the angles.
        const Vec3 back = EulerFromQuat(QuatFromEuler(e));
        const Quat a = QuatFromEuler(e), b = QuatFromEuler(back);
        // A quaternion and its negative are the same rotation, with a dot product of 1 or -1,
        // hence the absolute value.
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-4) << e.x << " " << e.y << " " << e.z;
    }
}

}  // namespace
}  // namespace zentik::testing
