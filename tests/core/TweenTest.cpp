// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Tweens: start values, chains, cancellation, easing, ping-pong, lifetimes.
#include <gtest/gtest.h>

#include "platform/core/Tween.hpp"
#include "platform/render/Graphic.hpp"
#include "support/TestWorld.hpp"

namespace zentik::testing {
namespace {

// Both tweens are created together while the scale is 0. The second must read its start value when
// its delay ends and find 1.4. Had it read 0 on creation, the check halfway through it would see
// 0.6 and not 1.3.
TEST(Tweens, StartValueIsReadWhenTheTweenStartsAfterItsDelay) {
    TestWorld w;
    GameObject& o = w->CreateObject("o");
    o.transform.localScale = Vec3(0);
    // "To 1.4 over 0.6 s, then to 1.2 over 0.4 s after 0.6 s": the second starts from 1.4.
    Tween::Scale(o, Vec3(1.4f), 0.6f);
    Tween::Scale(o, Vec3(1.2f), 0.4f).Delay(0.6f);
    w.Advance(0.3);
    EXPECT_NEAR(o.transform.localScale.x, 0.7f, 0.03f);
    w.Advance(0.3);
    EXPECT_NEAR(o.transform.localScale.x, 1.4f, 1e-3);
    w.Advance(0.2);
    EXPECT_NEAR(o.transform.localScale.x, 1.3f, 0.02f);
    // Brings the total to 1.05 s, just past the end of the second tween at 0.6 + 0.4 = 1.0 s.
    w.Advance(0.25);
    EXPECT_NEAR(o.transform.localScale.x, 1.2f, 1e-4);
    EXPECT_FALSE(Tween::IsTweening(o));
}

TEST(Tweens, ChainedFromCompletionsAndStartActions) {
    TestWorld w;
    GameObject& o = w->CreateObject("o");
    std::vector<std::string> log;
    Tween::MoveX(o, 2, 0.5f).OnStart([&] { log.push_back("start"); }).OnComplete([&] {
        log.push_back("first");
        // Started from inside the first tween's completion, so the tween service must accept a new
        // tween while it is finishing another.
        Tween::MoveX(o, 0, 0.5f).OnComplete([&] { log.push_back("second"); });
    });
    w.Advance(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "first"}));
    EXPECT_NEAR(o.transform.position().x, 2, 1e-4);
    w.Advance(0.52);
    EXPECT_EQ(log.back(), "second");
    EXPECT_NEAR(o.transform.position().x, 0, 1e-4);
}

TEST(Tweens, CancelWithAndWithoutCompletions) {
    TestWorld w;
    GameObject& a = w->CreateObject("a");
    GameObject& b = w->CreateObject("b");
    int doneA = 0, doneB = 0;
    Tween::MoveY(a, 5, 1).OnComplete([&] { ++doneA; });
    Tween::MoveY(b, 5, 1).OnComplete([&] { ++doneB; });
    w.Advance(0.5);
    Tween::Cancel(a);
    EXPECT_EQ(doneA, 0);
    EXPECT_NEAR(a.transform.position().y, 2.5f, 0.1f) << "a cancelled tween leaves the value where it was";
    EXPECT_TRUE(Tween::IsTweening(b));
    // With true the completions run as part of the cancel, so doneB is 1 without another frame.
    Tween::CancelAll(true);
    EXPECT_EQ(doneB, 1);
    EXPECT_EQ(w->tweens().count(), 0u);
    // Another second passes to show that the cancelled tween does not complete a second time.
    w.Advance(1);
    EXPECT_EQ(doneB, 1);
}

TEST(Tweens, ATweenOnADestroyedObjectEndsSilently) {
    TestWorld w;
    GameObject& o = w->CreateObject("o");
    int done = 0;
    Tween::MoveX(o, 3, 1).OnComplete([&] { ++done; });
    // The object goes before the tween has run a single frame. The tween must notice that its
    // target is gone, drop out of the count and skip its completion.
    w->Destroy(o);
    w.Advance(2);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(w->tweens().count(), 0u);
}

TEST(Tweens, DestroyOnCompleteAndAlphaOnEveryGraphic) {
    TestWorld w;
    GameObject& o = w->CreateObject("o");
    auto* g1 = o.AddComponent<Graphic>();
    auto* g2 = o.AddComponent<Graphic>();
    // The object is destroyed at the end, so the last check needs a reference that can turn false;
    // o must not be used by then.
    Ref<GameObject> ref = o.ref();
    Tween::Alpha(o, 0, 0.5f).DestroyOnComplete();
    w.Advance(0.25);
    EXPECT_NEAR(g1->color.a, 0.5f, 0.04f);
    EXPECT_NEAR(g2->color.a, g1->color.a, 1e-6);
    w.Advance(0.3);
    EXPECT_FALSE(ref);
}

TEST(Tweens, PingPongRunsItsRoundTripsThenCompletes) {
    TestWorld w;
    GameObject& o = w->CreateObject("o");
    int done = 0;
    // The argument counts round trips. Each takes 0.5 s out and 0.5 s back, so completion comes at
    // 2 s and not after the first return at 1 s.
    Tween::MoveLocalX(o, 1, 0.5f).PingPong(2).OnComplete([&] { ++done; });
    w.Advance(0.5);
    EXPECT_NEAR(o.transform.localPosition.x, 1, 1e-3);
    w.Advance(0.5);
    EXPECT_NEAR(o.transform.localPosition.x, 0, 1e-3) << "back at the start after one round trip";
    EXPECT_EQ(done, 0);
    w.Advance(1.0);
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(o.transform.localPosition.x, 0, 1e-3);

    Tween::MoveLocalX(o, 1, 0.1f).PingPong();  // endless
    // Ten seconds are 50 round trips of 0.2 s, and the tween must still be running.
    w.Advance(10);
    EXPECT_TRUE(Tween::IsTweening(o));
}

TEST(Tweens, RotationAboutYAndAFullTurnAboutZ) {
    TestWorld w;
    GameObject& card = w->CreateObject("card");
    Tween::Rotate(card, {0, 180, 0}, 1);
    w.Advance(1);
    // Turned about y: the local x axis now points the other way (a horizontal flip).
    const Vec3 x = card.transform.rotation() * Vec3(1, 0, 0);
    EXPECT_NEAR(x.x, -1, 1e-3);

    GameObject& wheel = w->CreateObject("wheel");
    // 0 and 360 degrees are the same orientation, so the tween has to interpolate the angles
    // themselves. Taking the shortest way between the two rotations would leave the wheel still.
    Tween::Rotate(wheel, {0, 0, 360}, 1);
    w.Advance(0.5);
    EXPECT_NEAR(wheel.transform.localEulerAngles().z, 180, 0.5f) << "0 → 360 spins through 180";
    Tween::RotateAround(wheel, {0, 0, 1}, 90, 1);
}

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
    // The loop relies on the values of Ease running without gaps from 0 to InOutBounce. A curve
    // placed after InOutBounce would not be checked.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const auto e = static_cast<Ease>(i);
        EXPECT_NEAR(Evaluate(e, 0), 0, 1e-5) << EaseName(e);
        EXPECT_NEAR(Evaluate(e, 1), 1, 1e-5) << EaseName(e);
        // The checks at exactly 0 and 1 would pass for a curve that treats the ends as special
        // cases and jumps right beside them. These two look just inside the ends.
        EXPECT_NEAR(Evaluate(e, 1e-6f), 0, 0.01f) << EaseName(e) << " is continuous at 0";
        EXPECT_NEAR(Evaluate(e, 1 - 1e-6f), 1, 0.01f) << EaseName(e) << " is continuous at 1";
        EXPECT_EQ(EaseFromName(EaseName(e)), e);
    }
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f) << "out-back overshoots";
    EXPECT_NEAR(Evaluate(Ease::InOutQuad, 0.5f), 0.5f, 1e-5);
    EXPECT_EQ(EaseFromName("easeOutBack"), Ease::OutBack);
    EXPECT_FALSE(EaseFromName("wobbly"));
}

}  // namespace
}  // namespace zentik::testing
