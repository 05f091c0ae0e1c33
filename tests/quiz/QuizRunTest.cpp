// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The quiz run on the real "Levels" scene with the simulated clock: the intro, the rotation of
// the kinds, praise and try-again in turn, the end with balloons, stops and restarts from every
// state, the instruction text and the language.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "levels/scenery/Sharik.hpp"
#include "platform/input/Pointer.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "quiz/QuizScene.hpp"

namespace zentik::testing {
namespace {

using Quiz = QuizScene;

// QuizSounds reads the trace from `mark`, which is taken before the intro tap, so later checks
// look at the last sound in that list. Anything a tap might have caused earlier does not shift
// them.
TEST_F(Quiz, TheFirstTaskIsFindTheDigitOneSecondAfterTheIntroClipAndTheIntroTakesNoTaps) {
    // PathClipLength returns -1 when the phrase has no clip, so this assertion rejects a clip that
    // cannot be loaded as well as one too short for the tap below to fall inside the intro.
    const double intro = PathClipLength("davayproverim");
    ASSERT_GT(intro, 0.5);
    EXPECT_TRUE(quiz().stopInterf);
    EXPECT_FALSE(Active("zadachaText2"));
    // A tap on a cube during the intro: nothing is said, nothing unlocks.
    const long mark = Mark();
    TapCube(0);
    EXPECT_TRUE(QuizSounds(mark).size() == 0u ||
                QuizSounds(mark)[0]["clip"] != ClipOf("cifra_" + std::to_string(task().massivCifr[0])));
    EXPECT_TRUE(quiz().stopInterf);

    ASSERT_TRUE(AdvanceUntil([&] { return quiz().tekushayaIgra == TipIgri::NAIDICIFRU; }, 10));
    // `started` is the trace time of the StartLevel message, not the time of the tap on the start
    // screen, so the strip's movement is not counted. The clock moves in frames, hence the
    // tolerance of two.
    EXPECT_NEAR(w->time() - started, intro + 1, 2 * kFrame);
    EXPECT_TRUE(Active("igraNaidiCifru"));
    EXPECT_FALSE(Active("igraBolsheMenshe"));
    EXPECT_FALSE(Active("igraSkolko"));
    EXPECT_FALSE(Active("zadachaText"));
    EXPECT_TRUE(Active("zadachaText2"));
    EXPECT_EQ(InstructionText(), "Find the number");
    auto said = QuizSounds(mark);
    ASSERT_GE(said.size(), 1u);
    EXPECT_EQ(said.back()["clip"], ClipOf("naidiCifru"));

    // Input opens when the instruction and the named digit have both been said.
    const double posed = w->time();
    ASSERT_TRUE(UntilOpen());
    EXPECT_NEAR(w->time() - posed,
                ClipLength("naidiCifru") + ClipLength("cifra_" + std::to_string(task().pravilnayaCifra)), 2 * kFrame);
    said = QuizSounds(mark);
    EXPECT_EQ(said.back()["clip"], ClipOf("cifra_" + std::to_string(task().pravilnayaCifra)));
}

TEST_F(Quiz, TheCubesTurnOneAfterAnotherAndEachGetsItsNewDigitAtTheEndOfItsFirstHalfTurn) {
    ASSERT_TRUE(AdvanceUntil([&] { return quiz().tekushayaIgra == TipIgri::NAIDICIFRU; }, 10));
    const double posed = w->time();
    auto spriteOf = [&](int i) { return cube(i).GetComponent<SpriteRenderer>()->sprite.path; };
    for (int i = 0; i < 10; ++i) {
        // Just before its half-turn ends the cube still shows its old picture, just after the new one.
        w.Advance(posed + 0.2 * (i + 1) - kFrame / 2 - w->time());
        const std::string wanted = "art/quiz/kubik/" + std::to_string(task().massivCifr[i]) + ".svg";
        if (i > 0) {
            EXPECT_NEAR(cube(i).transform.localEulerAngles().y, 180, 20) << "cube " << i << " half-way";
        }
        w.Frame();
        EXPECT_EQ(spriteOf(i), wanted) << "cube " << i;
    }
    // The last cube changes its picture about 2.0 s after the task is posed; these 0.3 s give it
    // time for its second half-turn before all ten are measured.
    w.Advance(0.3);
    for (int i = 0; i < 10; ++i) {
        const Vec3 e = cube(i).transform.localEulerAngles();
        // An angle just short of a full turn also counts as the front: 359.995 gives min(359.995,
        // 0.005) = 0.005, which passes, while comparing e.y alone with 0 would fail.
        EXPECT_NEAR(std::min(e.y, 360 - e.y), 0, 1e-2) << "cube " << i << " faces the front again";
        EXPECT_GE(cube(i).GetComponent<SpriteRenderer>()->bounds().size().x, 1.5f) << "big enough for a finger";
    }
}

TEST_F(Quiz, AWrongTapSaysTheDigitThenTryAgainAndOpensWhenThatEndsTheTaskStaysTheSame) {
    ASSERT_TRUE(UntilOpen());
    const auto order = task().massivCifr;
    const int asked = task().pravilnayaCifra;
    const int wrong = WrongPosition();
    // The cube is first enlarged so that the 0.8 checked below must come from the tap. A cube that
    // already rested at 0.8 would pass even if the tap never touched its scale.
    cube(wrong).transform.localScale = {1.3f, 1.3f, 1.3f};
    const long mark = Mark();
    TapCube(wrong);
    // TapCube spends a frame of simulated time, so one frame is taken off to measure the clips
    // from the moment of the tap.
    const double tapped = w->time() - kFrame;
    EXPECT_TRUE(quiz().stopInterf) << "judging";
    // The second tap goes to the right digit on purpose. If it were accepted, it would add another
    // spoken digit and a right answer, which the checks for two sounds and a count of 0 would both
    // notice.
    TapCube(PositionOfDigit(asked));  // while judging: dropped
    w.Advance(0.4);
    EXPECT_NEAR(cube(wrong).transform.localScale.x, 0.8f, 1e-4) << "a tapped cube ends at 0.8";
    const double digit = ClipLength("cifra_" + std::to_string(order[wrong]));
    const double sorry = ClipLength("tryagain_1");
    ASSERT_TRUE(UntilOpen());
    EXPECT_NEAR(w->time() - tapped, digit + sorry, 3 * kFrame);
    auto said = QuizSounds(mark);
    ASSERT_EQ(said.size(), 2u) << "the tap while judging said nothing";
    EXPECT_EQ(said[0]["clip"], ClipOf("cifra_" + std::to_string(order[wrong])));
    EXPECT_EQ(said[1]["clip"], ClipOf("tryagain_1"));
    EXPECT_EQ(quiz().tekushayaIgra, TipIgri::NAIDICIFRU);
    EXPECT_EQ(quiz().kolichestvoPravilnixOtvetov, 0);
    EXPECT_EQ(task().massivCifr, order);
    EXPECT_EQ(task().pravilnayaCifra, asked);
    EXPECT_FALSE(w->Find("salyut"));

    // The next wrong tap takes the next try-again clip.
    const long second = Mark();
    // The same cube is tapped again, so the digit is the same and only the try-again clip may
    // differ. It comes after the digit, which is why the last sound is compared.
    TapCube(wrong);
    ASSERT_TRUE(UntilOpen());
    EXPECT_EQ(QuizSounds(second).back()["clip"], ClipOf("tryagain_2"));
}

TEST_F(Quiz, ARightTapSaysTheDigitThenPraisesWithASaluteOnTheCubeAndPosesTheNextTaskWhenThePraiseEnds) {
    ASSERT_TRUE(UntilOpen());
    const int right = PositionOfDigit(task().pravilnayaCifra);
    const long mark = Mark();
    TapCube(right);
    const double tapped = w->time() - kFrame;
    const double digit = ClipLength("cifra_" + std::to_string(task().pravilnayaCifra));
    ASSERT_TRUE(AdvanceUntil([&] { return w->Find("salyut") != nullptr; }, 5));
    EXPECT_NEAR(w->time() - tapped, digit, 2 * kFrame) << "the praise and the salute come after the digit";
    GameObject* salute = w->Find("salyut");
    // With no parent the salute does not depend on the panel of the answered task, which is hidden
    // as soon as the next task is posed, possibly before the salute's second is over.
    EXPECT_EQ(salute->parent(), nullptr);
    EXPECT_NEAR(salute->transform.position().x, cube(right).transform.position().x, 1e-4);
    EXPECT_NEAR(salute->transform.position().y, cube(right).transform.position().y, 1e-4);
    EXPECT_EQ(quiz().kolichestvoPravilnixOtvetov, 1);
    auto said = QuizSounds(mark);
    ASSERT_EQ(said.size(), 2u);
    EXPECT_EQ(said[1]["clip"], ClipOf("praise_1"));
    const double praised = w->time();
    ASSERT_TRUE(AdvanceUntil([&] { return quiz().tekushayaIgra == TipIgri::GDEBOLSHE; }, 5));
    EXPECT_NEAR(w->time() - praised, ClipLength("praise_1"), 2 * kFrame);
    // The salute lives 1 s, whether the praise is shorter or longer than that.
    if (w->time() < praised + 1.0 - kFrame) {
        EXPECT_TRUE(w->Find("salyut"));
    }
    // The wait depends on the praise. After a praise of 0.6 s another 0.4 s and a frame are
    // needed; after one of 1.4 s the difference is negative, so max makes it 0 and only the extra
    // frame passes.
    w.Advance(std::max(0.0, praised + 1.0 - w->time()) + kFrame);
    EXPECT_FALSE(w->Find("salyut")) << "the salute lives 1 s";
    EXPECT_TRUE(Active("igraBolsheMenshe"));
    EXPECT_FALSE(Active("igraNaidiCifru"));
    EXPECT_EQ(InstructionText(), "Where are there more?");
}

TEST_F(Quiz, TwelveRightAnswersGoThroughTheFourKindsThreeTimesThenBalloonsRiseUntilTheStop) {
    std::vector<TipIgri> kinds;
    while (quiz().kolichestvoPravilnixOtvetov < 12) {
        // The kind may be read only when no NovayaIgra is pending, since until then it still holds
        // the value from before the task. SolveCurrent waits for the same thing, but by the time
        // it returns the kind has moved on.
        ASSERT_TRUE(AdvanceUntil([&] { return !quiz().IsInvoking("NovayaIgra"); }, 15));
        kinds.push_back(quiz().tekushayaIgra);
        SolveCurrent();
        // This also keeps the loop finite. A failed assertion inside SolveCurrent leaves only that
        // helper, so the count could stay below 12 for ever; a thirteenth recorded kind ends the
        // test instead.
        ASSERT_LT(kinds.size(), 13u);
    }
    const std::vector<TipIgri> rotation{TipIgri::NAIDICIFRU, TipIgri::GDEBOLSHE, TipIgri::SKOLKO, TipIgri::GDEMENSHE};
    ASSERT_EQ(kinds.size(), 12u);
    for (size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(kinds[i], rotation[i % 4]) << "task " << i;

    // The end: every panel and both instructions gone, balloons one every 0.3 s from below.
    for (const char* name : {"igraNaidiCifru", "igraBolsheMenshe", "igraSkolko", "zadachaText", "zadachaText2"})
        EXPECT_FALSE(Active(name)) << name;
    EXPECT_TRUE(quiz().zapuskaemShariki);
    const double at = w->time();
    // Balloons at 0, 0.3 and so on up to 2.7 s make ten. Stopping half a frame before 3.0 s keeps
    // the eleventh, due at that very moment, from deciding the result, and the check below asks
    // for at least ten.
    w.Advance(3.0 - kFrame / 2);
    std::vector<double> born;  // the copies; the balloon model itself was created (and traced) with the quiz
    // The copies are picked by their time, not by a trace mark, because the first one is born at
    // the moment `at` itself and its line is already in the trace when this point is reached.
    for (long i = 0; i < Mark(); ++i)
        if (w.trace[i]["ev"] == "create" && w.trace[i]["object"] == std::string(kQuiz) + "/sharik" &&
            w.trace[i]["t"].get<double>() >= at - 1e-6)
            born.push_back(w.trace[i]["t"].get<double>());
    ASSERT_GE(born.size(), 10u);
    for (size_t i = 1; i < born.size(); ++i) EXPECT_NEAR(born[i] - born[i - 1], 0.3, kFrame + 1e-6);
    EXPECT_NEAR(born[0], at, 1e-3) << "the first one at once";
    const float half = w->mainCamera()->viewWidth() / 2;
    for (auto& child : level().children()) {
        if (child->name != "sharik" || !child->activeSelf()) continue;
        EXPECT_NE(child->GetComponent<Sharik>(), nullptr);
        EXPECT_LE(std::abs(child->transform.position().x), half) << "on the screen";
    }
    EXPECT_EQ(quiz().tekushayaIgra, TipIgri::GDEMENSHE) << "no 13th task";
    EXPECT_EQ(quiz().kolichestvoPravilnixOtvetov, 12);
    // Taps do nothing now: the last kind's instruction object is hidden, input stays locked.
    EXPECT_TRUE(quiz().stopInterf);
    // The handler is called directly because its object is inactive by now. This makes sure the
    // locked state holds in the handler as well, and that the balloons carry on afterwards.
    quiz().NajaliZadachaText2();
    EXPECT_TRUE(w->Find(std::string(kQuiz) + "/sharik")) << "balloons rising";

    // A tap on a balloon bursts it.
    GameObject* balloon = nullptr;
    for (auto& child : level().children())
        if (child->name == "sharik" && child->activeSelf() && std::abs(child->transform.position().y) < 3)
            balloon = child.get();
    ASSERT_TRUE(balloon);
    // The raw pointer must not be used once the balloon is destroyed. The Ref is taken while it is
    // alive and yields null afterwards, which is how the burst is recognised.
    Ref<GameObject> popped = balloon->ref();
    const Vec2 p = balloon->GetComponent<SpriteRenderer>()->ScreenCenter();
    w->input().PointerDown(0, p);
    w.Frame();
    w->input().PointerUp(0, p);
    w.Frame();
    EXPECT_FALSE(popped.get()) << "popped";

    // Stopped: no more balloons; those in the air finish their 6 s.
    quiz().StopLevel();
    const long stopped = Mark();
    // Seven seconds outlast the 6 s life of a balloon created just before the stop, so no active
    // copy may be left. The inactive model stays and is passed over by the activeSelf check.
    w.Advance(7);
    for (long i = stopped; i < Mark(); ++i)
        EXPECT_FALSE(w.trace[i]["ev"] == "create" && w.trace[i]["object"] == std::string(kQuiz) + "/sharik");
    for (auto& child : level().children())
        EXPECT_FALSE(child->name == "sharik" && child->activeSelf()) << "every balloon has gone";
}

TEST_F(Quiz, PraiseAndTryAgainGoOnInTurnAcrossTasksAndRestarts) {
    std::vector<std::string> praise, sorry;
    // Clips are matched against the praise and try-again phrases one by one, in the order played.
    // Spoken digits and instructions match none of them and drop out, so the two lists hold just
    // the turn-taking.
    auto collect = [&](long from) {
        for (auto& s : QuizSounds(from)) {
            const std::string clip = s["clip"];
            for (int i = 1; i <= 4; ++i)
                if (clip == ClipOf("praise_" + std::to_string(i))) praise.push_back("praise_" + std::to_string(i));
            for (int i = 1; i <= 3; ++i)
                if (clip == ClipOf("tryagain_" + std::to_string(i))) sorry.push_back("tryagain_" + std::to_string(i));
        }
    };
    const long mark = Mark();
    for (int round = 0; round < 2; ++round) {
        // A wrong tap and a right one in the find-the-digit task, then a restart.
        ASSERT_TRUE(UntilOpen());
        TapCube(WrongPosition());
        ASSERT_TRUE(UntilOpen());
        // SolveCurrent returns only when the next task is posed, so the loop below already sees
        // GDEBOLSHE. With the old kind still in place it would end at once and skip the other
        // three tasks.
        SolveCurrent();
        // Through the other three kinds (each praised) to the next find-the-digit task.
        while (quiz().tekushayaIgra != TipIgri::NAIDICIFRU) SolveCurrent();
        ASSERT_TRUE(UntilOpen());
        TapCube(WrongPosition());
        ASSERT_TRUE(UntilOpen());
        SolveCurrent();
        w.Tap("povtoritButton");
        EXPECT_EQ(quiz().kolichestvoPravilnixOtvetov, 0);
    }
    collect(mark);
    // Five right answers a round, so the second round starts with the second praise.
    EXPECT_EQ(praise, (std::vector<std::string>{"praise_1", "praise_2", "praise_3", "praise_4", "praise_1", "praise_2",
                                                "praise_3", "praise_4", "praise_1", "praise_2"}));
    // Each round has two wrong taps. The restart does not reset the turn, so the second round goes
    // on with the third clip, and its second wrong tap wraps round to the first.
    EXPECT_EQ(sorry, (std::vector<std::string>{"tryagain_1", "tryagain_2", "tryagain_3", "tryagain_1"}));
}

TEST_F(Quiz, TheShuffleIsAPermutationAfterAnyNumberOfTasksAndTheLastPositionIsNeverAsked) {
    std::set<std::vector<int>> orders;
    std::set<int> askedPositions;
    for (int n = 0; n < 400; ++n) {
        task().PeremeshatMassivCifr();
        // A copy is sorted, because the task's own array must keep its shuffled order for the
        // position checks below and for the next shuffle.
        auto sorted = task().massivCifr;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9})) << "after " << n + 1 << " shuffles";
        ASSERT_NE(task().pravilnayaCifra, task().massivCifr[9]);
        askedPositions.insert(PositionOfDigit(task().pravilnayaCifra));
        orders.insert(task().massivCifr);
    }
    EXPECT_EQ(askedPositions.size(), 9u) << "positions 0 to 8 are all asked for";
    // Ten digits have 3,628,800 orders. Among 400 fair shuffles there are 79,800 pairs, so about
    // 0.02 repeats are expected; the limit of 390 leaves ample room for chance yet catches a
    // shuffle that keeps returning to a few orders.
    EXPECT_GT(orders.size(), 390u) << "a new order each time";
}

TEST_F(Quiz, TappingTheInstructionRepeatsItAndTheSameDigitWithoutReshufflingOrTurning) {
    ASSERT_TRUE(UntilOpen());
    // Input may open while the last cubes are still turning (the instruction can be shorter
    // than the turns): let them finish, so that any turn after the tap would be a new one.
    w.Advance(3.0);
    const auto order = task().massivCifr;
    const int asked = task().pravilnayaCifra;
    const long mark = Mark();
    w.Tap("zadachaText2");
    EXPECT_TRUE(quiz().stopInterf);
    w.Tap("zadachaText2");            // while it is said again: dropped
    TapCube(PositionOfDigit(asked));  // dropped as well
    ASSERT_TRUE(UntilOpen());
    auto said = QuizSounds(mark);
    ASSERT_EQ(said.size(), 2u);
    EXPECT_EQ(said[0]["clip"], ClipOf("naidiCifru"));
    EXPECT_EQ(said[1]["clip"], ClipOf("cifra_" + std::to_string(asked)));
    EXPECT_EQ(task().massivCifr, order);
    EXPECT_EQ(task().pravilnayaCifra, asked);
    for (long i = mark; i < Mark(); ++i)
        EXPECT_FALSE(w.trace[i]["ev"] == "tween" && w.trace[i]["name"] == "rotate") << "no cube turns";
    EXPECT_EQ(w.Events("tween", "scale", std::string(kQuiz) + "/quizCanvas/zadachaText2").size() >= 2, true)
        << "the text pulses";
}

TEST_F(Quiz, ATapOnNoCubeLeavesInputOpen) {
    ASSERT_TRUE(UntilOpen());
    // The cube's handler asks what is under the finger; off every cube there is no digit.
    PointerEvent nowhere;
    nowhere.screen = {5, 5};
    const long mark = Mark();
    // Calling the handler directly gives it a point in the corner with no cube beneath it. Were
    // such a point judged as an answer, input would lock and a clip would be said.
    task().CifraKubikClick(nowhere);
    w.Frame();
    EXPECT_FALSE(quiz().stopInterf);
    EXPECT_TRUE(QuizSounds(mark).empty());
    // A finger on the meadow between the cubes: nothing locks either.
    w->input().PointerDown(0, {1063, 529});
    w.Frame();
    w->input().PointerUp(0, {1063, 529});
    w.Frame();
    EXPECT_FALSE(quiz().stopInterf);
    TapCube(WrongPosition());
    EXPECT_TRUE(quiz().stopInterf) << "and the next tap on a cube is judged";
}

TEST_F(Quiz, APhraseWithoutAClipWaitsAShortPauseWithOneLogLine) {
    ASSERT_TRUE(UntilOpen());
    // The praise list is replaced by a single phrase that has no clip, so the right answer below
    // is bound to pick it.
    quiz().pravilnieClipiPrhases = {"noSuchPraise"};
    const long mark = Mark();
    TapCube(PositionOfDigit(task().pravilnayaCifra));
    ASSERT_TRUE(AdvanceUntil([&] { return quiz().kolichestvoPravilnixOtvetov == 1; }, 5));
    // The count rises when the digit has been said and the praise is due, so the pause is measured
    // from here and does not include the digit's clip.
    const double judged = w->time();
    int logs = 0;
    for (long i = mark; i < Mark(); ++i)
        if (w.trace[i]["ev"] == "log" &&
            w.trace[i]["text"].get<std::string>().find("noSuchPraise") != std::string::npos)
            ++logs;
    EXPECT_EQ(logs, 1);
    ASSERT_TRUE(AdvanceUntil([&] { return quiz().tekushayaIgra == TipIgri::GDEBOLSHE; }, 5));
    EXPECT_NEAR(w->time() - judged, 1.0, 2 * kFrame) << "a second for the missing clip: neither at once nor never";
}

TEST_F(Quiz, AChangeOfLanguageRewritesTheInstructionAtOnceExceptDuringHowMany) {
    struct Case {
        TipIgri kind;
        const char* russian;  // nullptr: the line is left as it was
    };
    const Case cases[] = {{TipIgri::NAIDICIFRU, "Найди цифру"},
                          {TipIgri::GDEBOLSHE, "Где больше?"},
                          {TipIgri::SKOLKO, nullptr},
                          {TipIgri::GDEMENSHE, "Где меньше?"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(AdvanceUntil([&] { return quiz().tekushayaIgra == c.kind; }, 20));
        // English is set first so that the switch to Russian is a real change for each kind, and
        // `before` holds the line just ahead of it. For SKOLKO the text must then equal `before`,
        // whatever it was.
        w->localization().SetLanguage("English");
        const std::string before = InstructionText();
        w->localization().SetLanguage("Russian");
        if (c.russian)
            EXPECT_EQ(InstructionText(), c.russian) << static_cast<int>(c.kind);
        else
            EXPECT_EQ(InstructionText(), before) << "how many leaves it";
        w->localization().SetLanguage("English");
        // Solving moves the quiz on to the kind of the next case. The last case has none after it,
        // so its task is left unanswered.
        if (c.kind != TipIgri::GDEMENSHE) SolveCurrent();
    }
}

// --- stops and restarts ---

enum class State { Intro, Instruction, Open, Judging, Celebrating };

// Brings the quiz into one of five states before a stop or a restart, so each TEST_P below runs
// once per state. A new State needs a case in ReachState, a name in StateName and an entry in the
// instantiation.
class QuizStop : public QuizScene, public ::testing::WithParamInterface<State> {
protected:
    // A failed ASSERT in here leaves only this method: the failure is recorded, but the calling
    // test goes on from whatever state was reached.
    void ReachState(State s) {
        switch (s) {
            case State::Intro:
                // The first test requires the intro clip to be longer than 0.5 s, so this moment
                // still lies within it and no task has been posed.
                w.Advance(0.5);
                break;
            case State::Instruction:
                ASSERT_TRUE(AdvanceUntil([&] { return quiz().tekushayaIgra == TipIgri::NAIDICIFRU; }, 10));
                w.Advance(0.3);  // the cubes are turning
                break;
            case State::Open:
                ASSERT_TRUE(UntilOpen());
                break;
            case State::Judging:
                ASSERT_TRUE(UntilOpen());
                // The right digit is tapped so that a count, a praise and a next task all lie
                // ahead when the stop comes; a wrong one would leave only the try-again to cancel.
                TapCube(PositionOfDigit(task().pravilnayaCifra));
                w.Advance(0.1);
                break;
            case State::Celebrating:
                while (quiz().kolichestvoPravilnixOtvetov < 12) SolveCurrent();
                w.Advance(0.1);
                ASSERT_TRUE(quiz().zapuskaemShariki);
                break;
        }
    }
};

TEST_P(QuizStop, AStopLeavesTheFindTheDigitPanelAndNothingPending) {
    ReachState(GetParam());
    quiz().StopLevel();
    EXPECT_TRUE(Active("igraNaidiCifru"));
    for (const char* name : {"igraBolsheMenshe", "igraSkolko", "zadachaText", "zadachaText2"})
        EXPECT_FALSE(Active(name)) << name;
    for (const char* call : {"NovayaIgra", "VklyuchitInterfeys", "PokazatOkoskoOcenit"})
        EXPECT_FALSE(quiz().IsInvoking(call)) << call;
    EXPECT_FALSE(task().IsInvoking("playPravilnuyuCifru"));
    EXPECT_FALSE(quiz().zapuskaemShariki);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(cube(i).transform.localRotation, Quat(1, 0, 0, 0)) << "cube " << i << " faces the front";
        EXPECT_EQ(cube(i).transform.localScale, Vec3(0.8f, 0.8f, 0.8f));
    }
    // Both values are read after the stop, so the test does not say what they should be, only that
    // 20 more seconds change neither. A judgement or a new task that survived the stop would show
    // up here.
    const int count = quiz().kolichestvoPravilnixOtvetov;
    const TipIgri kind = quiz().tekushayaIgra;
    const long mark = Mark();
    w.Advance(20);
    EXPECT_TRUE(QuizSounds(mark).empty()) << "nothing planned is said later";
    EXPECT_EQ(quiz().kolichestvoPravilnixOtvetov, count);
    EXPECT_EQ(quiz().tekushayaIgra, kind);
    for (long i = mark; i < Mark(); ++i)
        EXPECT_FALSE(w.trace[i]["ev"] == "create" && w.trace[i]["object"] == std::string(kQuiz) + "/sharik");
}

TEST_P(QuizStop, TheRepeatButtonStartsTheQuizAfresh) {
    ReachState(GetParam());
    const long mark = Mark();
    w.Tap("povtoritButton");
    const double restarted = w->time() - kFrame;
    EXPECT_GE(w.IndexOf("sound", "", kQuiz, mark), 0) << "the intro is said again";
    EXPECT_EQ(quiz().kolichestvoPravilnixOtvetov, 0);
    EXPECT_TRUE(quiz().stopInterf);
    EXPECT_FALSE(Active("zadachaText2"));
    // The kind alone is not enough: in the Instruction, Open and Judging states it is already
    // NAIDICIFRU from the run before the restart, and the wait would end at once. The instruction
    // text, hidden by the restart, shows that the new task is really posed.
    ASSERT_TRUE(
        AdvanceUntil([&] { return quiz().tekushayaIgra == TipIgri::NAIDICIFRU && Active("zadachaText2"); }, 10));
    EXPECT_NEAR(w->time() - restarted, PathClipLength("davayproverim") + 1, 2 * kFrame);
    EXPECT_EQ(QuizSounds(mark).back()["clip"], ClipOf("naidiCifru"));
    ASSERT_TRUE(UntilOpen());
}

// The parameter's number indexes the array, so the names must stay in the order of the State
// enumerators. They become the last part of the test's name, where GoogleTest accepts only
// distinct names without spaces or punctuation.
std::string StateName(const ::testing::TestParamInfo<State>& info) {
    static const char* const names[] = {"Intro", "Instruction", "Open", "Judging", "Celebrating"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(EveryState, QuizStop,
                         ::testing::Values(State::Intro, State::Instruction, State::Open, State::Judging,
                                           State::Celebrating),
                         StateName);

}  // namespace
}  // namespace zentik::testing
