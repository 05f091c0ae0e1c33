// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Level 5 on the real "Levels" scene: five cars drive off one after another, five balloons float
// up and pop at the level's collider; restarts during the drive and stops after some pops.
#include <gtest/gtest.h>

#include "levels/DigitLevel.hpp"
#include "levels/level5/PyatController.hpp"
#include "platform/core/Tween.hpp"
#include "platform/physics/Physics2D.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace zentik::testing {
namespace {

// Checks the level by counting scene objects by exact name, reading positions through the
// controller and counting logged sounds. The cars' schedule hangs on the narration: the last
// narration event gives a time and a length, and their sum is the zero point for the drive. The
// balloons run independently of it and end at the collider or by a tap, each with a pop sound,
// while a stop removes them silently. Removal is checked after a frame has been stepped, and Ref
// handles are used where an object may be destroyed.
class Level5 : public DigitLevel {
protected:
    PyatController& pyat() { return controller<PyatController>(); }
    // Maps a zero-based car index to the controller's one-based fields, so place(0) is pos1. The
    // index must lie between 0 and 4.
    Vec3 place(int i) {
        const Vec3 p[] = {pyat().pos1, pyat().pos2, pyat().pos3, pyat().pos4, pyat().pos5};
        return p[i];
    }
    size_t Cars() {
        size_t n = 0;
        // Car names run from mashina1 to mashina5, whereas balloon names run from shar0 to shar4,
        // so the two counting loops have different bounds.
        for (int i = 1; i <= 5; ++i) n += Named("mashina" + std::to_string(i)).size();
        return n;
    }
    size_t Balloons() {
        size_t n = 0;
        for (int i = 0; i < 5; ++i) n += Named("shar" + std::to_string(i)).size();
        return n;
    }
};

TEST_F(Level5, FiveCarsWaitWhileTheNarrationCountsThemThenDriveOffAndFiveBalloonsFloatUpAndPop) {
    GoTo(5);
    const auto narration = w.Events("sound", "", PathOf(5));
    ASSERT_FALSE(narration.empty());
    const double length = narration.back()["length"].get<double>();
    ASSERT_GT(length, 2);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        GameObject& car = *pyat().car(i);
        EXPECT_EQ(car.name, "mashina" + std::to_string(i + 1)) << "named after its field";
        EXPECT_EQ(car.parent(), nullptr) << "at the top of the scene";
        EXPECT_NEAR(car.transform.position().x, place(i).x, 0.05);
        EXPECT_NEAR(car.transform.position().y, place(i).y, 1e-4);
        EXPECT_EQ(car.GetComponentInChildren<SpriteRenderer>()->color, pyat().cveta[static_cast<size_t>(i)]);
        GameObject& balloon = *pyat().balloon(i);
        EXPECT_EQ(balloon.name, "shar" + std::to_string(i));
        EXPECT_EQ(balloon.tag, "shar");
        EXPECT_EQ(balloon.parent(), nullptr);
        const GameObject& model = *pyat().vshars[static_cast<size_t>(i)];
        EXPECT_FALSE(model.activeSelf()) << "the models never show";
        // The tolerance leaves room for a balloon that has already begun to rise when it is
        // checked.
        EXPECT_NEAR(balloon.transform.position().y, model.transform.position().y, 0.1) << "where its model is";
    }
    EXPECT_EQ(Balloons(), 5u);
    // A narration logged at 10 s with a length of 4 s would put the start of the drive at 14 s.
    // Both values come from the event, so a new recording needs no change here.
    const double start = narration.back()["t"].get<double>() + length;  // the narration's end
    // The negative offset stops just before the narration ends, the last moment at which no car
    // may have moved.
    AdvanceTo(start, -0.05);
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(pyat().car(i)->transform.position().x, place(i).x, 1e-4)
            << "car " << i << " waits while it is counted";
    EXPECT_EQ(Sounds("sounds/car.wav"), 0u) << "no horn over the narration";

    // Then car i sets off 0.2 i s later and arrives 1.5 s after that, 13 units to the left; the
    // first one honks for the queue.
    AdvanceTo(start, 0.3);
    // At 0.3 s cars 0 and 1 have both set off, at 0 and 0.2 s, yet only one horn may have sounded.
    EXPECT_EQ(Sounds("sounds/car.wav"), 1u);
    EXPECT_LT(pyat().car(1)->transform.position().x, place(1).x - 0.05);
    EXPECT_NEAR(pyat().car(2)->transform.position().x, place(2).x, 1e-4) << "car 3 waits until 0.4 s";
    AdvanceTo(start, 1.55);
    EXPECT_NEAR(pyat().car(0)->transform.position().x, place(0).x - 13, 1e-3);
    // Car 4 leaves at 0.8 s, so at 1.55 s it has driven for only 0.75 of its 1.5 s and must still
    // be well short of its goal. It arrives at 2.3 s, before the check at 2.35 s.
    EXPECT_GT(pyat().car(4)->transform.position().x, place(4).x - 13 + 1);
    AdvanceTo(start, 2.35);
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(pyat().car(i)->transform.position().x, place(i).x - 13, 1e-3) << i;
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(pyat().car(i)) << "the cars stay until the stop";

    // The balloons rise to the strip along the top of the sky and pop there, each with its pop.
    EXPECT_EQ(Balloons(), 0u);
    EXPECT_EQ(Sounds("sounds/balloon_pop.wav"), 5u);
}

// Something rising into the level's collider: only a balloon (tag "shar") is removed.
class Level5Collider : public Level5, public ::testing::WithParamInterface<std::pair<const char*, bool>> {};

TEST_P(Level5Collider, OnlyABalloonThatTouchesTheCollidersIsRemoved) {
    GoTo(5);
    const auto [tag, removed] = GetParam();
    // The name is the same for each parameter and is not a balloon's, so only the tag can decide
    // whether the object is removed.
    GameObject& thing = w->CreateObject("mashina");
    thing.tag = tag;
    thing.transform.localPosition = {-6, 3.4, 0};
    // Negative gravity makes the body rise from y 3.4 into the collider as a balloon would,
    // without using the balloon's own code.
    thing.AddComponent<Rigidbody2D>()->gravityScale = -2;
    thing.AddComponent<CircleCollider2D>()->radius = 0.4f;
    // The handle yields null once the object is destroyed; the plain reference must not be used
    // after that.
    Ref<GameObject> ref = thing.ref();
    w.Advance(1.5);
    EXPECT_EQ(ref.get() == nullptr, removed) << tag;
    if (!removed) {
        // An object that never rose would also survive, so the survivors must show that they got
        // up to the collider.
        EXPECT_GT(ref->transform.position().y, 3.6) << "it touched the collider";
    }
}

INSTANTIATE_TEST_SUITE_P(Tags, Level5Collider,
                         ::testing::Values(std::pair{"shar", true}, std::pair{"", false}, std::pair{"Shar", false},
                                           std::pair{"GameController", false}));

TEST_F(Level5, ARestartDuringTheDriveMakesFiveNewCarsAtTheirPlacesAndFiveNewBalloons) {
    GoTo(5);
    const size_t objects = ObjectCount();
    // Half a second after the narration, car 0 is a third of the way through its drive, so the
    // restart has to interrupt running tweens.
    w.Advance(w.Events("sound", "", PathOf(5)).back()["length"].get<double>() + 0.5);
    GameObject* oldCar = pyat().car(0);
    ASSERT_LT(oldCar->transform.position().x, place(0).x - 1);
    Ref<GameObject> old = oldCar->ref();
    w.Tap("refreshButton");
    w.Frame();
    EXPECT_FALSE(old.get()) << "the old cars are gone";
    EXPECT_EQ(Cars(), 5u);
    EXPECT_EQ(Balloons(), 5u);
    EXPECT_EQ(ObjectCount(), objects);
    // Cars drive towards smaller x, so this difference is the distance driven. The interrupted car
    // had covered more than 1, so a value below 0.3 means a car that has started afresh.
    for (int i = 0; i < 5; ++i) EXPECT_LT(place(i).x - pyat().car(i)->transform.position().x, 0.3) << "from its place";
    w.Advance(w.Events("sound", "", PathOf(5)).back()["length"].get<double>() + 2.4);
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(pyat().car(i)->transform.position().x, place(i).x - 13, 1e-3);
}

TEST_F(Level5, AStopAfterSomeBalloonsPoppedRemovesTheRestAndEveryCar) {
    GoTo(5);
    w.Advance(0.3);
    w.Tap("shar1");
    w.Tap("shar3");
    EXPECT_EQ(Balloons(), 3u);
    EXPECT_EQ(Sounds("sounds/balloon_pop.wav"), 2u);
    Send(PathOf(5), "StopLevel");
    w.Frame();
    EXPECT_EQ(Balloons(), 0u);
    EXPECT_EQ(Cars(), 0u);
    // The pop count stays at the two taps, which separates removal by the stop from popping.
    EXPECT_EQ(Sounds("sounds/balloon_pop.wav"), 2u) << "removed by the stop, not popped";
    w.Advance(6);
    EXPECT_EQ(Sounds("sounds/balloon_pop.wav"), 2u);
}

}  // namespace
}  // namespace zentik::testing
