// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Level 7 on the real "Levels" scene: a parked plane flies off at the first tap (its flight, its
// propeller, its engine humming as long as it flies); each start puts a fresh parked plane in place.
#include <gtest/gtest.h>

#include "levels/DigitLevel.hpp"
#include "levels/level7/Samolet.hpp"
#include "levels/level7/SemController.hpp"
#include "platform/anim/Animator.hpp"

namespace zentik::testing {
namespace {

// Follows a plane from parked to flying and reads its state from two Animators: an enabled one on
// the plane means flight, an enabled one on its propeller means spin. plane() asks the controller
// anew at the call, so after a restart these helpers describe the replacement. The model,
// sem().samolet, supplies the parking position against which the copies are measured.
class Level7 : public DigitLevel {
protected:
    SemController& sem() { return controller<SemController>(); }
    GameObject& plane() { return *sem().plane(); }
    bool flying() { return plane().GetComponent<Animator>()->enabled(); }
    bool spinning() { return plane().GetComponent<Samolet>()->propoler->GetComponent<Animator>()->enabled(); }
};

TEST_F(Level7, TheParkedPlaneFliesAtTheFirstTapAndLaterTapsDoNothing) {
    GoTo(7);
    ASSERT_TRUE(sem().plane());
    EXPECT_EQ(plane().name, "samolet");
    EXPECT_EQ(plane().parent(), &root()) << "a child of the level";
    const Vec3 parked = sem().samolet->transform.position();
    EXPECT_NEAR(glm::distance(plane().transform.position(), parked), 0, 1e-4);
    EXPECT_FALSE(flying());
    EXPECT_FALSE(spinning());
    w.Advance(3);
    EXPECT_NEAR(glm::distance(plane().transform.position(), parked), 0, 1e-4) << "parked until a tap";

    w.Tap("samolet");
    EXPECT_TRUE(flying());
    EXPECT_TRUE(spinning());
    EXPECT_EQ(Sounds("sounds/plane.wav"), 1u);
    w.Advance(4);
    EXPECT_GT(plane().transform.position().y, parked.y + 1.5) << "up in the sky";
    w.Tap("samolet");
    w.Advance(0.5);
    EXPECT_EQ(Sounds("sounds/plane.wav"), 1u) << "no second engine";
    EXPECT_TRUE(flying());
    // The engine hums for as long as the plane flies, far past one play of its clip and round
    // the flight again; the stop silences it.
    AudioSource& engine = *plane().GetComponent<AudioSource>();
    ASSERT_LT(engine.clip->length(), 12.6);
    w.Advance(15);
    EXPECT_TRUE(flying());
    EXPECT_TRUE(engine.isPlaying());
    Send(PathOf(7), "StopLevel");
    w.Frame();
    EXPECT_FALSE(w.Events("sound-stop").empty());
    EXPECT_EQ(w.Events("sound-stop").back()["clip"], "sounds/plane.wav");
}

TEST_F(Level7, ARestartAfterTheFlightStartedShowsAParkedPlaneThatFliesAtTheNextTap) {
    GoTo(7);
    const size_t objects = ObjectCount();
    const Vec3 parked = sem().samolet->transform.position();
    w.Tap("samolet");
    w.Advance(3);
    // plane() will give another object after the restart, so the first one has to be held by a Ref
    // to see it destroyed.
    Ref<GameObject> first = plane().ref();
    w.Tap("refreshButton");
    w.Frame();
    EXPECT_FALSE(first.get());
    EXPECT_EQ(Named("samolet").size(), 1u) << "one plane, the model stays hidden";
    EXPECT_EQ(ObjectCount(), objects);
    EXPECT_FALSE(flying());
    EXPECT_NEAR(glm::distance(plane().transform.position(), parked), 0, 1e-4);
    w.Tap("samolet");
    EXPECT_TRUE(flying());
    // The sound log is not cleared by a restart: one engine start from the first flight and one
    // from this one make two.
    EXPECT_EQ(Sounds("sounds/plane.wav"), 2u);
}

}  // namespace
}  // namespace zentik::testing
