// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The star fly-in: after its delay it flies to its place in its time, with its own sound.
#include <gtest/gtest.h>

#include "platform/audio/AudioSystem.hpp"
#include "platform/services/Resources.hpp"
#include "quiz/Zvezda.hpp"
#include "support/TestWorld.hpp"

namespace zentik::testing {
namespace {

TEST(Zvezda, FliesToItsPlaceAfterItsDelayWithItsSound) {
    TestWorld w;
    GameObject& star = w->CreateObject("zvezda");
    star.transform.localPosition = {-6, 4, 0};
    auto* sound = star.AddComponent<AudioSource>();
    sound->clip = w->resources().LoadClip("sounds/chime.wav");
    // Stops here if the clip cannot be loaded, so a missing file is not mistaken for a star that
    // flies in silence.
    ASSERT_TRUE(sound->clip);
    auto* z = star.AddComponent<Zvezda>();
    z->finishPos = {2, -1, 0};
    z->delayTime = 0.5f;
    z->moveTime = 1.0f;

    // Lands right on the 0.5 s delay, where the star must still be at its start and silent.
    w.Advance(0.5);
    EXPECT_EQ(star.transform.position(), Vec3(-6, 4, 0)) << "waits its delay";
    EXPECT_TRUE(w.Events("sound", "", "zvezda").empty());
    w.Advance(0.1);
    EXPECT_EQ(w.Events("sound", "", "zvezda").size(), 1u) << "its sound as it sets off";
    EXPECT_NE(star.transform.position(), Vec3(-6, 4, 0));
    // Brings the total to 1.6 s, 0.1 s past the end of the flight at 0.5 + 1.0, so the star must
    // have arrived.
    w.Advance(1.0);
    EXPECT_NEAR(star.transform.position().x, 2, 1e-4);
    EXPECT_NEAR(star.transform.position().y, -1, 1e-4);
}

}  // namespace
}  // namespace zentik::testing
