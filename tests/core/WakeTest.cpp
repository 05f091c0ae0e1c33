// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// When the next frame can change anything (World::NextWake): the windowed driver sleeps until
// then while nothing moves, so a timer it misses is a narration that never comes.
#include <gtest/gtest.h>

#include <limits>

#include "platform/anim/Animator.hpp"
#include "platform/core/Registry.hpp"
#include "platform/core/Tween.hpp"
#include "support/TestWorld.hpp"

namespace zentik {

class Sleeper : public Component {
    ZENTIK_COMPONENT(Sleeper, Component)
public:
    int calls = 0;
    void Ring() { ++calls; }
    Routine Nap() { co_await Wait{1.5f}; }
    Routine Watch() {
        co_await WaitUntil{[this] { return calls > 0; }};
    }
};
ZENTIK_REGISTER(Sleeper) {
    t.method("Ring", &Sleeper::Ring).routine("Nap", &Sleeper::Nap).routine("Watch", &Sleeper::Watch);
}

}  // namespace zentik

namespace zentik::testing {
namespace {

constexpr double kNever = std::numeric_limits<double>::infinity();

class Wake : public ::testing::Test {
protected:
    Wake() {
        sleeper = w->CreateObject("o").AddComponent<Sleeper>();
        w.Frame();  // its Start is behind it
    }
    double In() { return w->NextWake() - w->time(); }
    TestWorld w;
    Sleeper* sleeper = nullptr;
};

TEST_F(Wake, NothingPendingWakesOnlyForInput) { EXPECT_EQ(w->NextWake(), kNever); }

TEST_F(Wake, TimersGiveTheEarliestDueTime) {
    sleeper->Invoke("Ring", 3);
    sleeper->StartRoutine("Nap");
    w->Destroy(w->CreateObject("late"), 2.5f);
    EXPECT_NEAR(In(), 1.5, 1e-6) << "the routine's wait";
    w.Advance(1.6);
    EXPECT_NEAR(In(), 2.5 - 1.6, 0.02) << "then the delayed destruction";
    w.Advance(1.0);
    EXPECT_NEAR(In(), 3 - 2.6, 0.02) << "then the scheduled call";
    w.Advance(0.5);
    EXPECT_EQ(sleeper->calls, 1);
    EXPECT_EQ(w->NextWake(), kNever);
}

TEST_F(Wake, WhatRunsEveryFrameWakesAtOnce) {
    // a routine checking a condition, a tween, a new component's Start, a running animation
    sleeper->StartRoutine("Watch");
    EXPECT_EQ(In(), 0);
    sleeper->Ring();
    w.Frame();
    EXPECT_EQ(w->NextWake(), kNever) << "the condition held and the routine ended";

    Tween::Value(&sleeper->gameObject(), 0, 1, 0.5f, nullptr);
    EXPECT_EQ(In(), 0);
    w.Advance(0.6);
    EXPECT_EQ(w->NextWake(), kNever);

    GameObject& hidden = w->CreateObject("hidden");
    hidden.SetActive(false);
    hidden.AddComponent<Sleeper>();
    EXPECT_EQ(w->NextWake(), kNever) << "a Start that waits for its object to be shown needs no frames";
    hidden.SetActive(true);
    EXPECT_EQ(In(), 0) << "shown, it starts at the next frame";
    w.Frame();

    auto* animator = w->CreateObject("a").AddComponent<Animator>();
    EXPECT_EQ(In(), 0) << "its Start is due";
    w.Frame();
    EXPECT_EQ(In(), 0) << "an enabled animator steps every frame";
    animator->SetEnabled(false);
    EXPECT_EQ(w->NextWake(), kNever);
}

}  // namespace
}  // namespace zentik::testing
