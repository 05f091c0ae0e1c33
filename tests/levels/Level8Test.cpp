// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Level 8 on the real "Levels" scene: the timeline that runs without a tap (two apples drop, the
// worm smiles, crawls and takes fright, the bird sings), stops before and after the drops.
#include <gtest/gtest.h>

#include "levels/DigitLevel.hpp"
#include "levels/level8/VosemController.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/physics/Physics2D.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace zentik::testing {
namespace {

// Replays a timeline that needs no input and checks it just before and just after each scheduled
// moment, with times measured from the level start. An apple counts as hanging while its rigid
// body is kinematic, and dropping it hands it over to physics. The worm and the bird are objects
// made for each start and removed by a stop, whereas the apples stay and are hung back in place.
// The stop and restart tests therefore look both for drops still pending and for apples left
// displaced.
class Level8 : public DigitLevel {
protected:
    VosemController& vosem() { return controller<VosemController>(); }
    GameObject& apple(int i) { return *vosem().yabloki[static_cast<size_t>(i)]; }
    bool hanging(int i) { return apple(i).GetComponent<Rigidbody2D>()->isKinematic(); }
    std::string wormState() { return vosem().worm()->GetComponent<Animator>()->currentState(); }
};

TEST_F(Level8, TwoApplesDropTheWormSmilesCrawlsAndTakesFrightTheBirdSings) {
    GoTo(8);
    const double start = w->time();
    // The positions are copied before anything falls; later they show that the other six apples
    // never moved and that the two fallen ones landed nearly below their places.
    std::vector<Vec3> hung;
    for (int i = 0; i < 8; ++i) hung.push_back(apple(i).transform.localPosition);
    ASSERT_TRUE(vosem().worm());
    ASSERT_TRUE(vosem().bird());
    EXPECT_EQ(vosem().worm()->name, "cherv");
    EXPECT_EQ(vosem().bird()->name, "ptichka");
    EXPECT_EQ(vosem().worm()->parent(), &root());
    const float wormX = vosem().worm()->transform.localPosition.x;
    const float birdX = vosem().bird()->transform.position().x;

    // Checks sit 0.05 s on either side of a scheduled time, about three frames at 60 a second, so
    // a drop that comes too early or too late is caught without depending on the exact frame.
    AdvanceTo(start, 1.95);
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(hanging(i)) << i;
    AdvanceTo(start, 2.05);
    EXPECT_FALSE(hanging(0)) << "apple 0 falls at 2 s";
    EXPECT_TRUE(hanging(1));
    AdvanceTo(start, 3.05);
    EXPECT_FALSE(hanging(1)) << "apple 1 at 3 s";
    EXPECT_EQ(wormState(), "ulibka");
    // The worm smiles at 3 s and its crawl starts 1 s later, so at 3.95 s its x must still be
    // exactly the starting value.
    AdvanceTo(start, 3.95);
    EXPECT_EQ(vosem().worm()->transform.localPosition.x, wormX) << "the crawl waits 1 s";
    EXPECT_EQ(Sounds("sounds/bird.wav"), 0u);
    AdvanceTo(start, 6.05);
    EXPECT_EQ(Sounds("sounds/bird.wav"), 1u) << "the bird sings as it moves, at 6 s";
    AdvanceTo(start, 8.05);
    EXPECT_NEAR(vosem().bird()->transform.localPosition.x, birdX + 1, 1e-3);
    EXPECT_EQ(Sounds("sounds/worm.wav"), 0u);
    AdvanceTo(start, 9.05);
    EXPECT_NEAR(vosem().worm()->transform.localPosition.x, 2, 1e-3);
    EXPECT_EQ(wormState(), "ujas");
    EXPECT_EQ(Sounds("sounds/worm.wav"), 1u) << "its squeal at the fright";
    AdvanceTo(start, 19.1);
    EXPECT_NEAR(vosem().worm()->transform.localPosition.x, 12, 1e-3) << "crawled away";

    for (int i = 0; i < 2; ++i) {
        EXPECT_LT(apple(i).transform.localPosition.y, -3.4) << "apple " << i << " lies on the ground";
        EXPECT_NEAR(apple(i).transform.localPosition.x, hung[static_cast<size_t>(i)].x, 0.8);
    }
    // The comparison is exact because a kinematic apple must not drift at all, not even through
    // contact with a falling one.
    for (int i = 2; i < 8; ++i) EXPECT_EQ(apple(i).transform.localPosition, hung[static_cast<size_t>(i)]) << i;
    // Apples may bounce and touch the ground several times, so two sounds mean that each apple
    // reports only its first landing.
    EXPECT_EQ(Sounds("sounds/apple_thud.wav"), 2u) << "one thud each, bounces or not";
}

// The bird perches where it hides no apple still hanging, before its hop and after it.
TEST_F(Level8, TheBirdCoversNoHangingAppleBeforeOrAfterItsHop) {
    GoTo(8);
    auto drawn = [](GameObject& o) {
        // The box starts inside out, so the first sprite sets both corners and later sprites can
        // only widen it.
        Bounds all{Vec3(1e9f), Vec3(-1e9f)};
        for (const SpriteRenderer* s : o.GetComponentsInChildren<SpriteRenderer>()) {
            const Bounds b = s->bounds();
            all.min = glm::min(all.min, b.min);
            all.max = glm::max(all.max, b.max);
        }
        return all;
    };
    for (double at : {1.0, 8.5}) {
        // Advance takes a duration, not a time: the first pass moves 1 s and the second 8.5 - 1 =
        // 7.5 s, which ends at 8.5 s, after the hop is over.
        w.Advance(at - (at > 1 ? 1.0 : 0.0));
        const Bounds bird = drawn(*vosem().bird());
        // Apples 0 and 1 are left out because they drop at 2 and 3 s and no longer hang when the
        // second pass looks.
        for (int i = 2; i < 8; ++i) {
            const Bounds a = drawn(apple(i));
            // Two boxes overlap only if their ranges overlap on both x and y. Depth is ignored,
            // and edges that merely touch do not count.
            const bool overlap =
                a.min.x < bird.max.x && bird.min.x < a.max.x && a.min.y < bird.max.y && bird.min.y < a.max.y;
            EXPECT_FALSE(overlap) << "apple " << i << " at " << at << " s";
        }
    }
}

TEST_F(Level8, AStopBeforeThreeSecondsCancelsTheDropsStillToCome) {
    GoTo(8);
    const Vec3 hung0 = apple(0).transform.localPosition;
    // 2.3 s lies between the two drops, so one apple is in the air and the other is still waiting,
    // and the stop has to deal with both.
    w.Advance(2.3);
    ASSERT_FALSE(hanging(0));
    ASSERT_LT(apple(0).transform.localPosition.y, hung0.y - 0.1) << "in flight";
    Send(PathOf(8), "StopLevel");
    EXPECT_TRUE(hanging(0)) << "hung back at once";
    EXPECT_EQ(apple(0).transform.localPosition, hung0);
    EXPECT_EQ(apple(0).GetComponent<Rigidbody2D>()->velocity(), Vec2(0, 0));
    // The apples are checked before this frame because they are reset in place; the worm and the
    // bird are looked for after it, once their removal has taken effect.
    w.Frame();
    EXPECT_TRUE(Named("cherv").empty());
    EXPECT_TRUE(Named("ptichka").empty());
    // This reaches about 10.3 s after the start, beyond the second drop at 3 s and the bird's song
    // at 6 s, so a timer that outlived the stop would show.
    w.Advance(8);
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(hanging(i)) << "no drop after the stop: " << i;
    EXPECT_EQ(apple(0).transform.localPosition, hung0);
    EXPECT_EQ(Sounds("sounds/apple_thud.wav"), 0u);
    EXPECT_EQ(Sounds("sounds/bird.wav"), 0u);
}

TEST_F(Level8, ARestartAfterTheDropsHangsTheApplesBackAndRunsTheTimelineAgain) {
    GoTo(8);
    const size_t objects = ObjectCount();
    const Vec3 hung0 = apple(0).transform.localPosition, hung1 = apple(1).transform.localPosition;
    w.Advance(6);
    ASSERT_LT(apple(1).transform.localPosition.y, -3.4);
    Ref<GameObject> oldWorm = vosem().worm()->ref();
    w.Tap("refreshButton");
    // Taken directly after the tap, so that the second timeline is measured from the restart and
    // not from the first start.
    const double again = w->time();
    w.Frame();
    EXPECT_FALSE(oldWorm.get()) << "the crawling worm is replaced";
    EXPECT_EQ(Named("cherv").size(), 1u);
    EXPECT_EQ(ObjectCount(), objects);
    EXPECT_TRUE(hanging(0));
    EXPECT_TRUE(hanging(1));
    EXPECT_NEAR(glm::distance(apple(1).transform.localPosition, hung1), 0, 1e-4);
    // The quaternion is written with w first, so (1, 0, 0, 0) means no rotation; an apple that
    // rolled on the ground must lose its spin too.
    EXPECT_NEAR(glm::dot(apple(0).transform.localRotation, Quat(1, 0, 0, 0)), 1, 1e-6) << "unrotated";
    EXPECT_EQ(apple(0).transform.localPosition, hung0);
    EXPECT_EQ(wormState(), "smotrit");
    AdvanceTo(again, 2.05);
    EXPECT_FALSE(hanging(0));
    EXPECT_TRUE(hanging(1));
    AdvanceTo(again, 4);
    // The count covers the whole test: two thuds from the first run and two from the second, which
    // also shows that the restart lets an apple sound again.
    EXPECT_EQ(Sounds("sounds/apple_thud.wav"), 4u) << "and they thud again";
}

}  // namespace
}  // namespace zentik::testing
