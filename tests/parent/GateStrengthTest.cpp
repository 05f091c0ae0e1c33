// How well the gates hold against a child tapping at random: simulations over the real scene
// with seeded random numbers (the world's own, which draws the questions, and a separate one
// for the "child"). They print the figures and hold the gates to their expected strength.
#include <cmath>
#include <cstdio>
#include <numbers>
#include <random>

#include "ParentScene.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"

namespace zentik::testing {
namespace {

class GateStrength : public ParentScene {
protected:
    void SetUp() override {
        Open();
        w->random().Seed(7);
        w.trace.reserve(1 << 16);
    }
    // A touch from one screen point to another over `frames` frames.
    void Touch(Vec2 from, Vec2 to, int frames) {
        w->input().PointerDown(0, from);
        w.Frame();
        for (int i = 1; i <= frames; ++i) {
            w->input().PointerMove(0, from + (to - from) * (static_cast<float>(i) / frames));
            w.Frame();
        }
        w->input().PointerUp(0, to);
        w.Frame();
    }
    void Reset() {
        w.trace.clear();
        w->Find("oprogrameOkno", true)->SetActive(false);
    }
    std::mt19937_64 child{20261224};
};

TEST_F(GateStrength, RandomAnswersPassTheArithmeticGateAboutOnceInThree) {
    constexpr int kTrials = 200;
    int within[11] = {};  // within[k]: passed within k presses
    GameObject* target = w->Find("oprograme");
    for (int trial = 0; trial < kTrials; ++trial) {
        Reset();
        gate().PokazatParentControl(target);
        w.Advance(0.7);
        for (int press = 1; press <= 10; ++press) {
            Press(std::uniform_int_distribution<int>(0, 2)(child));
            w.Advance(1.4);  // judged, and the buttons open again after a wrong one
            if (Passes() > 0) {
                for (int k = press; k <= 10; ++k) ++within[k];
                break;
            }
        }
        if (Passes() == 0) gate().NajaliZakrit();
        w.Advance(0.8);
    }
    const double p1 = within[1] / double(kTrials), p3 = within[3] / double(kTrials), p10 = within[10] / double(kTrials);
    std::printf(
        "arithmetic gate, random answer presses (%d runs): within 1: %.3f, within 3: %.3f, within 10: %.3f "
        "(for a fair 1 in 3: 0.333, 0.704, 0.983)\n",
        kTrials, p1, p3, p10);
    // Three standard errors around the fair figures: a right answer that sat at a fixed place,
    // or a lock that let a second press through, would show up here.
    EXPECT_NEAR(p1, 1.0 / 3, 3 * std::sqrt(2.0 / 9 / kTrials));
    EXPECT_NEAR(p3, 1 - 8.0 / 27, 3 * std::sqrt(0.704 * 0.296 / kTrials));
    EXPECT_GT(p10, 0.95);
}

TEST_F(GateStrength, TheSameButtonEveryTimeFaresNoBetter) {
    constexpr int kTrials = 150;
    int passed = 0;
    GameObject* target = w->Find("oprograme");
    for (int trial = 0; trial < kTrials; ++trial) {
        Reset();
        gate().PokazatParentControl(target);
        w.Advance(0.7);
        Press(1);
        w.Advance(1.2);
        passed += Passes() > 0;
        if (Passes() == 0) gate().NajaliZakrit();
        w.Advance(0.8);
    }
    std::printf("arithmetic gate, always the middle button (%d runs): first press passes %.3f\n", kTrials,
                passed / double(kTrials));
    EXPECT_NEAR(passed / double(kTrials), 1.0 / 3, 3 * std::sqrt(2.0 / 9 / kTrials));
}

TEST_F(GateStrength, TapsAnywhereOnTheScreen) {
    // A child taps anywhere, a tap every 0.4 s, 30 taps: the background swallows most taps, the
    // close button ends the gate, and answers are judged as pressed.
    constexpr int kTrials = 100;
    int passed = 0, closed = 0;
    GameObject* target = w->Find("oprograme");
    const auto& screen = w->screen();
    for (int trial = 0; trial < kTrials; ++trial) {
        Reset();
        gate().PokazatParentControl(target);
        w.Advance(0.7);
        for (int tap = 0; tap < 30 && Passes() == 0 && gate().otkrit(); ++tap) {
            const Vec2 p(std::uniform_real_distribution<float>(0, float(screen.width))(child),
                         std::uniform_real_distribution<float>(0, float(screen.height))(child));
            Touch(p, p, 0);
            w.Advance(0.4);
        }
        w.Advance(1.2);
        if (Passes() > 0)
            ++passed;
        else if (!gate().otkrit())
            ++closed;
        else
            gate().NajaliZakrit();
        w.Advance(0.8);
    }
    std::printf(
        "arithmetic gate, 30 random taps on the screen (%d runs): passed %.3f, closed by the close button "
        "%.3f, still asking %.3f\n",
        kTrials, passed / double(kTrials), closed / double(kTrials), (kTrials - passed - closed) / double(kTrials));
    EXPECT_LT(passed, kTrials);
}

TEST_F(GateStrength, RandomTapsAndDragsOnTheSwipeGate) {
    GameObject* gateObject = w->Find("pControl", true);
    int passes = 0, closes = 0;
    w->events().Add(ParentControlOld::kPassed, this, "count", [&](const EventRecord&) { ++passes; });
    w->events().Add(ParentControlOld::kClosed, this, "count", [&](const EventRecord&) { ++closes; });
    const auto& screen = w->screen();
    auto point = [&] {
        return Vec2(std::uniform_real_distribution<float>(0, float(screen.width))(child),
                    std::uniform_real_distribution<float>(0, float(screen.height))(child));
    };
    auto run = [&](int trials, auto gesture) {
        passes = closes = 0;
        for (int i = 0; i < trials; ++i) {
            w.trace.clear();
            gateObject->SetActive(true);
            w.Frame();
            gesture();
        }
        EXPECT_EQ(closes, trials) << "every touch closes the gate";
        return passes / double(trials);
    };
    constexpr int kTrials = 600;
    const double taps = run(kTrials, [&] {
        const Vec2 p = point();
        Touch(p, p, 0);
    });
    const double scribbles = run(kTrials, [&] {
        const Vec2 from = point();
        const float length = std::uniform_real_distribution<float>(0, 400)(child);
        const float angle = std::uniform_real_distribution<float>(0, 2 * std::numbers::pi_v<float>)(child);
        Touch(from, from + Vec2(std::cos(angle), std::sin(angle)) * length, 8);
    });
    const double across = run(kTrials, [&] { Touch(point(), point(), 8); });
    std::printf(
        "swipe gate (%d runs each): random taps pass %.3f, random drags of 0-400 px pass %.3f, drags "
        "between two random points pass %.3f (a fair 1 in 4 of the long ones: 0.25)\n",
        kTrials, taps, scribbles, across);
    EXPECT_EQ(taps, 0.0);
    EXPECT_NEAR(scribbles, 0.25 * (1 - 30.0 / 400), 3 * std::sqrt(0.25 * 0.75 / kTrials));
    EXPECT_NEAR(across, 0.25, 3 * std::sqrt(0.25 * 0.75 / kTrials));
    w->events().RemoveOwner(this);
}

}  // namespace
}  // namespace zentik::testing
