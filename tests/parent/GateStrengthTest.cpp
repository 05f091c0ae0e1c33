// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// How well the gates hold against a child: many seeded runs over the real scene (the world's own
// random numbers draw the questions, a separate generator plays the child) with the ways a child
// touches a screen: single taps anywhere, bursts of quick taps, two fingers at once, and, for the
// record, presses held down and drags. Each gate is tried as built and with the means that hold
// it switched off, so the figures show what each means is worth; the test prints them all and
// holds the gates as built to at most 2 passes in 300 runs of tapping.
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <random>

#include "ParentScene.hpp"
#include "platform/core/EventBus.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/scene/SceneManager.hpp"

namespace zentik::testing {
namespace {

enum class Child { Taps, Bursts, TwoFingers, Holds };
const char* Name(Child c) {
    switch (c) {
        case Child::Taps:
            return "taps";
        case Child::Bursts:
            return "bursts of quick taps";
        case Child::TwoFingers:
            return "two fingers at once";
        case Child::Holds:
            return "presses held 0.1-2.5 s";
    }
    return "";
}

// How the arithmetic gate is set: the hold an answer needs, the pause after a wrong answer, the
// questions in a row, whether a press on the dimmed screen counts as a wrong answer.
struct Means {
    const char* what;
    float hold;
    float pause;
    int questions;
    bool past;
};
constexpr Means kAsBuilt{"as built: a 1 s hold, a wrong answer or a press past the window shuts it 5 s", 1, 5, 1, true};
constexpr Means kTap{"a tap, a wrong answer brings a new question", 0, 0, 1, false};
constexpr Means kTapPause{"a tap, a wrong answer shuts it 5 s", 0, 5, 1, false};
constexpr Means kTapTwoQuestions{"a tap, two questions in a row, a wrong one shuts it 5 s", 0, 5, 2, false};
constexpr Means kTapPast{"a tap, a wrong answer or a press past the window shuts it 5 s", 0, 5, 1, true};
constexpr Means kHold{"a 1 s hold, a wrong answer brings a new question", 1, 0, 1, false};
constexpr Means kHoldPause{"a 1 s hold, a wrong answer shuts it 5 s", 1, 5, 1, false};

class GateStrength : public ParentScene {
protected:
    // Frames of 1/30 s: the gates' timings are tenths of a second, and the runs are many.
    static constexpr float kDt = 1.0f / 30;

    void SetUp() override {
        Open();
        w->random().Seed(7);
        w.trace.reserve(1 << 16);
    }
    void Step() { w->Step(kDt); }
    void Run(double seconds) {
        for (long i = std::lround(seconds / kDt); i > 0; --i) Step();
    }
    Vec2 Anywhere() {
        const auto& screen = w->screen();
        return {std::uniform_real_distribution<float>(0, float(screen.width))(child),
                std::uniform_real_distribution<float>(0, float(screen.height))(child)};
    }
    Vec2 Near(Vec2 p, float by) {
        std::uniform_real_distribution<float> d(-by, by);
        return p + Vec2(d(child), d(child));
    }
    int Frames(int from, int to) { return std::uniform_int_distribution<int>(from, to)(child); }
    void Centre(const char* name) {
        const Vec2 p = w->Find(name)->GetComponent<PointerTarget>()->ScreenCenter();
        w->input().PointerDown(0, p);
        Step();
        w->input().PointerUp(0, p);
        Step();
    }

    // One gesture of the child, then the rest of its 0.4 s.
    void Gesture(Child kind) {
        const double start = w->time();
        switch (kind) {
            case Child::Taps: {
                const Vec2 p = Anywhere();
                w->input().PointerDown(0, p);
                Step();
                w->input().PointerUp(0, p);
                Step();
                break;
            }
            case Child::Bursts: {
                const Vec2 p = Anywhere();
                for (int n = Frames(3, 6); n > 0; --n) {
                    const Vec2 q = Near(p, 40);
                    w->input().PointerDown(0, q);
                    Step();
                    w->input().PointerUp(0, q);
                    if (Frames(0, 1)) Step();
                }
                Step();
                break;
            }
            case Child::TwoFingers: {
                const Vec2 a = Anywhere(), b = Frames(0, 1) ? Anywhere() : Near(a, 150);
                w->input().PointerDown(0, a);
                w->input().PointerDown(1, b);
                for (int n = Frames(1, 4); n > 0; --n) Step();
                w->input().PointerUp(Frames(0, 1), Frames(0, 1) ? a : b);
                w->input().PointerUp(0, a);
                w->input().PointerUp(1, b);
                Step();
                break;
            }
            case Child::Holds: {
                const Vec2 p = Anywhere();
                w->input().PointerDown(0, p);
                Run(std::uniform_real_distribution<double>(0.1, 2.5)(child));
                w->input().PointerUp(0, p);
                Step();
                break;
            }
        }
        if (const double left = 0.4 - (w->time() - start); left > 0) Run(left);
    }

    void Set(const Means& m) {
        for (auto& b : gate().massivKnopok) b->GetComponent<HoldButton>()->holdSeconds = m.hold;
        gate().pauzaPosleOshibki = m.pause;
        gate().voprosovPodryad = m.questions;
        gate().mimoZakrivaet = m.past;
    }
    // The settings open, the gate asked by the button for parents and fully open. A child who
    // wandered off (another scene, a window of the main screen, a fade) is brought back by a
    // fresh main screen.
    bool TryToAsk() {
        if (GameObject* about = w->Find("oprogrameOkno", true); about && about->activeSelf()) about->SetActive(false);
        if (gate().otkrit()) gate().NajaliZakrit();
        Run(0.8);
        while (gate().zakrit()) Run(0.5);
        if (!shown("PanelNastroek")) {
            if (!shown("settingsButton")) return false;
            Centre("settingsButton");
        }
        if (!shown("roditeliButton")) return false;
        Centre("roditeliButton");
        Run(0.8);
        return gate().otkrit();
    }
    void AskTheGate(const Means& m) {
        if (w->scenes().currentScene() != "Levels" || !w->Find("settingsButton", true)) w.Load("Levels");
        Set(m);
        if (!TryToAsk()) {
            w.Load("Levels");
            Set(m);
            ASSERT_TRUE(TryToAsk());
        }
        w.trace.clear();
    }
    // Passes in `runs` runs of 30 gestures (12 s) after the button for parents.
    int PassesOfArithmeticGate(const Means& m, Child kind, int runs) {
        int passed = 0;
        for (int run = 0; run < runs; ++run) {
            AskTheGate(m);
            for (int g = 0; g < 30 && Passes() == 0; ++g) Gesture(kind);
            Run(1.2);  // an answer still being judged
            passed += Passes() > 0;
        }
        std::printf("arithmetic gate, %s; %s: %d of %d runs passed\n", m.what, Name(kind), passed, runs);
        return passed;
    }

    std::mt19937_64 child{20261224};
};

class ArithmeticGateAgainst : public GateStrength, public ::testing::WithParamInterface<Child> {};

TEST_P(ArithmeticGateAgainst, AtMostTwoPassesIn300Runs) {
    EXPECT_LE(PassesOfArithmeticGate(kAsBuilt, GetParam(), 300), 2);
}

INSTANTIATE_TEST_SUITE_P(Child, ArithmeticGateAgainst, ::testing::Values(Child::Taps, Child::Bursts, Child::TwoFingers),
                         [](const auto& info) {
                             return info.param == Child::Taps     ? std::string("Taps")
                                    : info.param == Child::Bursts ? std::string("Bursts")
                                                                  : std::string("TwoFingers");
                         });

TEST_F(GateStrength, WhatEachMeansOfTheArithmeticGateIsWorthAgainstTaps) {
    // The same child against the gate without its hold: it gets through often, so the runs do
    // reach the answers and a gate that is weak shows.
    EXPECT_GT(PassesOfArithmeticGate(kTap, Child::Taps, 100), 20);
    PassesOfArithmeticGate(kTap, Child::TwoFingers, 100);
    const int paused = PassesOfArithmeticGate(kTapPause, Child::Taps, 100);
    EXPECT_LE(PassesOfArithmeticGate(kTapTwoQuestions, Child::Taps, 100), paused + 3);
    EXPECT_LE(PassesOfArithmeticGate(kTapPast, Child::Taps, 100), paused + 3);
    EXPECT_EQ(PassesOfArithmeticGate(kHold, Child::Taps, 100), 0);
}

TEST_F(GateStrength, WhatEachMeansOfTheArithmeticGateIsWorthAgainstPressesHeldDown) {
    // A child who presses and keeps pressing can hold an answer down, and one try in three is
    // right: the pause keeps the tries few, and a press past the window ends most of them.
    const int held = PassesOfArithmeticGate(kAsBuilt, Child::Holds, 100);
    const int heldPause = PassesOfArithmeticGate(kHoldPause, Child::Holds, 100);
    PassesOfArithmeticGate(kHold, Child::Holds, 100);
    EXPECT_LT(held, heldPause);
}

TEST_F(GateStrength, RandomAnswersStillPassAboutOnceInThree) {
    // Pressed properly (held), the answers are a fair one in three: the right one is at no
    // fixed place, and a lock lets no second answer through.
    constexpr int kTrials = 150;
    int passed = 0, middle = 0;
    GameObject* target = w->Find("oprograme");
    for (int trial = 0; trial < 2 * kTrials; ++trial) {
        w.trace.clear();
        w->Find("oprogrameOkno", true)->SetActive(false);
        gate().PokazatParentControl(target);
        w.Advance(0.7);
        const int button = trial < kTrials ? std::uniform_int_distribution<int>(0, 2)(child) : 1;
        Press(button);
        gate().AnimButton((button + 1) % 3);
        w.Advance(1.2);
        (trial < kTrials ? passed : middle) += Passes() > 0;
        if (gate().otkrit()) gate().NajaliZakrit();
        w.Advance(0.8);
        while (gate().zakrit()) w.Advance(0.5);
    }
    std::printf("arithmetic gate, one held answer (%d runs each): a random button passes %.3f, the middle one %.3f\n",
                kTrials, passed / double(kTrials), middle / double(kTrials));
    EXPECT_NEAR(passed / double(kTrials), 1.0 / 3, 3 * std::sqrt(2.0 / 9 / kTrials));
    EXPECT_NEAR(middle / double(kTrials), 1.0 / 3, 3 * std::sqrt(2.0 / 9 / kTrials));
}

TEST_F(GateStrength, TheSwipeGateHoldsAgainstTapsDragsAndTwoFingers) {
    // The gate of the current main screen: a child's taps after it closed may have left it.
    auto gateObject = [&] {
        if (w->scenes().currentScene() != "Levels") w.Load("Levels");
        return w->Find("pControl", true);
    };
    int passes = 0, closes = 0;
    w->events().Add(ParentControlOld::kPassed, this, "count", [&](const EventRecord&) { ++passes; });
    w->events().Add(ParentControlOld::kClosed, this, "count", [&](const EventRecord&) { ++closes; });
    // A finger (or two) from one point to another: resting `rest` s, then moving over `frames`.
    auto drag = [&](Vec2 from, Vec2 to, int frames, double rest = 0, bool two = false) {
        const Vec2 other = Anywhere();
        w->input().PointerDown(0, from);
        if (two) w->input().PointerDown(1, other);
        Step();
        if (rest > 0) Run(rest);
        for (int i = 1; i <= frames; ++i) {
            w->input().PointerMove(0, from + (to - from) * (static_cast<float>(i) / frames));
            if (two) w->input().PointerMove(1, other + (to - from) * (static_cast<float>(i) / frames));
            Step();
        }
        w->input().PointerUp(0, to);
        if (two) w->input().PointerUp(1, other);
        Step();
    };
    auto run = [&](float uderjat, const char* what, int trials, auto gesture) {
        passes = closes = 0;
        for (int i = 0; i < trials; ++i) {
            w.trace.clear();
            GameObject* panel = gateObject();
            panel->GetComponent<ParentControlOld>()->uderjat = uderjat;
            panel->SetActive(true);
            Step();
            gesture();
            Run(0.5);  // whatever the taps after it started, such as a fade, goes on
        }
        EXPECT_EQ(closes, trials) << "every touch closes the gate";
        std::printf("swipe gate, %s; %s: %d of %d runs passed\n",
                    uderjat > 0 ? "as built: a 1 s rest first" : "a swipe at once", what, passes, trials);
        return passes;
    };
    auto tap = [&] {
        const Vec2 p = Anywhere();
        drag(p, p, 0);
    };
    auto burst = [&] {
        const Vec2 p = Anywhere();
        const int closed = closes;
        for (int n = Frames(3, 6); n > 0 && closes == closed; --n) {  // the first tap closes it
            const Vec2 q = Near(p, 40);
            drag(q, q, 0);
        }
    };
    auto scribble = [&] {
        const Vec2 from = Anywhere();
        const float length = std::uniform_real_distribution<float>(0, 400)(child);
        const float angle = std::uniform_real_distribution<float>(0, 2 * std::numbers::pi_v<float>)(child);
        drag(from, from + Vec2(std::cos(angle), std::sin(angle)) * length, Frames(2, 18));
    };
    auto across = [&] { drag(Anywhere(), Anywhere(), Frames(2, 18)); };
    auto twoFingers = [&] { drag(Anywhere(), Anywhere(), Frames(2, 18), 0, true); };
    auto restThenAcross = [&] {
        drag(Anywhere(), Anywhere(), Frames(2, 18), std::uniform_real_distribution<double>(0, 2)(child));
    };

    constexpr int kTrials = 300;
    for (auto [what, gesture] : {std::pair<const char*, std::function<void()>>{"taps", tap},
                                 {"bursts of quick taps", burst},
                                 {"drags of 0-400 px", scribble},
                                 {"drags between two points", across},
                                 {"two fingers dragging", twoFingers}}) {
        SCOPED_TRACE(what);
        EXPECT_LE(run(1, what, kTrials, gesture), 2);
    }
    // Without the rest, a drag between two points passes one time in four: the runs do reach it.
    const int atOnce = run(0, "drags between two points", kTrials, across);
    EXPECT_NEAR(atOnce / double(kTrials), 0.25, 3 * std::sqrt(0.25 * 0.75 / kTrials));
    // A child who rests a finger by chance (0-2 s) and then drags: about half of them rest long
    // enough, and then one in four goes the asked way.
    run(1, "a rest of 0-2 s, then a drag between two points", kTrials, restThenAcross);
    w->events().RemoveOwner(this);
}

}  // namespace
}  // namespace zentik::testing
