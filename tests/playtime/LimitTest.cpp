// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The daily play-time limit: reached in a level and in the quiz, what is let finish first, the
// Rest scene and its goodbye, a relaunch on the same day and on the next.
#include "PlayTimeScene.hpp"
#include "frame/GameManager.hpp"
#include "platform/input/Input.hpp"
#include "quiz/NaidiCifru.hpp"
#include "quiz/Proverka.hpp"

namespace zentik::testing {
namespace {

using Limit = PlayTimeScene;

TEST_F(Limit, InALevelTheNarrationEndsFirstThenRestAndItsGoodbye) {
    // Four seconds are left of 15 minutes: SetLimit enters 15 * 60 - 4 = 896 seconds as already
    // played today.
    SetLimit(15, 4);
    w.Open("Levels");
    w.Tap("knopkaPusk");
    // TimeOf gives -1 until the event is in the trace, so ">= 0" reads as "has happened", here and
    // with RestLoaded and GoodbyeSaid.
    ASSERT_TRUE(AdvanceUntil([&] { return TimeOf("message", "StartLevel", "content/level_0") >= 0; }, 5));
    EXPECT_EQ(Played().levels[0], 1);
    ASSERT_TRUE(AdvanceUntil([&] { return RestLoaded() >= 0; }, 40));

    const auto narration = w.Events("sound", "", "content/level_0").front();
    const double narrationEnd = narration["t"].get<double>() + narration["length"].get<double>();
    // These two lines check the test's own setting: the narration must begin before the limit is
    // reached and end well after it, or there would be nothing to wait for.
    ASSERT_LT(narration["t"].get<double>(), 4.0);
    ASSERT_GT(narrationEnd, 6.0) << "the narration outlasts the 4 s left, or this test shows nothing";
    EXPECT_GE(RestLoaded(), narrationEnd) << "the narration is let finish";
    EXPECT_LE(RestLoaded(), narrationEnd + 0.6 + 2.0 / 60) << "then the fade, 0.5 s and a frame";
    ASSERT_TRUE(AdvanceUntil([&] { return GoodbyeSaid() >= 0; }, 3));
    EXPECT_NEAR(GoodbyeSaid() - RestLoaded(), 1.0, 2.0 / 60);
    EXPECT_TRUE(w.Events("sound", "", "otdih/otdihMusic").size() == 1u) << "the evening tune";

    // Play time stops counting on the Rest scene.
    const double counted = Played().seconds;
    w.Advance(5);
    EXPECT_EQ(Played().seconds, counted);
}

TEST_F(Limit, PlayCountsInBothScenesButNotUnderAWindowOrInTheBackground) {
    SetLimit(15, 600);
    w.Open("Levels");
    // Later values are compared with this one, because SetLimit has already entered 300 seconds
    // for today.
    const double start = Played().seconds;
    w.Advance(2);
    EXPECT_NEAR(Played().seconds - start, 2.0, 2.0 / 60);
    w.Tap("settingsButton");
    w.Advance(3);
    // The window is closed while the game is in the background, so the two reasons for not
    // counting overlap. Of the nine seconds since `start`, the first two and the last one count:
    // 3.0.
    w->system().SetInBackground(true);
    w.Tap("closeButton");
    w.Advance(3);
    w->system().SetInBackground(false);
    w.Advance(1);
    EXPECT_NEAR(Played().seconds - start, 3.0, 4.0 / 60);

    // The colouring book counts too, and there the limit has nothing to wait for.
    w.Load("Raskraska");
    w.Advance(2);
    EXPECT_NEAR(Played().seconds - start, 5.0, 6.0 / 60);
    // Goes past the limit at once instead of playing for ten minutes.
    Dnevnik::Get().AddSeconds(Today(), 600);
    ASSERT_TRUE(AdvanceUntil([&] { return RestLoaded() >= 0; }, 1));
}

TEST_F(Limit, PlayBeforeMidnightCountsForThatDayAndAfterItForTheNext) {
    // Replaces the ten o'clock from SetUp, and does so before the scene opens, so that the first
    // frames already count for the late evening.
    w->system().SetClockForTests(SystemServices::LocalTime(2027, 1, 2, 23, 59, 58));
    w.Open("Levels");
    const double before = Dnevnik::Get().Day("2027-01-02").seconds;
    w.Advance(2);
    EXPECT_NEAR(Dnevnik::Get().Day("2027-01-02").seconds - before, 2.0, 2.0 / 60);
    EXPECT_EQ(Dnevnik::Get().Day("2027-01-03").seconds, 0);
    w->system().SetClockForTests(SystemServices::LocalTime(2027, 1, 3, 0, 0, 1));
    // Just the three seconds played go to the new day; the jump of the clock itself adds nothing
    // to either day.
    w.Advance(3);
    EXPECT_NEAR(Dnevnik::Get().Day("2027-01-02").seconds - before, 2.0, 2.0 / 60) << "yesterday stays as it was";
    EXPECT_NEAR(Dnevnik::Get().Day("2027-01-03").seconds, 3.0, 2.0 / 60);
    // A clock set back to yesterday counts there again.
    w->system().SetClockForTests(SystemServices::LocalTime(2027, 1, 2, 23, 0, 0));
    w.Advance(1);
    EXPECT_NEAR(Dnevnik::Get().Day("2027-01-02").seconds - before, 3.0, 2.0 / 60);
}

class QuizLimit : public PlayTimeScene {
protected:
    Proverka& quiz() { return *w->Find("content/level_10", true)->GetComponent<Proverka>(); }
    NaidiCifru& task() { return *w->Find("content/level_10", true)->GetComponent<NaidiCifru>(); }
    // The first of the ten positions whose digit is the right one, or, with false, the first whose
    // digit is another; -1 if there is none. The result is put at the end of a cube's name to tap
    // it.
    int PositionOf(bool right) {
        for (int i = 0; i < 10; ++i)
            if ((task().massivCifr[i] == task().pravilnayaCifra) == right) return i;
        return -1;
    }
    // The quiz opened from the start screen, its first task posed and open for taps.
    void OpenFirstTask() {
        w.Open("Levels");
        w.Tap("proverkaButton");
        // A failed ASSERT leaves only this function, and the calling test goes on. Waiting for
        // stopInterf to clear matters, as the tests tap a cube straight after this.
        ASSERT_TRUE(
            AdvanceUntil([&] { return quiz().tekushayaIgra == TipIgri::NAIDICIFRU && !quiz().stopInterf; }, 20));
    }
};

TEST_F(QuizLimit, TheTaskUnderWayIsAnsweredFirst) {
    SetLimit(15, 1000);
    OpenFirstTask();
    Dnevnik::Get().AddSeconds(Today(), 1000);  // the limit passes while the task is posed
    w.Tap("NaidiCifruKubiki" + std::to_string(PositionOf(false)));
    w.Advance(6);
    ASSERT_LT(RestLoaded(), 0) << "a wrong answer leaves the task under way";
    // Taps are closed for a while after a wrong answer, so the right one has to wait until they
    // are open again.
    ASSERT_TRUE(AdvanceUntil([&] { return !quiz().stopInterf; }, 10));
    const double right = w->time();
    w.Tap("NaidiCifruKubiki" + std::to_string(PositionOf(true)));
    ASSERT_TRUE(AdvanceUntil([&] { return RestLoaded() >= 0; }, 5));
    EXPECT_LT(RestLoaded() - right, 0.6 + 4.0 / 60) << "the fade starts at the right answer";
}

TEST_F(QuizLimit, NoAnswerWaitsThirtySecondsAtMost) {
    SetLimit(15, 1000);
    OpenFirstTask();
    Dnevnik::Get().AddSeconds(Today(), 1000);
    const double reached = w->time();
    ASSERT_TRUE(AdvanceUntil([&] { return RestLoaded() >= 0; }, 40));
    // Thirty seconds of waiting for an answer and half a second of fade.
    EXPECT_NEAR(RestLoaded() - reached, 30.5, 3.0 / 60);
}

TEST_F(Limit, InKioskModeTooAndTheBackKeyDoesNotLeaveRest) {
    w->system().SetKiosk(true);
    SetLimit(30, 1);
    w.Open("Levels");
    ASSERT_TRUE(AdvanceUntil([&] { return RestLoaded() >= 0; }, 3)) << "the start screen narrates nothing";
    w.Advance(2);
    // Back is pressed several times with pauses between, so that a scene change or a quit set off
    // by one press would have time to show.
    for (int i = 0; i < 3; ++i) {
        w->input().Back();
        w.Advance(0.5);
    }
    EXPECT_FALSE(w->system().quitRequested());
    EXPECT_EQ(w.Events("scene").size(), 2u) << "Levels, then Rest, and nothing after";
}

TEST_F(Limit, ALaunchOnTheSameDayOpensOnRestTheNextDayOnTheMainScreen) {
    SetLimit(15, 0);
    w.Open("Startup");
    ASSERT_TRUE(AdvanceUntil([&] { return w.Events("scene").size() >= 2; }, 5));
    EXPECT_EQ(w.Events("scene").back()["name"], "Rest");

    // A main screen opened on that day (the home of the colouring book, say) sends the child back.
    w.Load("Levels");
    ASSERT_TRUE(AdvanceUntil([&] { return w.Events("scene").back()["name"] == "Rest"; }, 2));

    // Moving the clock also changes what Today() returns, so from here on Played() reads the
    // record of 3 January, which starts from zero.
    Day(3);
    w.Load("Startup");
    ASSERT_TRUE(AdvanceUntil([&] { return w.Events("scene").back()["name"] != "Startup"; }, 5));
    EXPECT_EQ(w.Events("scene").back()["name"], "Levels");
    // Long enough for the main screen to have sent the child to Rest, which it did within two
    // seconds on the day before.
    w.Advance(3);
    EXPECT_EQ(w.Events("scene").back()["name"], "Levels") << "a fresh day";
    EXPECT_GT(Played().seconds, 2.0);
}

TEST_F(Limit, RestTapsOnlyNodAndTheGearsGateOffersMoreMinutesOrQuitting) {
    SetLimit(15, 0);
    w.Open("Rest");
    w.Tap("zayac");
    EXPECT_FALSE(w.Events("tween", "scale", "zayac").empty()) << "the bunny nods";
    w.Advance(1);
    EXPECT_EQ(w.Events("scene").size(), 1u);

    // Closing the gate leads nowhere.
    w.Tap("shesterenka");
    ASSERT_TRUE(AdvanceUntil([&] { return shown("okoshko"); }, 2));
    // Gives the gate's window time to open before its close button is tapped; PassGate waits as
    // long.
    w.Advance(0.8);
    w.Tap("zakritButton");
    w.Advance(1);
    EXPECT_FALSE(shown("otdihOkno"));

    w.Tap("shesterenka");
    PassGate();
    ASSERT_TRUE(shown("otdihOkno"));
    ASSERT_TRUE(shown("vihodButton"));
    w.Tap("eshcheButton");
    EXPECT_EQ(Played().extraMinutes, 15);
    ASSERT_TRUE(AdvanceUntil([&] { return w.Events("scene").back()["name"] == "Levels"; }, 2));
    w.Advance(3);
    EXPECT_EQ(w.Events("scene").back()["name"], "Levels") << "15 more minutes to play";

    // Once they are played, Rest again; its quit button ends the game.
    Dnevnik::Get().AddSeconds(Today(), 15 * 60);
    ASSERT_TRUE(AdvanceUntil([&] { return w.Events("scene").back()["name"] == "Rest"; }, 2));
    w.Advance(1);
    w.Tap("shesterenka");
    PassGate();
    w.Tap("vihodButton");
    EXPECT_TRUE(w->system().quitRequested());
}

}  // namespace
}  // namespace zentik::testing
