// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The start screen on the real "Levels" scene: the start sequence of the sun and the title,
// the sun's rays, the title's name.
#include <gtest/gtest.h>

#include "frame/FonovayaMusika.hpp"
#include "frame/GameManager.hpp"
#include "frame/Solnce.hpp"
#include "frame/luchi.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/services/Localization.hpp"
#include "platform/services/Resources.hpp"
#include "support/TestWorld.hpp"

namespace zentik::testing {
namespace {

// Plays the start screen by taps and clock steps, then reads positions, scales, volumes and trace
// events. The start button sets off a chain: a pulse of the sun, its flight with the rising title,
// then the start of level zero, while the music fades over a longer time. The waits in the tests
// add up from the press, so changing one moves the later checks along that chain. The sun and the
// title also answer taps of their own.
class StartScreen : public ::testing::Test {
protected:
    void SetUp() override { w.Open(); }
    GameManager& gm() { return *w->FindWithTag("GameController")->GetComponent<GameManager>(); }
    GameObject& sun() { return *w->Find("solnce"); }
    Solnce& solnce() { return *sun().GetComponent<Solnce>(); }
    AudioSource& music(const char* name) { return *w->Find(name, true)->GetComponent<AudioSource>(); }
    float ZRotation(const char* path) { return w->Find(path)->transform.localEulerAngles().z; }

    TestWorld w;
};

TEST_F(StartScreen, TheStartSendsTheTitleUpAndTheSunToItsPlaceAndThenLevelZeroStarts) {
    // Copied by value, since the sun moves; `main` below is a reference, so its full volume has to
    // be saved as well.
    const Vec3 from = sun().transform.localPosition;
    AudioSource& main = music("mainMusic");
    const float full = main.volume;
    ASSERT_TRUE(main.isPlaying());
    w.Tap("knopkaPusk");
    const double pressed = w->time();
    EXPECT_FALSE(w->Find("knopkaPusk")) << "hidden at once";
    EXPECT_FALSE(sun().GetComponent<Animator>()->enabled()) << "the idle animation stops";
    // Times since the press add up: about 0.2 s is the bottom of the pulse, 0.35 s is still within
    // the wait, 0.4 s ends the pulse and begins the flight.
    w.Advance(0.2);
    EXPECT_NEAR(sun().transform.localScale.x, 0.9f, 0.01f) << "the press pulse";
    w.Advance(0.15);
    EXPECT_EQ(sun().transform.localPosition, from) << "the flight waits 0.4 s";
    const float titleY = w->Find("zentikText")->transform.localPosition.y;
    w.Advance(0.05);
    EXPECT_NEAR(sun().transform.localScale.x, 1, 0.01f);
    w.Advance(0.5);
    const Vec3 midway = sun().transform.localPosition;
    EXPECT_GT(midway.x, from.x);
    EXPECT_LT(midway.x, solnce().finishPos.x);
    EXPECT_GT(w->Find("zentikText")->transform.localPosition.y, titleY) << "the title rises as the sun flies";
    // About 0.9 s have passed, so the volume should be near 1 - 0.9 / 2 = 0.55 of the full one.
    EXPECT_NEAR(main.volume, full * (1 - (w->time() - pressed) / 2), 0.03f) << "the music fades over 2 s";
    EXPECT_TRUE(w.Events("message", "StartLevel").empty());
    // This makes about 1.45 s since the press, after the flight; the last wait brings it to about
    // 2.05 s, just past the music's fade.
    w.Advance(0.55);
    EXPECT_EQ(sun().transform.localPosition, Vec3(4.3f, 3, 0));
    EXPECT_FALSE(w->Find("zentikText")) << "the title is gone";
    EXPECT_EQ(w.Events("message", "StartLevel", "content/level_0").size(), 1u);
    w.Advance(0.6);
    EXPECT_FALSE(main.isPlaying());
}

TEST_F(StartScreen, ASecondStartPressDoesNothing) {
    w.Tap("knopkaPusk");
    w.Advance(0.1);
    // Called directly 0.1 s after the press, while the first flight is still waiting to begin.
    solnce().NajaliStart();  // the button is hidden, but a second binding or a double tap could still call
    gm().NajaliStart();
    w.Advance(1.6);
    // A tween is traced at its start and its end, so one flight gives 2 lines and a pulse of two
    // legs gives 4. A second start would add to these counts.
    EXPECT_EQ(w.Events("tween", "moveLocal", "nebo/solnce").size(), 2u) << "one flight: its start and its end";
    EXPECT_EQ(w.Events("tween", "scale", "nebo/solnce").size(), 4u) << "one pulse: two legs";
    EXPECT_EQ(w.Events("message", "StartLevel", "content/level_0").size(), 1u);
    EXPECT_EQ(sun().transform.localPosition, Vec3(4.3f, 3, 0));
}

TEST_F(StartScreen, TappingTheSunSpinsTheRaysWithTheirSoundAndTappingAgainStopsBoth) {
    auto& spin = *w->Find("nebo/solnce/luchi")->GetComponent<Animator>();
    AudioSource& sound = *sun().GetComponent<AudioSource>();
    ASSERT_FALSE(spin.enabled());
    // The angle is local to the inner object. The steady turning of its parent, checked in the
    // next test, does not show in it, so it can stand still when the spin is off.
    const float slow = ZRotation("nebo/solnce/luchi/rays");
    w.Tap("solnce");
    EXPECT_TRUE(spin.enabled());
    EXPECT_TRUE(sound.isPlaying());
    EXPECT_EQ(w.Events("sound", "", "nebo/solnce").back()["clip"], "sounds/chime.wav");
    w.Advance(0.3);
    EXPECT_NE(ZRotation("nebo/solnce/luchi/rays"), slow) << "spinning";
    w.Tap("solnce");
    EXPECT_FALSE(spin.enabled());
    EXPECT_FALSE(sound.isPlaying()) << "silence with the rays at rest";
    const float rest = ZRotation("nebo/solnce/luchi/rays");
    w.Advance(0.3);
    EXPECT_EQ(ZRotation("nebo/solnce/luchi/rays"), rest);

    w.Tap("knopkaPusk");
    w.Advance(1.5);
    w.Tap("solnce");
    EXPECT_TRUE(spin.enabled()) << "the sun at its end place still reacts";
}

TEST_F(StartScreen, TheRaysTurnTenDegreesASecondClockwise) {
    const Quat before = w->Find("nebo/solnce/luchi")->transform.localRotation;
    w.Advance(1);
    // Multiplying by the inverse of the earlier rotation leaves just the turn made in this second,
    // whatever the starting angle. The angle of a quaternion carries no direction, so the sign of
    // the axis tells clockwise from anticlockwise.
    const Quat turned = w->Find("nebo/solnce/luchi")->transform.localRotation * glm::inverse(before);
    EXPECT_NEAR(glm::degrees(glm::angle(turned)), luchi::kDegreesPerSecond, 0.01f);
    EXPECT_LT(glm::axis(turned).z, 0) << "clockwise as seen on the screen";
}

TEST_F(StartScreen, EveryTapOnTheTitleSaysItsNameAgainInTheCurrentLanguage) {
    GameObject* title = w->Find("zentikText");
    w.Tap("zentikText");
    // The tap has already run one frame since the click, so one frame less reaches the peak of the
    // pulse at 0.2 s.
    w.Advance(0.2 - 1.0 / 60);
    EXPECT_NEAR(title->transform.localScale.x, 1.1f, 0.01f) << "the pulse";
    w.Tap("zentikText");
    auto said = w.Events("sound", "", "Canvas/zentikText");
    ASSERT_EQ(said.size(), 2u) << "no guard: the clip starts again";
    EXPECT_EQ(said[1]["clip"], "voice/English/title.ogg");
    // The gap between the two starts is shorter than the clip, so the second began before the
    // first could have finished.
    EXPECT_LT(said[1]["t"].get<double>() - said[0]["t"].get<double>(), said[0]["length"].get<double>());
    w.Advance(0.5);
    // The second pulse began with the title at 1.1; the size must not build up from there.
    EXPECT_NEAR(title->transform.localScale.x, 1, 1e-4) << "back to its size after the last pulse";

    gm().ChangeLanguage();  // English → Russian
    w.Tap("zentikText");
    EXPECT_EQ(w.Events("sound", "", "Canvas/zentikText").back()["clip"], "voice/Russian/title.ogg");
}

TEST_F(StartScreen, ARestartDuringTheStartLeavesTheSunAtItsPlace) {
    w.Tap("knopkaPusk");
    // The flight begins at 0.4 s, so 0.7 s falls inside it.
    w.Advance(0.7);         // the sun is flying
    gm().ChangeLanguage();  // the game has started: the level restarts, every tween is cancelled
    w.Frame();
    // The sun must stand at its end place, not where the cancelled tween left it.
    EXPECT_EQ(sun().transform.localPosition, Vec3(4.3f, 3, 0));
    EXPECT_EQ(sun().transform.localScale, Vec3(1, 1, 1));
}

}  // namespace
}  // namespace zentik::testing
