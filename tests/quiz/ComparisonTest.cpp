// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The two comparison kinds (where are there more, where are there fewer) on the real quiz, with
// the simulated clock: the numbers, the verdict for each kind and side, the pictures popping in and
// in turn, a wrong and a right tap on each side with their timings, the salute where the finger
// touched (the panels' fit on every screen shape is tests/layout's).
#include <gtest/gtest.h>

#include <set>

#include "platform/render/SpriteRenderer.hpp"
#include "platform/services/Camera.hpp"
#include "quiz/QuizScene.hpp"

namespace zentik::testing {
namespace {

class Comparison : public QuizScene {
protected:
    // The run brought to its first comparison task (where are there more), as it is posed.
    void ToFirstComparison() {
        SolveCurrent();
        ASSERT_EQ(quiz().tekushayaIgra, TipIgri::GDEBOLSHE);
    }
    GameObject& slot(bool levaya, int i) {
        return *(levaya ? compare().LevieKartinki[i] : compare().PravieKartinki[i]).get();
    }
    std::string SpriteOf(GameObject& o) { return o.GetComponent<SpriteRenderer>()->sprite.path; }
    void ExpectScale(const GameObject& o, Vec3 want, const std::string& what) {
        EXPECT_NEAR(o.transform.localScale.x, want.x, 1e-4) << what;
        EXPECT_NEAR(o.transform.localScale.y, want.y, 1e-4) << what;
    }
    // A finger on the screen point `p`: down, a frame, up, a frame.
    void TapAt(Vec2 p) {
        w->input().PointerDown(0, p);
        w.Frame();
        w->input().PointerUp(0, p);
        w.Frame();
    }
};

TEST_F(Comparison, TheNumbersLieFrom1To7AndAreNeverEqual) {
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) {
        compare().PoluchitKolichestvoMashinok();
        const int l = compare().kolichestvoVLevom, r = compare().kolichestvoVPravom;
        ASSERT_GE(l, 1);
        ASSERT_LE(l, 7);
        ASSERT_GE(r, 1);
        ASSERT_LE(r, 7);
        ASSERT_NE(l, r);
        seen.insert(l);
        seen.insert(r);
    }
    EXPECT_EQ(seen.size(), 7u) << "every number comes up";
}

TEST_F(Comparison, TheGroupWithMoreOrFewerIsRightAndTheOtherIsWrong) {
    struct Case {
        TipIgri kind;
        int left, right;
        bool leftRight;
    };
    for (const Case& c : {Case{TipIgri::GDEBOLSHE, 5, 2, true}, Case{TipIgri::GDEBOLSHE, 1, 7, false},
                          Case{TipIgri::GDEMENSHE, 5, 2, false}, Case{TipIgri::GDEMENSHE, 1, 7, true},
                          Case{TipIgri::GDEBOLSHE, 4, 3, true}, Case{TipIgri::GDEMENSHE, 3, 4, true}}) {
        quiz().tekushayaIgra = c.kind;
        compare().kolichestvoVLevom = c.left;
        compare().kolichestvoVPravom = c.right;
        EXPECT_EQ(compare().Verno(true), c.leftRight) << c.left << " v " << c.right;
        EXPECT_EQ(compare().Verno(false), !c.leftRight) << c.left << " v " << c.right;
    }
}

TEST_F(Comparison, ThePicturesPopInOneAfterAnotherTheLeftMirroredWithEachGroupsCountOnItsCube) {
    ToFirstComparison();
    const int l = compare().kolichestvoVLevom, r = compare().kolichestvoVPravom;
    const double posed = w->time();
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(SpriteOf(slot(true, i)), compare().mashinki[0].path)
            << "the first comparison shows the first picture";
        EXPECT_EQ(SpriteOf(slot(false, i)), compare().mashinki[0].path);
    }
    EXPECT_EQ(SpriteOf(*compare().leviKubik), quiz().kubiki[l].path);
    EXPECT_EQ(SpriteOf(*compare().praviKubik), quiz().kubiki[r].path);
    // Picture i starts 0.2 x i s after posing and takes 0.3 s.
    const int most = std::max(l, r);
    w.Advance(0.2 * (most - 1) + 0.1);
    if (most >= 2) {
        EXPECT_GT(std::abs(slot(l > r, most - 2).transform.localScale.x), 0.5f) << "the one before is well on its way";
    }
    EXPECT_LT(std::abs(slot(l > r, most - 1).transform.localScale.y), 0.6f) << "the last is still growing";
    w.Advance(posed + 0.2 * (most - 1) + 0.3 + kFrame - w->time());
    for (int i = 0; i < 7; ++i) {
        ExpectScale(slot(true, i), i < l ? Vec3{-1, 1, 1} : Vec3{0, 0, 0}, "left " + std::to_string(i));
        ExpectScale(slot(false, i), i < r ? Vec3{1, 1, 1} : Vec3{0, 0, 0}, "right " + std::to_string(i));
    }
    ExpectScale(*compare().leviKubik, GdeBolsheMenshe::kubikScale, "left cube");
    ExpectScale(*compare().praviKubik, GdeBolsheMenshe::kubikScale, "right cube");
    // The question, and input opening at its end.
    EXPECT_EQ(QuizSounds().back()["clip"], ClipOf("pokajiGdeBolshe"));
    ASSERT_TRUE(UntilOpen());
    EXPECT_NEAR(w->time() - posed, ClipLength("pokajiGdeBolshe"), 2 * kFrame);
}

TEST_F(Comparison, AWrongTapSaysTheGroupsNumberThenTryAgainOpensAtItsEndAndTheTaskStays) {
    ToFirstComparison();
    ASSERT_TRUE(UntilOpen());
    const bool levaya = !compare().Verno(true);
    const int n = levaya ? compare().kolichestvoVLevom : compare().kolichestvoVPravom;
    const int l = compare().kolichestvoVLevom, r = compare().kolichestvoVPravom;
    const long mark = Mark();
    w.Tap(WrongGroup());
    const double tapped = w->time() - kFrame;
    w.Tap(RightGroup());  // while judging: dropped
    w.Advance(0.45);
    // The pulse is over: left pictures are mirrored still, the cube back at its size.
    for (int i = 0; i < n; ++i)
        ExpectScale(slot(levaya, i), levaya ? Vec3{-1, 1, 1} : Vec3{1, 1, 1}, "after the pulse");
    ExpectScale(levaya ? *compare().leviKubik : *compare().praviKubik, GdeBolsheMenshe::kubikScale, "cube");
    ASSERT_TRUE(UntilOpen());
    EXPECT_NEAR(w->time() - tapped, ClipLength("cifra_" + std::to_string(n)) + ClipLength("tryagain_1"), 3 * kFrame);
    auto said = QuizSounds(mark);
    ASSERT_EQ(said.size(), 2u);
    EXPECT_EQ(said[0]["clip"], ClipOf("cifra_" + std::to_string(n)));
    EXPECT_EQ(said[1]["clip"], ClipOf("tryagain_1"));
    EXPECT_EQ(quiz().kolichestvoPravilnixOtvetov, 1);
    EXPECT_EQ(quiz().tekushayaIgra, TipIgri::GDEBOLSHE);
    EXPECT_EQ(compare().kolichestvoVLevom, l);
    EXPECT_EQ(compare().kolichestvoVPravom, r);
    EXPECT_FALSE(w->Find("salyut"));
}

TEST_F(Comparison, RightOnTheLeftGoesOn1SIntoThePraiseRightOnTheRightWhenItEndsWithTheSaluteWhereTheFingerWas) {
    const Camera& cam = *w->mainCamera();
    // Task 2 (more) answered on the left, task 4 (fewer) on the right; the numbers are set so.
    struct Case {
        TipIgri kind;
        int left, right;
        const char* group;
    };
    for (const Case& c :
         {Case{TipIgri::GDEBOLSHE, 6, 2, "levayaGrupa"}, Case{TipIgri::GDEMENSHE, 5, 3, "pravayaGrupa"}}) {
        SCOPED_TRACE(c.group);
        while (quiz().tekushayaIgra != c.kind || quiz().IsInvoking("NovayaIgra")) SolveCurrent();
        compare().kolichestvoVLevom = c.left;
        compare().kolichestvoVPravom = c.right;
        ASSERT_TRUE(UntilOpen());
        const bool levaya = std::string(c.group) == "levayaGrupa";
        // Off the group's centre, on its lower left: the salute goes there, not to the middle.
        GameObject& group = obj("igraBolsheMenshe/" + std::string(c.group));
        const Vec3 at = group.transform.position() + Vec3{-1.2f, -1.0f, 0};
        const Vec2 p = cam.WorldToScreen(at);
        const int before = quiz().kolichestvoPravilnixOtvetov;
        if (levaya) {  // the longest praise, still speaking 1 s in
            double longest = 0;
            for (int k = 0; k < static_cast<int>(quiz().pravilnieClipiPrhases.size()); ++k)
                if (const double l = ClipLength(quiz().pravilnieClipiPrhases[static_cast<size_t>(k)]); l > longest) {
                    longest = l;
                    quiz().pravilniIndex = k;
                }
            ASSERT_GT(longest, 1.2);
        }
        const long mark = Mark();
        TapAt(p);
        const double tapped = w->time() - kFrame;
        const int n = levaya ? c.left : c.right;
        ASSERT_TRUE(AdvanceUntil([&] { return w->Find("salyut") != nullptr; }, 5));
        EXPECT_NEAR(w->time() - tapped, ClipLength("cifra_" + std::to_string(n)), 3 * kFrame);
        const Vec3 salute = w->Find("salyut")->transform.position();
        const Vec3 touched = cam.ScreenToWorld(p);
        EXPECT_NEAR(salute.x, touched.x, 1e-3);
        EXPECT_NEAR(salute.y, touched.y, 1e-3);
        EXPECT_NEAR(salute.z, 0, 1e-6);
        EXPECT_EQ(quiz().kolichestvoPravilnixOtvetov, before + 1);
        auto said = QuizSounds(mark);
        ASSERT_EQ(said.size(), 2u);
        const std::string praise = said[1]["clip"];
        const double praised = w->time();
        const TipIgri next = NextTipIgri(c.kind);
        ASSERT_TRUE(AdvanceUntil([&] { return quiz().tekushayaIgra == next; }, 6));
        double praiseLength = 0;
        for (int k = 1; k <= 4; ++k)
            if (ClipOf("praise_" + std::to_string(k)) == praise)
                praiseLength = ClipLength("praise_" + std::to_string(k));
        ASSERT_GT(praiseLength, 0);
        EXPECT_NEAR(w->time() - praised, levaya ? 1.0 : praiseLength, 2 * kFrame);
        if (levaya) {
            // The next question begins while the praise still speaks: the praise gives way, fading
            // out over 0.15 s as the question starts, so that one voice is heard at a time.
            w.Advance(0.2);
            const auto question = QuizSounds(mark).back();
            EXPECT_NE(question["clip"], praise);
            bool faded = false;
            for (long i = mark; i < static_cast<long>(w.trace.size()); ++i) {
                const auto& e = w.trace[static_cast<size_t>(i)];
                if (e["ev"] == "sound-stop" && e["object"] == kQuiz && e["clip"] == praise) {
                    faded = true;
                    EXPECT_NEAR(e["fade"].get<double>(), 0.15, 1e-6);
                    EXPECT_NEAR(e["t"].get<double>(), question["t"].get<double>(), 1e-6);
                }
            }
            EXPECT_TRUE(faded) << "the praise fades out under the next question";
        }
        // The left pictures stayed mirrored through their pulse.
        if (levaya) {
            for (int i = 0; i < c.left; ++i) EXPECT_LT(slot(true, i).transform.localScale.x, 0);
        }
    }
}

TEST_F(Comparison, ConsecutiveComparisonsShowConsecutivePicturesAcrossKindsRestartsAndTheWrap) {
    const auto& pictures = compare().mashinki;
    ASSERT_GE(pictures.size(), 6u) << "cars, fish, ducks, balls, stars, flowers";
    // The next comparison task posed, and the picture its slots show.
    auto nextComparison = [&] {
        do SolveCurrent();
        while (quiz().tekushayaIgra != TipIgri::GDEBOLSHE && quiz().tekushayaIgra != TipIgri::GDEMENSHE);
        for (int i = 0; i < 7; ++i) EXPECT_EQ(SpriteOf(slot(false, i)), SpriteOf(slot(true, 0))) << "both groups alike";
        return SpriteOf(slot(true, 0));
    };
    EXPECT_EQ(nextComparison(), pictures[0].path);  // more
    EXPECT_EQ(nextComparison(), pictures[1].path);  // fewer
    quiz().RestartLevel();
    EXPECT_EQ(nextComparison(), pictures[2].path) << "a restart goes on where the pictures were";
    compare().mashinkiIndex = static_cast<int>(pictures.size()) - 1;
    EXPECT_EQ(nextComparison(), pictures.back().path);
    EXPECT_EQ(compare().mashinkiIndex, 0) << "after the last comes the first";
}

}  // namespace
}  // namespace zentik::testing
