// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The carousel follows a finger: a sideways swipe on the level turns it one level, by the same
// rules as the next and back buttons; short, upward or button-borne slides turn nothing.
#include <gtest/gtest.h>

#include "frame/GameManager.hpp"
#include "support/TestWorld.hpp"

namespace zentik::testing {
namespace {

class CarouselSwipe : public ::testing::Test {
protected:
    void SetUp() override { w.Open(); }
    GameManager& gm() { return *w->FindWithTag("GameController")->GetComponent<GameManager>(); }
    void StartGame() {
        w.Tap("knopkaPusk");
        w.Advance(1.5);
        ASSERT_FALSE(gm().isMoving);
    }
    // One finger: down, moved a step a frame for `frames` frames, lifted; then the slide's time.
    void Slide(Vec2 from, Vec2 to, int frames = 15, double settle = 1.1) {
        w->input().PointerDown(0, from);
        w.Frame();
        for (int i = 1; i <= frames; ++i) {
            w->input().PointerMove(0, from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
            w.Frame();
        }
        w->input().PointerUp(0, to);
        w.Frame();
        w.Advance(settle);
    }
    // On the level, clear of every button (1920 x 1080).
    static constexpr Vec2 kRight{1400, 800}, kLeft{700, 800};

    TestWorld w;
};

TEST_F(CarouselSwipe, ASwipeLeftTurnsOneLevelHoweverLongAndASwipeRightTurnsBack) {
    StartGame();
    Slide(kRight, kLeft - Vec2(500, 0));
    EXPECT_EQ(gm().tekushayaCifra, 1) << "one level a swipe";
    EXPECT_FALSE(gm().isMoving);
    EXPECT_TRUE(w->Find("level_1"));
    Slide(kLeft, kRight);
    EXPECT_EQ(gm().tekushayaCifra, 0);
}

TEST_F(CarouselSwipe, ASwipeDoesWhatItsButtonCouldDoAndNothingElse) {
    Slide(kRight, kLeft);
    EXPECT_EQ(gm().tekushayaCifra, 0) << "the start screen has no next button";
    EXPECT_FALSE(gm().igraNachalas);

    StartGame();
    Slide(kLeft, kRight);
    EXPECT_EQ(gm().tekushayaCifra, 0) << "no back from level 0";

    Slide(kRight, kLeft, 15, 0);
    ASSERT_TRUE(gm().isMoving);
    Slide(kRight, kLeft);
    EXPECT_EQ(gm().tekushayaCifra, 1) << "nothing while the strip moves";
}

TEST_F(CarouselSwipe, NothingWhileTheButtonsAreHiddenForANarration) {
    gm().ChangeHideButtons(true);
    StartGame();  // level 0 narrates for several seconds, its buttons faded out
    Slide(kRight, kLeft);
    EXPECT_EQ(gm().tekushayaCifra, 0);
    w.Advance(10);  // the narration is over
    Slide(kRight, kLeft);
    EXPECT_EQ(gm().tekushayaCifra, 1);
}

TEST_F(CarouselSwipe, ShortUpwardOrButtonBorneSlidesTurnNothing) {
    StartGame();
    Slide(kRight, kRight - Vec2(40, 0));
    EXPECT_EQ(gm().tekushayaCifra, 0) << "a short slide is a tap";
    Slide(kRight, kRight - Vec2(300, 400));
    EXPECT_EQ(gm().tekushayaCifra, 0) << "more up than sideways";
    const Vec2 next = w->Find("nextButton")->GetComponent<PointerTarget>()->ScreenCenter();
    Slide(next, next - Vec2(700, 0));
    EXPECT_EQ(gm().tekushayaCifra, 0) << "a finger that landed on a button keeps to the button, lifted off it";
    w.Tap("settingsButton");
    ASSERT_TRUE(w->Find("PanelNastroek"));
    Slide(kRight, kLeft);
    EXPECT_EQ(gm().tekushayaCifra, 0) << "a slide on an open window";
}

}  // namespace
}  // namespace zentik::testing
