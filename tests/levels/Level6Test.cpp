// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Level 6 on the real "Levels" scene: the mushrooms grow one a second and turn to show a face
// at a tap; the hedgehog walks back and forth from its first tap; restarts from any moment.
#include <gtest/gtest.h>

#include "levels/DigitLevel.hpp"
#include "levels/level6/Ejik.hpp"
#include "levels/level6/ShestController.hpp"
#include "platform/core/Tween.hpp"
#include "platform/input/Input.hpp"

namespace zentik::testing {
namespace {

// Follows two independent behaviours on one clock: mushrooms that grow on a schedule and turn when
// tapped, and a hedgehog that starts walking at its first tap. Offsets are taken from the level
// start for growth and from the tap for turns and walking. Taps on a mushroom are made after
// GrowAll, when the growth tweens have ended. The restart tests check that mushrooms are reset in
// place at once, while the hedgehog is replaced by a new object, which takes a frame to show.
class Level6 : public DigitLevel {
protected:
    ShestController& shest() { return controller<ShestController>(); }
    GameObject& grib(int i) { return *shest().gribibi[static_cast<size_t>(i)]; }
    GameObject& face(int i) { return *shest().roji[static_cast<size_t>(i)]; }
    GameObject& ejik() { return *shest().ejik(); }
    size_t MushroomSounds() { return Sounds("sounds/mushroom.wav"); }
    // Grown, waits for the mushroom's tween to end.
    void GrowAll() { w.Advance(6.6); }
};

TEST_F(Level6, SixMushroomsGrowOneASecond) {
    GoTo(6);
    const double start = w->time();
    ASSERT_EQ(shest().gribibi.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        // The checks for one mushroom end at i + 1.55 s and those for the next begin at i + 1.95
        // s, so a single pass through time covers all six.
        AdvanceTo(start, i + 1 - 0.05);
        EXPECT_EQ(grib(i).transform.localScale, Vec3(0, 0, 0)) << "not before " << i + 1 << " s";
        AdvanceTo(start, i + 1.25);
        // Growth takes 0.5 s, so 0.25 s in the scale is about 0.5. One frame adds about 0.033,
        // which the tolerance covers.
        EXPECT_NEAR(grib(i).transform.localScale.x, 0.5, 0.05) << "half grown";
        AdvanceTo(start, i + 1.55);
        EXPECT_EQ(grib(i).transform.localScale, Vec3(1, 1, 1));
    }
}

TEST_F(Level6, ATapTurnsAMushroomAndShowsItsFaceHalfWayOnceOnly) {
    GoTo(6);
    // The last mushroom starts at 6 s and is full size at 6.5 s, so 6.6 s leaves no growth tween
    // running.
    GrowAll();
    // Sounds already logged before the tap are subtracted, so only those caused by the taps count.
    const size_t sounds = MushroomSounds();
    w.Tap("gribibi2");
    const double tap = w->time();
    EXPECT_EQ(MushroomSounds(), sounds + 1) << "the shared mushroom sound";
    EXPECT_FALSE(face(2).activeSelf());
    // The turn takes 0.3 s and the face appears at its middle; the extra frame makes sure that
    // 0.15 s has been passed.
    AdvanceTo(tap, 0.15 + 1.0 / 60);
    EXPECT_TRUE(face(2).activeSelf()) << "half-way through the turn";
    AdvanceTo(tap, 0.35);
    EXPECT_NEAR(grib(2).transform.eulerAngles().y, 180, 0.5);
    EXPECT_FALSE(face(1).activeSelf()) << "the others stay as they are";

    w.Tap("gribibi2");
    w.Advance(0.5);
    EXPECT_EQ(MushroomSounds(), sounds + 1) << "a turned mushroom ignores taps";
    EXPECT_NEAR(grib(2).transform.eulerAngles().y, 180, 0.5);
}

TEST_F(Level6, TheHedgehogWalksFromItsFirstTapAndTurnsAtEachEnd) {
    GoTo(6);
    ASSERT_TRUE(shest().ejik());
    EXPECT_EQ(ejik().parent(), nullptr);
    EXPECT_EQ(ejik().name, "ejik");
    const float home = ejik().transform.localPosition.x;
    // The hedgehog has no parent, so its local position can be compared with the prefab's world
    // position.
    EXPECT_NEAR(home, shest().ejikPrefab->transform.position().x, 1e-4);
    w.Advance(2);
    EXPECT_EQ(ejik().transform.localPosition.x, home) << "it waits for a tap";

    w.Tap("ejik");
    const double tap = w->time();
    EXPECT_EQ(Sounds("sounds/hedgehog.wav"), 1u);
    w.Tap("ejik");
    EXPECT_EQ(Sounds("sounds/hedgehog.wav"), 1u) << "later taps are ignored";
    const Vec2 at = ejik().GetComponent<PointerTarget>()->ScreenCenter();
    // Ignoring the tap is not enough: the walking hedgehog must also drop out of the hit test, or
    // it would swallow taps meant for mushrooms it passes.
    EXPECT_NE(w->input().HitTest(at), &ejik()) << "so it takes none: it passes over the mushrooms' targets";
    AdvanceTo(tap, 4);
    // One leg from home to x -4 takes 8 s, so at 4 s the hedgehog is at the mean of both ends.
    // With home at 6, that would be 1.
    EXPECT_NEAR(ejik().transform.localPosition.x, (home - 4) / 2, 0.1) << "half way out";
    EXPECT_EQ(ejik().transform.localScale.x, 1);
    AdvanceTo(tap, 8);
    EXPECT_NEAR(ejik().transform.localPosition.x, -4, 0.02) << "the far end of its walk";
    // The flip is checked 0.05 s after the leg ends, because the frame nearest to 8 s may still
    // belong to the outward leg.
    AdvanceTo(tap, 8.05);
    EXPECT_EQ(ejik().transform.localScale.x, -1) << "mirrored at the far end";
    AdvanceTo(tap, 16);
    EXPECT_NEAR(ejik().transform.localPosition.x, home, 0.02) << "home again";
    AdvanceTo(tap, 16.05);
    EXPECT_EQ(ejik().transform.localScale.x, 1) << "after two legs it faces its starting way";
    AdvanceTo(tap, 20);
    // 20 s is two full legs plus 4 s, so the expected position is the same as at 4 s.
    EXPECT_NEAR(ejik().transform.localPosition.x, (home - 4) / 2, 0.1) << "and on, for ever";
}

TEST_F(Level6, ARestartShrinksTurnsBackHidesTheFacesAndBringsAWaitingHedgehog) {
    GoTo(6);
    // The rotation of mushroom 0 serves as the reference for all six, so they must share the same
    // starting rotation in the scene.
    const Quat startRot = grib(0).transform.rotation();
    const size_t objects = ObjectCount();
    GrowAll();
    w.Tap("gribibi0");
    w.Tap("gribibi5");
    w.Tap("ejik");
    w.Advance(1);
    ASSERT_TRUE(face(0).activeSelf());
    Ref<GameObject> walker = ejik().ref();

    w.Tap("refreshButton");
    // These checks run before the next frame, so the restart itself must reset the mushrooms;
    // otherwise a player could see one frame of the old state.
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(grib(i).transform.localScale, Vec3(0, 0, 0));
        EXPECT_NEAR(glm::dot(grib(i).transform.rotation(), startRot), 1, 1e-5);
        EXPECT_FALSE(face(i).activeSelf());
    }
    w.Frame();
    EXPECT_FALSE(walker.get());
    EXPECT_EQ(Named("ejik").size(), 1u);
    EXPECT_EQ(ejik().transform.localPosition.x, shest().ejikPrefab->transform.position().x);
    EXPECT_EQ(w->input().HitTest(ejik().GetComponent<PointerTarget>()->ScreenCenter()), &ejik()) << "tapped again";
    EXPECT_EQ(ObjectCount(), objects);
    w.Advance(3);
    EXPECT_NEAR(ejik().transform.localPosition.x, shest().ejikPrefab->transform.position().x, 1e-4) << "waiting";
    // Mushroom 0 grows from 1 to 1.5 s after the restart, so it is full size by now, and the
    // earlier reset did not block new growth.
    EXPECT_EQ(grib(0).transform.localScale, Vec3(1, 1, 1)) << "growing again from 1 s";
}

TEST_F(Level6, AStopDuringATurnLeavesNoFaceToComeBack) {
    GoTo(6);
    GrowAll();
    w.Tap("gribibi3");
    // The restart comes before the face is due at 0.15 s. The 0.5 s wait then outlasts the whole
    // 0.3 s turn, so a callback left pending would show the face.
    Send(PathOf(6), "RestartLevel");
    w.Advance(0.5);
    EXPECT_FALSE(face(3).activeSelf());
    EXPECT_NEAR(grib(3).transform.eulerAngles().y, 0, 0.5);
}

}  // namespace
}  // namespace zentik::testing
