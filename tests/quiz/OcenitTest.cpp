// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The rate window at the end of a quiz run, on the real "Levels" scene with the simulated clock
// and a pinned wall clock: the rule over the stored counters and the date, the window 1 s after
// the end with its stars and chime, each button, the back key, a stop while it stands open.
#include <cmath>
#include <ctime>

#include "frame/Okoshko.hpp"
#include "parent/ParentControl.hpp"
#include "platform/render/Canvas.hpp"
#include "platform/services/Preferences.hpp"
#include "platform/services/SystemServices.hpp"
#include "quiz/OcenitController.hpp"
#include "quiz/QuizScene.hpp"

namespace zentik::testing {
namespace {

std::time_t Local(int y, int mo, int d, int h, int mi = 0, int s = 0) {
    return SystemServices::LocalTime(y, mo, d, h, mi, s).value();
}

// The text the game stores for a local time (the quiz runs in English).
std::string English(std::time_t at) {
    std::tm t{};
    localtime_r(&at, &t);
    return SystemServices::FormatDateTime(t, "English");
}

const std::time_t kNow = Local(2027, 1, 5, 10);
constexpr long kDay = 24 * 60 * 60;
// The preference keys the game has always saved under (a rename would forget what is saved).
constexpr const char* kUje = "UjeOcenili";
constexpr const char* kCount = "KolichestvoZadach";
constexpr const char* kDate = "DataPervovoZapuska";

}  // namespace

class Ocenit : public QuizScene {
protected:
    Preferences& prefs() { return w->preferences(); }
    void Pin(std::time_t at) { w->system().SetClockForTests(at); }
    // Preferences as a parent who has finished `runs` runs, the first `daysAgo` days ago.
    void Played(int runs, long daysAgo) {
        prefs().SetInt(kCount, runs);
        prefs().SetString(kDate, English(kNow - daysAgo * kDay));
    }

    GameObject* Window() { return w->Find("ocenit"); }
    long Created(const std::string& object, long from) const { return w.IndexOf("create", "", object, from); }
    bool BalloonsSince(long from) const { return Created(std::string(kQuiz) + "/sharik", from) >= 0; }

    // The trace position of the run's end after `from`, the last task's panel going (the
    // 12th answer's NovayaIgra).
    long EndOfRun(long from) {
        const std::string panel = std::string(kQuiz) + "/" +
                                  (quiz().tekushayaIgra == TipIgri::NAIDICIFRU ? "igraNaidiCifru"
                                   : quiz().tekushayaIgra == TipIgri::SKOLKO   ? "igraSkolko"
                                                                               : "igraBolsheMenshe");
        for (long i = from; i < Mark(); ++i)
            if (w.trace[i]["ev"] == "active" && w.trace[i]["object"] == panel && w.trace[i]["value"] == false) return i;
        ADD_FAILURE() << "the run has not ended";
        return from;
    }
    // The run's end through its real last step: the 12th right answer (the first eleven counted
    // as given) and the NovayaIgra after it. Returns the trace position of the end.
    long FinishRun() {
        EXPECT_TRUE(AdvanceUntil([&] { return !quiz().IsInvoking("NovayaIgra"); }, 15));
        quiz().kolichestvoPravilnixOtvetov = quiz().maxPovtorov - 1;
        const long from = Mark();
        SolveCurrent();
        EXPECT_EQ(quiz().kolichestvoPravilnixOtvetov, 12);
        return EndOfRun(from);
    }
    // A finished run: a restart as by the repeat button (a balloon may float over the button
    // itself), then FinishRun, then the second the window would need to open. Whether it did.
    bool AnotherRun() {
        quiz().NajaliNaKnopkuPovtorit();
        const long end = FinishRun();
        w.Advance(1.1);
        return Created("ocenit", end) >= 0;
    }
    // Waits for the window (1 s after the end) and for its five stars.
    GameObject& OpenWindow() {
        FinishRun();
        EXPECT_TRUE(AdvanceUntil([&] { return Window() != nullptr; }, 1.2));
        w.Advance(2.5);
        return *Window();
    }
};

// The rule, asked as the end of a run asks it: a table of stored preferences and the clock.
TEST_F(Ocenit, TheRuleCountsFinishedRunsAndWaitsThreeDaysUntilRatedOrDeclined) {
    struct Case {
        const char* what;
        int uje;              // -1: no "UjeOcenili"
        int count;            // -1: no "KolichestvoZadach"
        const char* date;     // nullptr: none; "" : the English text of kNow - `secondsAgo`
        long secondsAgo;      //
        bool shows;           // the answer
        int countAfter;       // -1: still absent
        bool dateIsNowAfter;  // the date rewritten to the clock's now (else as it was)
    };
    const Case cases[] = {
        {"a first finished run", -1, -1, nullptr, 0, false, 1, true},
        {"the second, long after", -1, 1, "", 30 * kDay, false, 2, false},
        {"the third, long after", -1, 2, "", 30 * kDay, false, 3, false},
        {"the fourth, exactly three days on", -1, 3, "", 3 * kDay, true, 4, false},
        {"the fourth, a second short", -1, 3, "", 3 * kDay - 1, false, 4, false},
        {"the fourth, four days on", -1, 3, "", 4 * kDay, true, 4, false},
        {"the twentieth, a day on", -1, 19, "", kDay, false, 20, false},
        {"a date after now (the clock was set back)", -1, 5, "", -kDay, false, 6, false},
        {"rated or declined", 1, 5, "", 30 * kDay, false, 5, false},
        {"rated, whatever the value", 0, 5, "", 30 * kDay, false, 5, false},
        {"rated in the colouring book before any run", 1, -1, nullptr, 0, false, -1, false},
        {"no date yet", -1, 6, nullptr, 0, false, 7, true},
        {"a damaged date", -1, 6, "soon", 0, false, 7, true},
        {"a date in another language's form", -1, 6, "01.01.2027 10:00:00", 0, false, 7, true},
        {"an impossible date", -1, 6, "2/30/2027 10:00:00 AM", 0, false, 7, true},
    };
    Pin(kNow);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* key : {kUje, kCount, kDate}) prefs().DeleteKey(key);
        if (c.uje >= 0) prefs().SetInt(kUje, c.uje);
        if (c.count >= 0) prefs().SetInt(kCount, c.count);
        const std::string before = !c.date ? "" : *c.date ? c.date : English(kNow - c.secondsAgo);
        if (c.date) prefs().SetString(kDate, before);
        const long mark = Mark();

        EXPECT_EQ(quiz().MojnoPokazatOkoshkoOcenit(), c.shows);
        if (c.countAfter < 0) {
            EXPECT_FALSE(prefs().HasKey(kCount));
        } else {
            EXPECT_EQ(prefs().GetInt(kCount), c.countAfter);
        }
        EXPECT_EQ(prefs().GetString(kDate), c.dateIsNowAfter ? "1/5/2027 10:00:00 AM" : before);
        if (c.uje >= 0) {
            EXPECT_LT(w.IndexOf("pref", "", "", mark), 0) << "once rated, nothing is written";
        }
        EXPECT_EQ(prefs().GetInt(kUje, -1), c.uje);
    }
}

TEST_F(Ocenit, TheFirstThreeRunsNeverAskAndTheFourthAsksOnceThreeDaysHavePassed) {
    // Two days between runs: by the third, four days have passed, but it is only the third.
    std::vector<bool> asked;
    for (int run = 0; run < 5 && (asked.empty() || !asked.back()); ++run) {
        Pin(kNow + run * 2 * kDay);
        if (run == 0) {
            const long end = FinishRun();
            w.Advance(1.1);
            asked.push_back(Created("ocenit", end) >= 0);
        } else {
            asked.push_back(AnotherRun());
        }
        if (run == 0) {
            EXPECT_EQ(prefs().GetString(kDate), "1/5/2027 10:00:00 AM") << "the wait starts here";
        }
    }
    EXPECT_EQ(asked, (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(prefs().GetInt(kCount), 4);
}

TEST_F(Ocenit, AWholeRunEndsWithTheWindowOneSecondLaterStarsChimeAndTheBalloonsWaitForAButton) {
    Pin(kNow);
    Played(3, 4);
    long from = Mark();
    while (quiz().kolichestvoPravilnixOtvetov < 12) {
        from = Mark();
        SolveCurrent();
    }
    const long endAt = EndOfRun(from);
    const double end = w.trace[endAt]["t"];
    EXPECT_FALSE(quiz().zapuskaemShariki) << "no balloons while the window is due";
    EXPECT_TRUE(quiz().IsInvoking("PokazatOkoskoOcenit"));
    EXPECT_EQ(prefs().GetInt(kCount), 4) << "the run was counted";

    ASSERT_TRUE(AdvanceUntil([&] { return Window() != nullptr; }, 1.2));
    const long openedAt = Created("ocenit", endAt);
    const double opened = w.trace[openedAt]["t"];
    EXPECT_NEAR(opened - end, 1.0, kFrame + 1e-6) << "1 s after the end";
    EXPECT_EQ(Window()->parent(), nullptr) << "at the scene's root, not under the quiz";
    EXPECT_TRUE(Okoshko::EstOtkritoe()) << "a window of the shared kind";

    w.Advance(3);
    // Star i grows from (i + 1) × 0.4 s over 0.4 s, with the chime at 0.6 + i / 10.
    std::vector<nlohmann::ordered_json> chimes;
    for (long i = openedAt; i < Mark(); ++i)
        if (w.trace[i]["ev"] == "sound" && w.trace[i]["object"] == "ocenit") chimes.push_back(w.trace[i]);
    ASSERT_EQ(chimes.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(chimes[i]["clip"], "sounds/chime.wav");
        EXPECT_NEAR(chimes[i]["pitch"].get<double>(), 0.6 + i / 10.0, 1e-6);
        EXPECT_NEAR(chimes[i]["t"].get<double>() - opened, 0.4 * (i + 1), 1.5 * kFrame);
        const std::string star = "ocenit/karta/zvezdi" + std::to_string(i);
        const long grows = w.IndexOf("tween", "scale", star, openedAt);
        ASSERT_GE(grows, 0);
        EXPECT_NEAR(w.trace[grows]["t"].get<double>(), chimes[i]["t"].get<double>(), 1e-6);
        EXPECT_NEAR(w.trace[grows]["duration"].get<double>(), 0.4, 1e-6);
        EXPECT_FLOAT_EQ(w->Find(star)->transform.localScale.x, 1);
    }
    EXPECT_FALSE(BalloonsSince(endAt)) << "the balloons wait for a button";
    EXPECT_TRUE(quiz().stopInterf);

    const long pressed = Mark();
    w.Tap("netButton");
    EXPECT_GE(w.IndexOf("message", "VernulisIzOcenit", kQuiz, pressed), 0);
    EXPECT_TRUE(BalloonsSince(pressed)) << "a button starts them";
    EXPECT_EQ(Window(), nullptr);
    EXPECT_FALSE(Okoshko::EstOtkritoe());
}

struct Knopka {
    const char* button;
    bool rates;  // opens the store page
    bool ends;   // "UjeOcenili": the prompt is over
};
class OcenitButton : public Ocenit, public ::testing::WithParamInterface<Knopka> {};

TEST_P(OcenitButton, StoresTheChoiceTellsTheQuizAndDecidesTheNextRuns) {
    const Knopka k = GetParam();
    Pin(kNow);
    Played(3, 4);
    OpenWindow();
    const long pressed = Mark();
    w.Tap(k.button);
    if (k.rates) {
        // The store is behind the arithmetic gate, over the window: nothing leaves before the
        // right answer, held down as a grown-up does.
        ParentControl& gate = *ParentControl::instance;
        EXPECT_TRUE(gate.otkrit());
        EXPECT_EQ(gate.targetObject.get(), Window());
        EXPECT_TRUE(w.Events("url").empty());
        w.Advance(0.8);
        GameObject& right = *gate.massivKnopok[gate.pravilnayaKnopka].get();
        const Vec2 p = right.GetComponent<PointerTarget>()->ScreenCenter();
        EXPECT_EQ(w->input().HitTest(p), &right) << "the gate is drawn, and hit, above the window";
        w->input().PointerDown(0, p);
        w.Advance(1.05);
        w->input().PointerUp(0, p);
        w.Frame();
        EXPECT_NE(Window(), nullptr) << "judged first";
        w.Advance(1.2);
    }

    // What the press did, in the trace: the store page, the preference, the message, the balloons.
    const auto urls = std::vector<nlohmann::ordered_json>(w.trace.begin() + pressed, w.trace.end());
    std::vector<std::string> opened, written;
    for (auto& l : urls) {
        if (l["ev"] == "url") opened.push_back(l["url"]);
        if (l["ev"] == "pref") written.push_back(l["key"].get<std::string>() + "=" + l["value"].dump());
    }
    const std::vector<std::string> page{"https://play.google.com/store/apps/details?id=" + w->system().packageId()};
    EXPECT_EQ(opened, k.rates ? page : std::vector<std::string>{});
    EXPECT_EQ(written,
              std::vector<std::string>{k.ends ? "UjeOcenili=1" : "DataPervovoZapuska=\"1/5/2027 10:00:00 AM\""});
    EXPECT_GE(w.IndexOf("message", "VernulisIzOcenit", kQuiz, pressed), 0);
    EXPECT_TRUE(BalloonsSince(pressed));
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(prefs().GetInt(kCount), 4) << "the button leaves the count";

    // The next run, at once: never for rate or no; not yet for later, which counts it.
    EXPECT_FALSE(AnotherRun());
    EXPECT_EQ(prefs().GetInt(kCount), k.ends ? 4 : 5) << (k.ends ? "the count stops" : "still counting");
    // Three days on, one run is enough after later; rate and no stay final.
    Pin(kNow + 3 * kDay);
    EXPECT_EQ(AnotherRun(), !k.ends);
}

TEST_F(Ocenit, AWrongAnswerAtTheRateButtonsGateOpensNothingAndLaterAndNoStayOneTap) {
    Pin(kNow);
    Played(3, 4);
    OpenWindow();
    w.Tap("ocenitButton");
    ParentControl& gate = *ParentControl::instance;
    ASSERT_TRUE(gate.otkrit());
    w.Advance(0.8);
    gate.AnimButton((gate.pravilnayaKnopka + 1) % 3);
    w.Advance(2);
    EXPECT_FALSE(gate.otkrit());
    EXPECT_TRUE(w.Events("url").empty());
    ASSERT_NE(Window(), nullptr) << "the window waits for a button";
    EXPECT_FALSE(prefs().HasKey(kUje));
    w.Tap("ocenitButton");
    EXPECT_FALSE(gate.otkrit()) << "shut for a while after the wrong answer";
    const long pressed = Mark();
    w.Tap("napomnitButton");
    EXPECT_EQ(Window(), nullptr) << "later is one tap, gate or no gate";
    EXPECT_TRUE(BalloonsSince(pressed));
    EXPECT_TRUE(w.Events("url").empty());
}

INSTANTIATE_TEST_SUITE_P(EachButton, OcenitButton,
                         ::testing::Values(Knopka{"ocenitButton", true, true}, Knopka{"netButton", false, true},
                                           Knopka{"napomnitButton", false, false}),
                         [](const auto& info) { return std::string(info.param.button); });

TEST_F(Ocenit, TheBackKeyClosesTheWindowAsLaterAndLeavesTheGameOpen) {
    Pin(kNow);
    Played(3, 4);
    OpenWindow();
    const long pressed = Mark();
    w->input().Back();
    w.Frame();
    EXPECT_EQ(Window(), nullptr);
    EXPECT_FALSE(w->system().quitRequested());
    EXPECT_EQ(prefs().GetString(kDate), "1/5/2027 10:00:00 AM");
    EXPECT_FALSE(prefs().HasKey(kUje)) << "nothing decided for the parent";
    EXPECT_TRUE(BalloonsSince(pressed));
    EXPECT_TRUE(level().activeInHierarchy()) << "still on the quiz";
}

TEST_F(Ocenit, AWindowLeftOpenAcrossAStopStillStartsTheBalloonsWhenClosedAndAStopBeforeItOpensCancelsIt) {
    Pin(kNow);
    Played(3, 4);
    OpenWindow();
    quiz().StopLevel();
    w.Advance(1);
    ASSERT_NE(Window(), nullptr) << "a stop leaves the window to its buttons";
    const long pressed = Mark();
    w.Tap("napomnitButton");
    EXPECT_GE(w.IndexOf("message", "VernulisIzOcenit", kQuiz, pressed), 0);
    EXPECT_TRUE(BalloonsSince(pressed));

    // A stop within the second before it opens: no window for that run (it was counted).
    quiz().StopLevel();
    Pin(kNow + 3 * kDay);
    quiz().StartLevel();
    const long end = FinishRun();
    quiz().StopLevel();
    w.Advance(2);
    EXPECT_LT(Created("ocenit", end), 0);
    EXPECT_FALSE(BalloonsSince(end));
    EXPECT_EQ(prefs().GetInt(kCount), 5);
}

TEST_F(Ocenit, TheButtonsAreAtLeastOneAndAHalfUnitsAndTheCardFitsWideAndSquareScreens) {
    Pin(kNow);
    Played(3, 4);
    OpenWindow();
    for (auto [width, height] : {std::pair{1920, 1080}, std::pair{1440, 1080}, std::pair{1024, 768}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        w->screen() = {width, height};
        w.Frame();
        const float pixelsPerUnit = height / (2 * w->mainCamera()->orthographicSize);
        auto box = [&](const std::string& name, Vec2& lo, Vec2& hi) {
            UiFrame f;
            ASSERT_TRUE(ComputeUiFrame(*w->Find(name), f)) << name;
            const Vec2 a = f.ToScreen(f.min), b = f.ToScreen(f.max);
            lo = {std::min(a.x, b.x), std::min(a.y, b.y)};
            hi = {std::max(a.x, b.x), std::max(a.y, b.y)};
        };
        Vec2 lo, hi;
        for (const char* name : {"ocenitButton", "netButton", "napomnitButton"}) {
            box(name, lo, hi);
            EXPECT_GE((hi.x - lo.x) / pixelsPerUnit, 1.5f) << name;
            EXPECT_GE((hi.y - lo.y) / pixelsPerUnit, 1.5f) << name;
        }
        box("karta", lo, hi);
        EXPECT_GE(lo.x, 0);
        EXPECT_GE(lo.y, 0);
        EXPECT_LE(hi.x, width);
        EXPECT_LE(hi.y, height);
    }
}

}  // namespace zentik::testing
