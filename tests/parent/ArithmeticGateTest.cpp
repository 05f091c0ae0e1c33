// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The arithmetic gate on the real scene: its questions, its press routine and its locks, and
// the button for parents that it guards.
#include <algorithm>
#include <regex>
#include <set>

#include "ParentScene.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/services/SystemServices.hpp"

namespace zentik::testing {
namespace {

using ArithmeticGate = ParentScene;

TEST_F(ArithmeticGate, QuestionsKeepTheirRangesAndOfferThreeDifferentAnswers) {
    Open();
    ParentControl& g = gate();
    std::set<int> answers, places;
    // Exactly one digit on each side of the sign, then the coloured question mark; a two-digit
    // operand would fail the match.
    const std::regex line(R"(^(\d)([-+])(\d)=<#FFCB31FF>\?</color>$)");
    for (int n = 0; n < 3000; ++n) {
        // A copy, because NoviVopros shuffles the pool in place, going on from the order the last
        // question left.
        const auto before = g.massivVariantov;
        g.NoviVopros();
        ASSERT_GE(g.otvet, 2);
        ASSERT_LE(g.otvet, 9);
        std::smatch m;
        const std::string q = question();
        ASSERT_TRUE(std::regex_match(q, m, line)) << q;
        const int a = std::stoi(m[1]), b = std::stoi(m[3]);
        // Answers from 2 to 4 come from a subtraction starting at 6 to 9. That bounds the second
        // operand: 6-4 gives the smallest, 2, and 9-2 the largest, 7.
        if (g.otvet <= 4) {
            ASSERT_EQ(m[2], "-") << q;
            ASSERT_GE(a, 6) << q;
            ASSERT_LE(a, 9) << q;
            ASSERT_EQ(a - b, g.otvet) << q;
            ASSERT_GE(b, 2) << q;
            ASSERT_LE(b, 7) << q;
        } else {
            // Answers from 5 to 9 are sums. With the first operand at least 2 and the second at
            // least 1, neither can be the whole answer: 5 may be 4+1 but not 5+0.
            ASSERT_EQ(m[2], "+") << q;
            ASSERT_GE(a, 2) << q;
            ASSERT_GE(b, 1) << q;
            ASSERT_EQ(a + b, g.otvet) << q;
        }
        ASSERT_EQ(answer(g.pravilnayaKnopka), std::to_string(g.otvet));
        std::set<std::string> shownAnswers{answer(0), answer(1), answer(2)};
        ASSERT_EQ(shownAnswers.size(), 3u) << answer(0) << " " << answer(1) << " " << answer(2);
        for (int i = 0; i < 3; ++i) {
            const int v = std::stoi(answer(i));
            ASSERT_TRUE(v >= 1 && v <= 9) << v;
        }
        // Sattolo's shuffle moves every entry of the pool, which stays a permutation of 1 to 9.
        auto sorted = g.massivVariantov;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, (std::array<int, 9>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
        // The nine values all differ, so an equal value at the same index means that entry did not
        // move. An ordinary shuffle may leave some in place; one cycle through all nine cannot.
        for (int i = 0; i < 9; ++i) ASSERT_NE(g.massivVariantov[i], before[i]) << "entry " << i << " stayed";
        answers.insert(g.otvet);
        places.insert(g.pravilnayaKnopka);
    }
    // With 3000 questions, a value missing here points to a choice that cannot produce it, not to
    // bad luck.
    EXPECT_EQ(answers.size(), 8u) << "every answer from 2 to 9 comes up";
    EXPECT_EQ(places.size(), 3u) << "the right answer moves between the buttons";
}

TEST_F(ArithmeticGate, AWrongAnswerShutsTheGateForAWhileAndARightOneOpensTheAboutWindow) {
    Open();
    ASSERT_FALSE(shown("fon"));
    OpenGate();
    EXPECT_TRUE(shown("fon"));
    EXPECT_FLOAT_EQ(w->Find("okoshko")->transform.localScale.x, 1.0f);
    EXPECT_FALSE(shown("oprogrameOkno"));

    // Wrong: the plain line, then the answer in red, then the gate closes and stays shut.
    const int wrong = wrongButton();
    const std::string operands = question().substr(0, 3), pressed = answer(wrong);
    const size_t clicks = w.Events("sound", "", "ParentCanvas/ParentControl").size();
    Press(wrong);
    EXPECT_EQ(question(), operands + "=" + pressed);
    EXPECT_EQ(w.Events("sound", "", "ParentCanvas/ParentControl").size(), clicks + 1) << "the click";
    gate().AnimButton(gate().pravilnayaKnopka);  // a second answer while the first is judged
    w.Advance(0.5);
    EXPECT_EQ(question(), operands + "=<color=red>" + pressed + "</color>");
    w.Advance(0.6);
    EXPECT_FALSE(gate().otkrit()) << "a wrong answer closes the gate";
    w.Advance(0.8);
    EXPECT_FALSE(shown("okoshko"));
    EXPECT_EQ(Passes(), 0u) << "the second answer did nothing";
    EXPECT_EQ(w.Events("sound", "", "ParentCanvas/ParentControl").size(), clicks + 1);

    // Shut for the pause, counted from the press: the button for parents opens nothing.
    ASSERT_GT(gate().pauzaPosleOshibki, 2.0f);
    w.Tap("roditeliButton");
    w.Advance(0.8);
    EXPECT_FALSE(shown("okoshko")) << "still shut";
    w.Advance(1.1 + gate().pauzaPosleOshibki - 1.6 - 0.8);  // 1.1 s: the pressed answer being judged
    ASSERT_FALSE(gate().zakrit());
    OpenGate();
    EXPECT_FALSE(gate().ujeNajali);
    EXPECT_TRUE(question().ends_with("=<#FFCB31FF>?</color>")) << question();

    // Right: the answer in green, the message to the about window, the gate closes.
    const int right = gate().pravilnayaKnopka;
    Press(right);
    w.Advance(0.5);
    EXPECT_EQ(question(), question().substr(0, 3) + "=<#8BC53FFF>" + answer(right) + "</color>");
    w.Advance(0.6);
    EXPECT_EQ(Passes(), 1u);
    EXPECT_EQ(w.Events("message", "ProshliControl", "ParentCanvas/oprograme").size(), 1u);
    EXPECT_TRUE(shown("oprogrameOkno"));
    gate().AnimButton((right + 1) % 3);  // still on screen while closing, but locked
    EXPECT_TRUE(gate().ujeNajali);
    w.Advance(0.8);
    EXPECT_FALSE(shown("okoshko"));
    EXPECT_FALSE(shown("fon"));
    gate().AnimButton(right);
    w.Advance(1.5);
    EXPECT_EQ(Passes(), 1u) << "nothing can be pressed until the gate is shown again";
    EXPECT_FALSE(gate().zakrit()) << "a right answer shuts nothing";

    w.Tap("domoyButton");
    EXPECT_FALSE(shown("oprogrameOkno"));
    EXPECT_TRUE(shown("PanelNastroek")) << "home goes back to the settings";
}

TEST_F(ArithmeticGate, APressOnTheDimmedScreenShutsTheGateAndOneOnTheWindowDoesNothing) {
    Open();
    OpenGate();
    const auto& screen = w->screen();
    w.Tap("zagolovok");  // the window's own title
    EXPECT_TRUE(gate().otkrit());
    // A finger that comes down in a corner, outside the window, and stays there.
    w->input().PointerDown(0, {10, static_cast<float>(screen.height) - 10});
    w.Frame();
    EXPECT_FALSE(gate().otkrit()) << "closed at the press";
    EXPECT_TRUE(gate().zakrit());
    w->input().PointerUp(0, {10, static_cast<float>(screen.height) - 10});
    w.Advance(gate().pauzaPosleOshibki + 0.1);
    EXPECT_FALSE(gate().zakrit());
    EXPECT_EQ(Passes(), 0u);

    // Not while an answer is judged: the right answer still lets the caller in.
    w.Tap("roditeliButton");
    w.Advance(0.8);
    Press(gate().pravilnayaKnopka);
    gate().NajaliMimo();
    w.Advance(1.2);
    EXPECT_EQ(Passes(), 1u);
}

TEST_F(ArithmeticGate, WithNoPauseAWrongAnswerFlipsToANewQuestion) {
    Open();
    gate().pauzaPosleOshibki = 0;
    OpenGate();
    Press(wrongButton());
    w.Advance(1.1);
    EXPECT_TRUE(gate().otkrit());
    EXPECT_TRUE(gate().ujeNajali) << "locked while the buttons flip";
    w.Advance(0.2);
    EXPECT_FALSE(gate().ujeNajali);
    EXPECT_TRUE(question().ends_with("=<#FFCB31FF>?</color>")) << question();
    Press(gate().pravilnayaKnopka);
    w.Advance(1.2);
    EXPECT_EQ(Passes(), 1u);
}

// An answer is chosen by holding its button; what a finger does short of that chooses nothing.
TEST_F(ArithmeticGate, OnlyAFingerHeldOnAnAnswerChoosesIt) {
    Open();
    OpenGate();
    GameObject& button = *w->Find("massivKnopok0");
    ASSERT_FLOAT_EQ(button.GetComponent<HoldButton>()->holdSeconds, 1.0f);
    const Vec2 centre = button.GetComponent<PointerTarget>()->ScreenCenter();
    const Vec2 beside = w->Find("massivKnopok1")->GetComponent<PointerTarget>()->ScreenCenter();
    GameObject& fill = *button.GetComponent<HoldButton>()->fill.get();
    struct Case {
        const char* what;
        double seconds;  // how long the first finger stays down
        bool slides;     // it slides onto the next button half-way
        bool second;     // a second finger taps the button again and again meanwhile
    };
    for (const Case& c :
         {Case{"a tap", 1.0 / 60, false, false}, Case{"a short press", 0.8, false, false},
          Case{"a finger that slides off", 1.5, true, false}, Case{"another finger's taps", 0.8, false, true}}) {
        SCOPED_TRACE(c.what);
        w->input().PointerDown(0, centre);
        w.Frame();
        const int frames = static_cast<int>(c.seconds * 60);
        for (int i = 1; i < frames; ++i) {
            if (c.slides && i == frames / 2) w->input().PointerMove(0, beside);
            if (c.second && i % 6 == 0) w->input().PointerDown(1, centre);
            if (c.second && i % 6 == 3) w->input().PointerUp(1, centre);
            w.Frame();
        }
        if (!c.slides && frames > 30) {
            EXPECT_GT(fill.transform.localScale.x, 0.5f) << "the bar shows the hold";
        }
        w->input().PointerUp(0, c.slides ? beside : centre);
        w->input().PointerUp(1, centre);
        w.Frame();
        EXPECT_FALSE(gate().ujeNajali) << "nothing chosen";
        EXPECT_FLOAT_EQ(fill.transform.localScale.x, 0) << "the bar empties";
    }
    // A hold that completes after another finger has closed the window chooses nothing.
    const Vec2 right = w->Find("massivKnopok" + std::to_string(gate().pravilnayaKnopka))
                           ->GetComponent<PointerTarget>()
                           ->ScreenCenter();
    w->input().PointerDown(0, right);
    w.Advance(0.5);
    gate().NajaliZakrit();
    gate().AnimButton(gate().pravilnayaKnopka);  // what the hold would do at its end
    w.Advance(0.6);
    w->input().PointerUp(0, right);
    w.Advance(1.5);
    EXPECT_EQ(Passes(), 0u) << "a closed gate takes no answer";

    // A grown-up: the question read, the answer held for its second. In within a few seconds.
    const double start = w->time();
    w.Tap("roditeliButton");
    w.Advance(1.0);  // reading 8-5=?
    Press(gate().pravilnayaKnopka);
    EXPECT_TRUE(gate().ujeNajali);
    ASSERT_TRUE([&] {
        for (int i = 0; i < 600 && Passes() == 0; ++i) w.Frame();
        return Passes() == 1;
    }());
    EXPECT_LT(w->time() - start, 4.0) << "passed at the first try";
}

TEST_F(ArithmeticGate, ClosingWithoutAnswerSendsNothingButClosingDuringARightCheckStillPasses) {
    Open();
    OpenGate();
    w.Tap("zakritButton");
    w.Advance(0.8);
    EXPECT_FALSE(shown("okoshko"));
    EXPECT_FALSE(shown("fon"));
    // Longer than a whole check takes, so a late message would show up.
    w.Advance(2);
    EXPECT_EQ(Passes(), 0u);
    EXPECT_FALSE(shown("oprogrameOkno"));

    w.Tap("roditeliButton");  // asked again every time
    w.Advance(0.8);
    // The gate is closed while this answer is still being judged; the check runs on to its end and
    // sends its message all the same.
    Press(gate().pravilnayaKnopka);
    w.Tap("zakritButton");
    w.Advance(1.2);
    EXPECT_EQ(Passes(), 1u) << "the answer was right before the close";
    EXPECT_TRUE(shown("oprogrameOkno"));
}

TEST_F(ArithmeticGate, ShowingAgainDuringAWrongCheckStartsCleanWhenThereIsNoPause) {
    Open();
    gate().pauzaPosleOshibki = 0;
    OpenGate();
    Press(wrongButton());
    w.Tap("zakritButton");
    w.Advance(0.8);
    w.Tap("roditeliButton");
    const std::string fresh = question();
    w.Advance(0.8);
    EXPECT_EQ(question(), fresh) << "the old check did not flip the new question";
    EXPECT_FALSE(gate().ujeNajali);
    Press(gate().pravilnayaKnopka);
    w.Advance(1.2);
    EXPECT_EQ(Passes(), 1u);
}

// Each press of the key closes one window, the topmost, and quitting is asked for only when none
// is left. The quit flag is therefore checked after every step.
TEST_F(ArithmeticGate, TheBackKeyClosesTheGateThenTheAboutWindowThenTheSettingsThenQuits) {
    Open();
    OpenGate();
    w->input().Back();
    w.Frame();
    EXPECT_FALSE(w->system().quitRequested());
    w.Advance(0.8);
    EXPECT_FALSE(shown("okoshko"));
    EXPECT_EQ(Passes(), 0u);

    w.Tap("roditeliButton");
    w.Advance(0.8);
    Press(gate().pravilnayaKnopka);
    w.Advance(2);
    ASSERT_TRUE(shown("oprogrameOkno"));
    w->input().Back();
    w.Frame();
    EXPECT_FALSE(shown("oprogrameOkno"));
    EXPECT_FALSE(w->system().quitRequested());
    w->input().Back();  // the settings panel the button for parents sits in is still open
    // Gives the panel time to close, so that the next press finds no window open.
    w.Advance(0.8);
    EXPECT_FALSE(w->system().quitRequested()) << "the settings panel closes before the game quits";
    w->input().Back();
    w.Frame();
    EXPECT_TRUE(w->system().quitRequested()) << "with no window open, the main screen's rule";
}

TEST_F(ArithmeticGate, TheAboutWindowRatesMailsAndQuits) {
    Open();
    OpenGate();
    Press(gate().pravilnayaKnopka);
    // Covers the check, about 1.1 seconds, and the closing of the gate, 0.8 more, so the gate no
    // longer covers the about window.
    w.Advance(2);
    ASSERT_TRUE(shown("oprogrameOkno"));

    w.Tap("ocenitButton");
    auto urls = w.Events("url");
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0]["url"], "https://play.google.com/store/apps/details?id=" + w->system().packageId());

    // A tap on the link line outside the link's words does nothing; on the words, the mail.
    auto* link = w->Find("supportLink")->GetComponent<RichText>();
    Text::Placed placed;
    ASSERT_TRUE(link->Place(placed));
    // A point 5 units inside the right edge of the text's frame, turned into screen coordinates:
    // on the line, but past the linked words.
    const Vec2 rightEdge = placed.frame.ToScreen({placed.frame.max.x - 5, 0});
    EXPECT_EQ(link->LinkAt(rightEdge), "");
    // Press and release go into separate frames, so that each is handled as in a real tap.
    w->input().PointerDown(0, rightEdge);
    w.Frame();
    w->input().PointerUp(0, rightEdge);
    w.Frame();
    EXPECT_EQ(w.Events("url").size(), 1u);
    w.Tap("supportLink");
    // The events are fetched again because the earlier list is a copy. They count from the start,
    // so the mail comes second, after the rating page.
    urls = w.Events("url");
    ASSERT_EQ(urls.size(), 2u);
    const std::string mail = urls[1]["url"];
    // Only the start is compared; what follows the name in the subject is left open.
    EXPECT_TRUE(mail.starts_with("mailto:" + w->system().supportEmail() + "?subject=Support%20for%3a%20Zentik%20"))
        << mail;

    w.Tap("quitButton");
    EXPECT_TRUE(w->system().quitRequested());
}

}  // namespace
}  // namespace zentik::testing
