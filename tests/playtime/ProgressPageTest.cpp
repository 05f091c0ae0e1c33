// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The parents' progress page behind the gate, the answers the quiz writes down for it, and the
// daily limit's control on the about window.
#include <nlohmann/json.hpp>

#include "PlayTimeScene.hpp"
#include "parent/Uspehi.hpp"
#include "platform/render/Canvas.hpp"
#include "platform/render/Text.hpp"
#include "quiz/QuizScene.hpp"

namespace zentik::testing {
namespace {

// Checks how stored answers and play time turn into labels, bar sizes and chart columns, how the
// limit button changes its preference, and how taps in the quiz become counts per digit. The page
// and quiz tests share one Dnevnik, reached through Get(), with the code they check. The first
// test fills it before opening the page, then compares what the page shows with what the Dnevnik
// holds. Window tests must open the Levels scene before OpenAboutWindow, which goes through the
// settings panel and the gate.
class ProgressPage : public PlayTimeScene {
protected:
    // A missing object or Text comes back as a marker holding the path, so a failed comparison
    // says which lookup went wrong instead of crashing.
    std::string text(const std::string& path) {
        GameObject* o = w->Find(path, true);
        Text* t = o ? o->GetComponent<Text>() : nullptr;
        return t ? t->text : "<none: " + path + ">";
    }
    // A missing or switched-off object counts as 0, so an empty bar may be either hidden or zero
    // wide.
    float width(const std::string& path) {
        GameObject* o = w->Find(path, true);
        return o && o->activeSelf() ? o->GetComponent<RectTransform>()->size.x : 0;
    }
    float height(const std::string& path) {
        GameObject* o = w->Find(path, true);
        return o && o->activeSelf() ? o->GetComponent<RectTransform>()->size.y : 0;
    }
    void OpenAboutWindow() {
        w.Tap("settingsButton");
        w.Tap("roditeliButton");
        PassGate();
        ASSERT_TRUE(shown("oprogrameOkno"));
    }
};

TEST_F(ProgressPage, ShowsSurenessMixUpsAndTheWeekAndClearsOnlyAfterAskingAgain) {
    Dnevnik& d = Dnevnik::Get();
    // With the wrong answer below, 3 has five tries over two days, so its totals must be summed
    // across days.
    for (int i = 0; i < 4; ++i) d.CountAnswer(Today(), 3, true);
    d.CountAnswer(Dnevnik::DaysBefore(Today(), 3), 3, false);  // on another day: still counted
    // Two wrongs and no right: the bar of 6 stays empty, and 6 comes before 3, which has one
    // wrong, in the mix-up line.
    d.CountAnswer(Today(), 6, false);
    d.CountAnswer(Today(), 6, false);
    d.CountAnswer(Today(), 0, true);
    // Time is stored in seconds and shown in minutes, so 12 * 60 must read as "12".
    d.AddSeconds(Today(), 12 * 60);
    d.AddSeconds(Dnevnik::DaysBefore(Today(), 6), 24 * 60);
    // If this day were let in, it would become the longest, and the 24-minute column would shrink
    // from 220 to about 53.
    d.AddSeconds(Dnevnik::DaysBefore(Today(), 7), 99 * 60);  // a week ago and more: not in the chart
    d.Save();
    w.Open("Levels");
    OpenAboutWindow();
    w.Tap("progressButton");
    ASSERT_TRUE(shown("progressOkno"));

    const std::string row = "ParentCanvas/uspehi/progressOkno/karta/spisok/stroka";
    EXPECT_EQ(text(row + "3/cifra"), "3");
    EXPECT_EQ(text(row + "3/nadpis"), "4 right, 1 wrong");
    EXPECT_FLOAT_EQ(width(row + "3/polosa/zalivka"), 336);  // 4 of 5 of 420 px
    EXPECT_FLOAT_EQ(width(row + "0/polosa/zalivka"), 420);
    EXPECT_FLOAT_EQ(width(row + "6/polosa/zalivka"), 0);
    EXPECT_EQ(text(row + "5/nadpis"), "not tried yet");
    EXPECT_EQ(w->Find(row + "6/cifra", true)->GetComponent<Text>()->color,
              (Color{0x8E / 255.f, 0x3F / 255.f, 0xCB / 255.f, 1}))
        << "six in its purple";
    EXPECT_EQ(text("putaetText"), "Most often mixed up: 6, 3");

    // Columns run from the oldest day to today: 0 is six days ago and 6 is today. Column 3 is the
    // day that has a quiz answer but no seconds, so it must read 0.
    const std::string bar = "ParentCanvas/uspehi/progressOkno/karta/grafik/stolbik";
    EXPECT_EQ(text(bar + "6/chislo"), "12") << "today last";
    EXPECT_EQ(text(bar + "0/chislo"), "24");
    EXPECT_EQ(text(bar + "3/chislo"), "0");
    EXPECT_FLOAT_EQ(height(bar + "0/zalivka"), 220) << "the longest day fills the chart";
    // 12 minutes against the longest day's 24 is half of 220.
    EXPECT_FLOAT_EQ(height(bar + "6/zalivka"), 110);
    EXPECT_FLOAT_EQ(height(bar + "3/zalivka"), 0);
    EXPECT_EQ(text(bar + "6/den"), "Sat") << "2 January 2027";

    // A stray tap on "clear" only asks; "no" keeps everything.
    w.Tap("ochistitButton");
    ASSERT_TRUE(shown("podtverdit"));
    w.Tap("netButton");
    EXPECT_FALSE(shown("podtverdit"));
    EXPECT_EQ(Dnevnik::Get().QuizTotals()[3].right, 4);
    // The back key, too, is a "no".
    w.Tap("ochistitButton");
    w->input().Back();
    w.Frame();
    EXPECT_FALSE(shown("podtverdit"));
    // Back closes only the question; the page under it stays open.
    EXPECT_TRUE(shown("progressOkno"));
    EXPECT_EQ(Dnevnik::Get().QuizTotals()[3].right, 4);

    w.Tap("ochistitButton");
    w.Tap("daButton");
    EXPECT_TRUE(Dnevnik::Get().days().empty());
    // The test calls no Save after the "yes", so the empty record on disk must come from the
    // button itself.
    EXPECT_EQ(nlohmann::json::parse(*files::ReadText(w.data.file("progress.json")))["days"], nlohmann::json::object());
    // The page is not reopened, so the rows and the chart have to be redrawn in place.
    EXPECT_EQ(text(row + "3/nadpis"), "not tried yet");
    EXPECT_EQ(text(bar + "6/chislo"), "0");
    EXPECT_EQ(text("putaetText"), "No mix-ups so far.");
}

TEST_F(ProgressPage, TheLimitButtonStepsThroughTheLimitsAndStoresEach) {
    w.Open("Levels", "Russian");
    OpenAboutWindow();
    EXPECT_EQ(text("limitText"), "Игра в день: без ограничений");
    // Five taps go once round the limits and end at 0; the tap after the loop starts again at 15.
    const int expected[] = {15, 30, 45, 60, 0};
    for (int minutes : expected) {
        w.Tap("limitButton");
        // The fallback of -1 is none of the expected values, so a preference that was never stored
        // cannot pass for the 0 of the last step.
        EXPECT_EQ(w->preferences().GetInt("playTimeLimitMinutes", -1), minutes);
    }
    EXPECT_EQ(w.Events("pref").back()["key"], "playTimeLimitMinutes");
    w.Tap("limitButton");
    EXPECT_EQ(text("limitText"), "Игра в день: 15 мин");
    // The window stays open while the language changes, so the label must follow without being
    // rebuilt by a new visit.
    w->localization().SetLanguage("Ukrainian");
    EXPECT_EQ(text("limitText"), "Гра на день: 15 хв");

    // Set below what was played today, the limit waits for the grown-up to close the window.
    Dnevnik::Get().AddSeconds(Today(), 20 * 60);
    w.Advance(1);
    // The one scene event is the opening of Levels: 20 minutes are over the limit of 15, yet no
    // other scene has been loaded.
    EXPECT_EQ(w.Events("scene").size(), 1u);
    w.Tap("domoyButton");
    w.Advance(1);
    EXPECT_EQ(w.Events("scene").size(), 1u) << "the settings panel is still open";
    w.Tap("closeButton");
    ASSERT_TRUE(AdvanceUntil([&] { return w.Events("scene").back()["name"] == "Rest"; }, 1));
}

TEST_F(ProgressPage, ItsWordsExistInAllThreeLanguages) {
    // No scene is opened in this test, so the tables are loaded by hand before any phrase is
    // looked up.
    w->localization().LoadTables(w->resources().roots());
    for (const char* phrase :
         {"progressLabel", "limitLabel", "limitOff", "limitMinutes", "progressZagolovok", "progressNeProbovali",
          "progressOtvety", "progressPutaet", "progressNetOshibok", "progressMinuti", "dniNedeli", "progressOchistit",
          "progressPodtverdit", "progressDa", "progressNet", "otdihZagolovok", "otdihEshche"})
        for (const char* language : {"English", "Russian", "Ukrainian"}) {
            w->localization().SetLanguage(language);
            EXPECT_TRUE(w->localization().Text(phrase)) << phrase << " in " << language;
        }
    for (const char* language : {"English", "Russian", "Ukrainian"}) {
        w->localization().SetLanguage(language);
        auto days = w->localization().Text("dniNedeli");
        ASSERT_TRUE(days);
        // Six commas part seven entries, one for each day of the week.
        EXPECT_EQ(std::count(days->begin(), days->end(), ','), 6) << language;
        EXPECT_TRUE(w->localization().Asset("otdih")) << "the goodbye is spoken in " << language;
    }
}

// The quiz writes down, per digit of the right answer, first-tap rights and every wrong tap.
using QuizAnswers = QuizScene;

TEST_F(QuizAnswers, ARightAnswerAfterWrongOnesCountsOnlyTheWrongOnes) {
    const std::string today = Dnevnik::DayKey(w->system().LocalNow());
    ASSERT_TRUE(UntilOpen());
    // Read before the first tap, because wrong taps are counted under the digit that was asked
    // for, not the one that was tapped.
    const int asked = task().pravilnayaCifra;
    TapCube(WrongPosition());
    ASSERT_TRUE(UntilOpen());
    TapCube(WrongPosition());
    ASSERT_TRUE(UntilOpen());
    TapCube(PositionOfDigit(asked));
    ASSERT_TRUE(AdvanceUntil([&] { return quiz().kolichestvoPravilnixOtvetov == 1; }, 10));
    EXPECT_EQ(Dnevnik::Get().Day(today).quiz[asked].wrong, 2);
    EXPECT_EQ(Dnevnik::Get().Day(today).quiz[asked].right, 0);

    // The next tasks (more, how many), answered right at once.
    for (int i = 0; i < 2; ++i) {
        // A digit may already have counts from an earlier task, so the check is on the difference
        // this one answer makes.
        const auto before = Dnevnik::Get().QuizTotals();
        int answer = -1;
        // While NovayaIgra is still pending, the finished task is the current one, and the answer
        // would be worked out from the wrong game.
        ASSERT_TRUE(AdvanceUntil([&] { return !quiz().IsInvoking("NovayaIgra"); }, 15));
        ASSERT_TRUE(UntilOpen());
        if (quiz().tekushayaIgra == TipIgri::SKOLKO) {
            // pravilniKubik numbers the right cube from 1, so it has to be turned into the digit
            // that cube carries.
            answer = count().pravilniKubik == 1   ? count().cifra1
                     : count().pravilniKubik == 2 ? count().cifra2
                                                  : count().cifra3;
        } else {
            // Here the answer is an amount: the left one if "left" is correct, otherwise the right
            // one.
            answer = compare().Verno(true) ? compare().kolichestvoVLevom : compare().kolichestvoVPravom;
        }
        SolveCurrent();
        const auto after = Dnevnik::Get().QuizTotals();
        EXPECT_EQ(after[answer].right, before[answer].right + 1) << "task " << i + 2;
        EXPECT_EQ(after[answer].wrong, before[answer].wrong);
    }
    EXPECT_EQ(Dnevnik::Get().Day(today).levels, (std::array<int, 10>{})) << "the quiz is no digit level";
}

}  // namespace
}  // namespace zentik::testing
