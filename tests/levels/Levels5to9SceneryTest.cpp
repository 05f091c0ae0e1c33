// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The scenery of levels 6, 7 and 9 goes back to its scene state on a restart, which does not
// leave the level (leaving it puts the scenery back by deactivating it).
#include <gtest/gtest.h>

#include "levels/DigitLevel.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/particles/ParticleSystem.hpp"

namespace zentik::testing {
namespace {

class Levels5to9Scenery : public DigitLevel {};

TEST_F(Levels5to9Scenery, ARestartPutsTheRainCloudTheSnowCloudAndTheButterflyBack) {
    GoTo(6);
    w.Tap("oblako");
    w.Advance(0.5);
    auto& rain = *w->Find(PathOf(6) + "/oblako/dojd")->GetComponent<ParticleSystem>();
    ASSERT_TRUE(rain.isPlaying());
    w.Tap("refreshButton");
    EXPECT_FALSE(rain.isPlaying()) << "level 6: dry again";

    w.Tap("nextButton");
    w.Advance(1.2);
    GameObject& snow = *w->Find(PathOf(7) + "/snegOblako/sneg", true);
    const bool snowing = snow.activeSelf();
    w.Tap("snegOblako");
    ASSERT_NE(snow.activeSelf(), snowing);
    w.Tap("refreshButton");
    EXPECT_EQ(snow.activeSelf(), snowing) << "level 7: the snow as in the scene";

    w.Tap("nextButton");
    w.Advance(1.2);
    w.Tap("nextButton");
    w.Advance(1.2);
    auto& flapping = *w->Find(PathOf(9) + "/babochka")->GetComponent<Animator>();
    const bool flaps = flapping.enabled();
    w.Tap("babochka");
    ASSERT_NE(flapping.enabled(), flaps);
    w.Tap("refreshButton");
    EXPECT_EQ(flapping.enabled(), flaps) << "level 9: the butterfly as in the scene";
}

}  // namespace
}  // namespace zentik::testing
