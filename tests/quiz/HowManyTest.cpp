// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The how-many kind on the real quiz, with the simulated clock: the fruit and their count, the
// three cubes' digits and where the wrong ones go, the bees that bring the cubes and fly off, a
// right and a wrong tap with their timings, the task text, the fruit in turn, and a stop while the
// cubes fly.
#include <gtest/gtest.h>

#include <set>

#include "platform/render/SpriteRenderer.hpp"
#include "quiz/QuizScene.hpp"

namespace zentik::testing {
namespace {

// Plays the real quiz forward by solving its tasks until the how-many kind comes up, then compares
// the fields of count() and quiz() with what the scene's objects show. Time moves only as the
// tests drive the simulated world, so the order of taps, Advance calls and checks is part of what
// is tested. Sound checks take Mark() before a tap and read QuizSounds(mark) afterwards, which
// leaves out what was said earlier. Tests that tap a cube or the text first wait for UntilOpen(),
// because taps are dropped while the quiz holds input closed.
class HowMany : public QuizScene {
protected:
    // The run brought to its first how-many task, as it is posed.
    void ToHowMany() {
        while (quiz().tekushayaIgra != TipIgri::SKOLKO || quiz().IsInvoking("NovayaIgra")) SolveCurrent();
        // The loop also runs on while NovayaIgra is pending, so a how-many task already answered,
        // with its successor due, is not mistaken for a fresh one. A fatal assertion in a helper
        // leaves only the helper; the calling test would still go on.
        ASSERT_EQ(quiz().tekushayaIgra, TipIgri::SKOLKO);
    }
    // Takes a cube number from 1 to 3; anything other than 1 or 2 reads cifra3, so a wrong number
    // would go unnoticed here.
    int DigitOn(int n) { return n == 1 ? count().cifra1 : n == 2 ? count().cifra2 : count().cifra3; }
    std::string SpriteOf(GameObject& o) { return o.GetComponent<SpriteRenderer>()->sprite.path; }
    // Walks the whole tree under the quiz with an explicit stack, so it finds a bee both while it
    // hangs on a cube and after it becomes a child of the quiz. The rfind call with position 0 is
    // a starts-with test. An inactive bee is not reported, though its children are still visited.
    std::vector<GameObject*> Bees() {
        std::vector<GameObject*> out;
        std::vector<GameObject*> stack{&level()};
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            if (o->name.rfind("pchelka", 0) == 0 && o->activeSelf()) out.push_back(o);
            for (auto& c : o->children()) stack.push_back(c.get());
        }
        return out;
    }
    // Compares x and y relative to the parent and ignores z, so the expected value must be in the
    // space of the object's present parent.
    void ExpectAt(const GameObject& o, Vec3 local, const std::string& what) {
        EXPECT_NEAR(o.transform.localPosition.x, local.x, 1e-3) << what;
        EXPECT_NEAR(o.transform.localPosition.y, local.y, 1e-3) << what;
    }
};

TEST_F(HowMany, TheFruitAreOneKindAndAsManyActiveSlotsAsTheAnswerFrom1To8) {
    ToHowMany();
    // Fatal on purpose: the loop at the end indexes yabloki up to slot otvet - 1, which is 7 for
    // the largest answer.
    ASSERT_GE(count().yabloki.size(), 8u);
    ASSERT_GE(count().frukti.size(), 5u) << "at least five kinds of fruit";
    EXPECT_FALSE(Active("zadachaText2"));
    EXPECT_TRUE(Active("zadachaText"));
    EXPECT_TRUE(Active("igraSkolko"));
    std::set<int> seen;
    for (int task = 0; task < 60; ++task) {
        // Poses a new task directly, without answering the old one or waiting for its animations.
        // Task 0 keeps the one the run itself posed, so that one is checked too.
        if (task > 0) count().IgraSkolko();
        const int otvet = count().otvet;
        ASSERT_GE(otvet, 1);
        ASSERT_LE(otvet, 8);
        seen.insert(otvet);
        std::set<std::string> kinds;
        int active = 0;
        for (auto& ref : count().yabloki) {
            if (!ref->activeSelf()) continue;
            ++active;
            kinds.insert(SpriteOf(*ref));
        }
        EXPECT_EQ(active, otvet);
        EXPECT_EQ(kinds.size(), 1u) << "all of one kind";
        // Three different digits, exactly one of them the answer, on the right cube.
        std::set<int> digits{count().cifra1, count().cifra2, count().cifra3};
        EXPECT_EQ(digits.size(), 3u);
        int right = 0;
        for (int n = 1; n <= 3; ++n) {
            // The comparison adds 1 for a match and 0 otherwise, so after three cubes the sum is
            // the number of cubes showing the answer.
            right += DigitOn(n) == otvet;
            EXPECT_EQ(SpriteOf(countCube(n)), quiz().kubiki[DigitOn(n)].path) << "cube " << n << " shows its digit";
            EXPECT_GE(DigitOn(n), 0);
            EXPECT_LE(DigitOn(n), 9);
        }
        EXPECT_EQ(right, 1);
        EXPECT_EQ(DigitOn(count().pravilniKubik), otvet);
    }
    // The assertions above let only 1 to 8 into the set, so a size of 8 means that none of them is
    // missing.
    EXPECT_EQ(seen.size(), 8u) << "every count from 1 to 8 comes up";
    // The fruit pop up one after another, slot i 0.2 x i s after posing.
    count().IgraSkolko();
    w.Advance(0.3 + kFrame);
    EXPECT_NEAR(count().yabloki[0]->transform.localScale.x, 1, 1e-4);
    // The last possible slot, 7, starts 0.2 x 7 = 1.4 s after slot 0. Added to the 0.3 s already
    // waited, this leaves even a task of eight fruit fully grown, whatever answer was drawn.
    w.Advance(0.2 * 7 + kFrame);
    for (int i = 0; i < count().otvet; ++i) EXPECT_NEAR(count().yabloki[i]->transform.localScale.x, 1, 1e-4);
}

TEST_F(HowMany, TheWrongDigitsGoToTheOtherCubesInAscendingOrder) {
    ToHowMany();
    for (int right = 1; right <= 3; ++right) {
        SCOPED_TRACE(right);
        // The answer is set by hand: draws 0 to 29 give 1 to 8 three times over, then 1 to 6
        // again, so each answer meets each position of the right cube.
        for (int draw = 0; draw < 30; ++draw) {
            count().otvet = 1 + draw % 8;
            count().pravilniKubik = right;
            SpritePath first, second;
            count().PoluchitNePravilnieSprayti(first, second);
            // Built in rising order, so with the right cube at 2 the list is {1, 3}: the first
            // path must match cube 1 and the second cube 3.
            std::vector<int> wrongCubes;
            for (int n = 1; n <= 3; ++n)
                if (n != right) wrongCubes.push_back(n);
            EXPECT_EQ(DigitOn(right), count().otvet);
            EXPECT_EQ(quiz().kubiki[DigitOn(wrongCubes[0])].path, first.path)
                << "the first wrong digit on cube " << wrongCubes[0];
            EXPECT_EQ(quiz().kubiki[DigitOn(wrongCubes[1])].path, second.path);
            EXPECT_NE(DigitOn(wrongCubes[0]), count().otvet);
            EXPECT_NE(DigitOn(wrongCubes[1]), count().otvet);
            EXPECT_NE(DigitOn(wrongCubes[0]), DigitOn(wrongCubes[1]));
        }
    }
}

TEST_F(HowMany, BeesBringTheCubesOnlyTheFirstMirroredThenLetGoAndFlyOffTheScreen) {
    ToHowMany();
    const double posed = w->time();
    const Vec3 waiting[] = {quiz().kubik1StartPos, quiz().kubik2StartPos, quiz().kubik3StartPos};
    const Vec3 places[] = {Skolko::kubik1pos, Skolko::kubik2pos, Skolko::kubik3pos};
    const Vec3 exits[] = {quiz().pchelka1pos, quiz().pchelka2pos, quiz().pchelka3pos};
    // Copies of the references, taken while the bees exist. They are separate from the fields of
    // count(), so an empty one later shows that the bee itself is gone, not just that a field was
    // cleared.
    Ref<GameObject> bees[] = {count().pchelka1, count().pchelka2, count().pchelka3};
    for (int n = 1; n <= 3; ++n) {
        GameObject* bee = bees[n - 1].get();
        ASSERT_TRUE(bee) << "bee " << n;
        EXPECT_EQ(bee->name, "pchelka" + std::to_string(n)) << "named after its field";
        EXPECT_EQ(bee->parent(), &countCube(n)) << "it carries its cube";
        ExpectAt(*bee, Skolko::pchelkaLocalpos, "hangs above its cube");
        EXPECT_NEAR(bee->transform.localScale.x, n == 1 ? -1 : 1, 1e-6) << "only the first is mirrored";
        EXPECT_NEAR(bee->transform.localScale.y, 1, 1e-6);
        // Off screen, nearer its place after half the flight.
        EXPECT_GT(glm::length(countCube(n).transform.localPosition - places[n - 1]), 5.f);
    }
    EXPECT_EQ(Bees().size(), 3u);
    // The wings beat.
    auto* wings = bees[0]->FindChild("risunok/krylo1");
    ASSERT_TRUE(wings);
    // More than two different heights over eight frames rules out wings that stand still or merely
    // flip between two poses.
    std::set<float> beats;
    for (int i = 0; i < 8; ++i, w.Frame()) beats.insert(wings->transform.localScale.y);
    EXPECT_GT(beats.size(), 2u);

    // The wing check has already used up frames, so the wait is reckoned from the posing time
    // instead of as a fixed length, and ends at half the flight however many frames went before.
    w.Advance(posed + count().movetime / 2 - w->time());
    for (int n = 1; n <= 3; ++n) {
        const Vec3 half = (waiting[n - 1] + places[n - 1]) * 0.5f;
        // (within a frame's way: the task was posed during the frame that ToHowMany saw last)
        EXPECT_NEAR(glm::length(countCube(n).transform.localPosition - half), 0, 0.15) << "half-way, linearly";
    }
    w.Advance(posed + count().movetime + kFrame - w->time());
    for (int n = 1; n <= 3; ++n) {
        ExpectAt(countCube(n), places[n - 1], "delivered");
        GameObject* bee = bees[n - 1].get();
        ASSERT_TRUE(bee);
        EXPECT_EQ(bee->parent(), &level()) << "let go: a child of the quiz";
    }
    // The clock already stands a frame past delivery, so this stops about one frame before the
    // bees' own flight of movetime ends. They must still exist here, and the three frames that
    // follow take them past the end.
    w.Advance(count().movetime - 2 * kFrame);
    for (int n = 1; n <= 3; ++n) {
        ASSERT_TRUE(bees[n - 1].get());
        EXPECT_NEAR(bees[n - 1]->transform.localPosition.x, exits[n - 1].x, 0.2) << "bee " << n << " nearly off";
        EXPECT_NEAR(bees[n - 1]->transform.localPosition.y, exits[n - 1].y, 0.2);
    }
    w.Advance(3 * kFrame);
    for (int n = 1; n <= 3; ++n) EXPECT_FALSE(bees[n - 1].get()) << "bee " << n << " gone";
    EXPECT_TRUE(Bees().empty());
    // Exits: upper right, lower left, upper left, outside the view.
    EXPECT_GT(exits[0].x, w->mainCamera()->viewWidth() / 2);
    EXPECT_GT(exits[0].y, 5);
    EXPECT_LT(exits[1].x, 0);
    EXPECT_LT(exits[1].y, -5);
    EXPECT_LT(exits[2].x, 0);
    EXPECT_GT(exits[2].y, 5);
}

TEST_F(HowMany, ARightTapSalutesTheCubeAtOnceSaysTheDigitThenPraisesAndGoesOn1SLater) {
    ToHowMany();
    ASSERT_TRUE(UntilOpen());
    w.Advance(count().movetime);  // landed
    const int right = count().pravilniKubik;
    const long mark = Mark();
    w.Tap("kubik" + std::to_string(right));
    // Timings count from a frame before the clock's present value, since the tap itself takes a
    // frame to play out.
    const double tapped = w->time() - kFrame;
    GameObject* salute = w->Find("salyut");
    ASSERT_TRUE(salute) << "at once";
    EXPECT_NEAR(salute->transform.position().x, countCube(right).transform.position().x, 1e-3);
    EXPECT_NEAR(salute->transform.position().y, countCube(right).transform.position().y, 1e-3);
    const double digit = ClipLength("cifra_" + std::to_string(count().otvet));
    // The second sound is the praise, so the moment it appears marks the end of the digit's clip,
    // and the wait since the tap should equal that clip's length.
    ASSERT_TRUE(AdvanceUntil([&] { return QuizSounds(mark).size() == 2; }, 5));
    EXPECT_NEAR(w->time() - tapped, digit, 3 * kFrame);
    auto said = QuizSounds(mark);
    EXPECT_EQ(said[0]["clip"], ClipOf("cifra_" + std::to_string(count().otvet)));
    EXPECT_EQ(said[1]["clip"], ClipOf("praise_3")) << "the third praise of the run";
    EXPECT_EQ(quiz().kolichestvoPravilnixOtvetov, 3);
    const double praised = w->time();
    // Waits for the next kind in the run and measures from the start of the praise, not from its
    // end.
    ASSERT_TRUE(AdvanceUntil([&] { return quiz().tekushayaIgra == TipIgri::GDEMENSHE; }, 5));
    EXPECT_NEAR(w->time() - praised, 1.0, 2 * kFrame) << "whatever the praise's length";
}

TEST_F(HowMany, AWrongTapSaysTheDigitThenTryAgainAndInputOpensAsItBegins) {
    ToHowMany();
    ASSERT_TRUE(UntilOpen());
    const int wrong = WrongCountCube();
    const int otvet = count().otvet;
    const long mark = Mark();
    w.Tap("kubik" + std::to_string(wrong));  // perhaps still in flight: tapped like a landed one
    const double tapped = w->time() - kFrame;
    EXPECT_TRUE(quiz().stopInterf);
    w.Advance(0.2 + kFrame);
    EXPECT_NEAR(countCube(wrong).transform.localScale.x, 1, 1e-4) << "pulsed to 0.9 and back";
    ASSERT_TRUE(UntilOpen());
    EXPECT_NEAR(w->time() - tapped, ClipLength("cifra_" + std::to_string(DigitOn(wrong))), 3 * kFrame);
    auto said = QuizSounds(mark);
    // Fatal, because said[1] is read next; the two entries are the tapped cube's digit and the
    // try-again phrase.
    ASSERT_EQ(said.size(), 2u);
    EXPECT_EQ(said[1]["clip"], ClipOf("tryagain_1")) << "input opens as it begins";
    EXPECT_FALSE(w->Find("salyut"));
    // While it sounds the child can already try again.
    w.Tap("kubik" + std::to_string(count().pravilniKubik));
    EXPECT_TRUE(w->Find("salyut"));
    EXPECT_EQ(count().otvet, otvet) << "the same task";
}

TEST_F(HowMany, TappingTheTaskTextAsksAgainAndChangesNothing) {
    ToHowMany();
    ASSERT_TRUE(UntilOpen());
    const int otvet = count().otvet, c1 = count().cifra1, c2 = count().cifra2, c3 = count().cifra3;
    const long mark = Mark();
    w.Tap("zadachaText");
    const double tapped = w->time() - kFrame;
    EXPECT_TRUE(quiz().stopInterf);
    w.Tap("kubik" + std::to_string(count().pravilniKubik));  // while it asks: dropped
    EXPECT_FALSE(w->Find("salyut"));
    // The dropped tap above took a frame of its own, which is subtracted so that the check falls
    // on the peak of the swelling.
    w.Advance(0.2 - kFrame);
    EXPECT_NEAR(obj("quizCanvas/zadachaText").transform.localScale.x, 1.1f, 0.02f) << "it swells";
    ASSERT_TRUE(UntilOpen());
    EXPECT_NEAR(w->time() - tapped, ClipLength("poshitaySkolko"), 3 * kFrame);
    EXPECT_NEAR(obj("quizCanvas/zadachaText").transform.localScale.x, 1, 1e-4);
    auto said = QuizSounds(mark);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0]["clip"], ClipOf("poshitaySkolko"));
    EXPECT_EQ(count().otvet, otvet);
    EXPECT_EQ(std::vector<int>({count().cifra1, count().cifra2, count().cifra3}), std::vector<int>({c1, c2, c3}));
}

TEST_F(HowMany, ConsecutiveTasksShowConsecutiveFruitAcrossRestartsAndTheWrap) {
    const auto& fruit = count().frukti;
    // Solves at least once before looking, so a call made while a how-many task stands moves on to
    // the next one. Slot 0 is enough to tell the kind, as an answer is at least 1 and the active
    // slots share one sprite.
    auto nextHowMany = [&] {
        do SolveCurrent();
        while (quiz().tekushayaIgra != TipIgri::SKOLKO);
        return SpriteOf(*count().yabloki[0]);
    };
    EXPECT_EQ(nextHowMany(), fruit[0].path);
    EXPECT_EQ(nextHowMany(), fruit[1].path);
    quiz().RestartLevel();
    EXPECT_EQ(nextHowMany(), fruit[2].path) << "a restart goes on where the fruit were";
    count().fruktiIndex = static_cast<int>(fruit.size()) - 1;
    // The next task takes the kind at the index as it stands, and moves it on past the end.
    quiz().RestartLevel();
    EXPECT_EQ(nextHowMany(), fruit.back().path);
    EXPECT_EQ(count().fruktiIndex, 0);
}

TEST_F(HowMany, AStopWhileTheCubesFlyLeavesNoBeeAndEveryCubeWaitingOffScreen) {
    // The three ways run one after another in the same scene, so each pass also shows that the
    // quiz can reach a how-many task again after the interruption before it.
    for (const char* how : {"stop", "restart", "repeat button"}) {
        SCOPED_TRACE(how);
        ToHowMany();
        // A third of the way in, the bees still carry their cubes, so the interruption has both to
        // clean up.
        w.Advance(count().movetime / 3);
        ASSERT_EQ(Bees().size(), 3u);
        if (std::string(how) == "stop") quiz().StopLevel();
        if (std::string(how) == "restart") quiz().RestartLevel();
        if (std::string(how) == "repeat button") w.Tap("povtoritButton");
        w.Frame();
        EXPECT_TRUE(Bees().empty());
        EXPECT_FALSE(count().pchelka1.get() || count().pchelka2.get() || count().pchelka3.get());
        ExpectAt(countCube(1), quiz().kubik1StartPos, "cube 1 waits");
        ExpectAt(countCube(2), quiz().kubik2StartPos, "cube 2 waits");
        ExpectAt(countCube(3), quiz().kubik3StartPos, "cube 3 waits");
        EXPECT_FALSE(Active("igraSkolko"));
        EXPECT_TRUE(Active("igraNaidiCifru"));
        // Twice movetime covers a whole flight in and the flight off after it, long enough for a
        // leftover step to show itself.
        w.Advance(2 * count().movetime);
        EXPECT_TRUE(Bees().empty()) << "nothing comes back";
        // Only the plain stop leaves the quiz stopped; without this start the next pass would have
        // no running quiz to solve.
        if (std::string(how) == "stop") quiz().StartLevel();
    }
}

}  // namespace
}  // namespace zentik::testing
