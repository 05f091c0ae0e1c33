// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The main screen as a child (and a parent) meets it in the first minute: the digit takes a
// finger's tap, the hidden buttons always come back, the music follows the switch and only
// the fade it was started for, the start screen offers only what works there, the back key
// closes a window first, the sun chimes once, thunder rolls on, the language button speaks.
#include <gtest/gtest.h>

#include "frame/CifraManager.hpp"
#include "frame/FonovayaMusika.hpp"
#include "frame/GameManager.hpp"
#include "frame/LevelManager.hpp"
#include "frame/SoundManager.hpp"
#include "platform/driver/Script.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Button.hpp"
#include "platform/render/Canvas.hpp"
#include "platform/render/Graphic.hpp"
#include "platform/services/Localization.hpp"
#include "platform/services/Preferences.hpp"
#include "platform/services/SystemServices.hpp"
#include "support/TestWorld.hpp"

namespace zentik::testing {
namespace {

// Plays the main screen through taps, frames and simulated time, then judges it by the state of
// the scene's objects and by the events in the trace. A test begins on the start screen that SetUp
// opens; StartGame leaves it for level 0, and Next moves on one level and waits for the move to
// finish. The trace keeps growing during a test, so checks look at the latest event or compare
// counts. Many tests step in halfway through a fade, a narration or a delayed start, so their
// waits are chosen to land inside or just past that span.
class FirstMinute : public ::testing::Test {
protected:
    void SetUp() override { w.Open(); }
    // Looked up anew on each call because HomeButtonClick reloads the scene; a reference kept
    // across that would belong to the old one.
    GameManager& gm() { return *w->FindWithTag("GameController")->GetComponent<GameManager>(); }
    AudioSource& source(const char* name) { return *w->Find(name, true)->GetComponent<AudioSource>(); }
    void StartGame() {
        w.Tap("knopkaPusk");
        w.Advance(1.5);
        // A fatal assertion in a helper returns from the helper alone, so the calling test carries
        // on after the failure is recorded.
        ASSERT_FALSE(gm().isMoving);
    }
    void Next() {
        w.Tap("nextButton");
        // A move takes about one second; the extra 0.05 s lets the new level receive its
        // StartLevel.
        w.Advance(1.05);
    }
    // A finger on a screen point: down, a frame, up, a frame.
    void TapAt(Vec2 p) {
        w->input().PointerDown(0, p);
        w.Frame();
        w->input().PointerUp(0, p);
        w.Frame();
    }
    float Alpha(const char* button) { return w->Find(button, true)->GetComponent<Graphic>()->color.a; }
    bool Usable(const char* button) { return w->Find(button, true)->GetComponent<Button>()->interactable; }
    // Counts sounds started by the object since the world opened, not those playing now. Without a
    // clip, every sound of that object counts.
    size_t Sounds(const char* object, const std::string& clip = "") {
        size_t n = 0;
        for (auto& e : w.Events("sound", "", object))
            if (clip.empty() || e["clip"] == clip) ++n;
        return n;
    }
    // Takes the latest sound, so after a restart it measures the new narration. It gives 0 when
    // the level has made no sound.
    double NarrationLength(const char* level) {
        auto s = w.Events("sound", "", level);
        return s.empty() ? 0 : s.back()["length"].get<double>();
    }

    TestWorld w;
};

TEST_F(FirstMinute, AFingerOnTheDrawnDigitSaysItsNameOnceWhileItPlays) {
    StartGame();
    float delay = 0;
    ASSERT_TRUE(ParseInvariantFloat(*w->localization().Text("level_0_delay"), delay));
    // The pop starts once the delay is over and settles at scale 1.2 about 1.1 s later. Waiting
    // for the whole delay after StartGame leaves time to spare, because the level is already
    // running.
    w.Advance(delay + 1.1);  // the digit has popped in
    ASSERT_NEAR(w->Find("CifraManager")->transform.localScale.x, 1.2f, 1e-3);
    UiFrame f;
    ASSERT_TRUE(ComputeUiFrame(*w->Find("cifraText"), f));
    const Vec2 glyph = f.ToScreen(f.center());
    ASSERT_GT(glyph.x, 0);
    ASSERT_LT(glyph.x, static_cast<float>(w->screen().width));
    TapAt(glyph);
    auto taps = w.Events("tap");
    ASSERT_FALSE(taps.empty());
    EXPECT_FALSE(taps.back()["object"].is_null()) << "the tap hits the digit";
    ASSERT_EQ(Sounds("Canvas/CifraManager", "voice/English/cifra_0.ogg"), 1u);
    TapAt(glyph);
    EXPECT_EQ(Sounds("Canvas/CifraManager"), 1u) << "locked while the name plays";
    // The second tap has already used two frames of the name's playing time, so a wait of its full
    // length ends after the sound does and the digit is unlocked.
    w.Advance(w.Events("sound", "", "Canvas/CifraManager")[0]["length"].get<double>());

    // The scripted tap on the presenter presses the drawn digit, on the screen.
    ScriptRunner run(*w);
    // The runner advances time through this callback, so its frames go through the same TestWorld
    // as the rest of the test.
    run.stepFrame = [this] { w.Frame(); };
    std::string error;
    ASSERT_TRUE(run.Run(ScriptCommand{1, "tap", {"CifraManager"}, {}}, error)) << error;
    EXPECT_NEAR(w.Events("tap").back()["x"].get<double>(), glyph.x, 1);
    EXPECT_EQ(Sounds("Canvas/CifraManager"), 2u);
    // Off the glyph, in the corner of the presenter's frame, the tap goes to what lies beneath.
    TapAt(f.ToScreen(f.min + Vec2(2, 2)));
    EXPECT_EQ(Sounds("Canvas/CifraManager"), 2u);
}

TEST_F(FirstMinute, UntickingHideButtonsDuringTheNarrationBringsTheButtonsBackAtOnce) {
    gm().ChangeHideButtons(true);
    StartGame();
    w.Advance(0.8);
    ASSERT_EQ(Alpha("nextButton"), 0);
    ASSERT_FALSE(Usable("nextButton"));
    w.Tap("settingsButton");
    w.Tap("GalochkaButtons");
    EXPECT_FALSE(gm().hideButtons);
    // Usability is checked straight after the untick, without waiting for a fade; the alpha gets
    // 0.8 s first because it changes gradually.
    for (const char* b : {"homeButton", "refreshButton", "nextButton", "proverkaButton", "raskraskiButton"})
        EXPECT_TRUE(Usable(b)) << b;
    w.Advance(0.8);
    EXPECT_EQ(Alpha("nextButton"), 1);
    w.Tap("closeButton");
    // Waits a whole narration length from here, which is past the moment when the narration's own
    // show was due.
    w.Advance(NarrationLength("content/level_0"));
    EXPECT_EQ(Alpha("nextButton"), 1) << "the narration's own show later changes nothing";
}

TEST_F(FirstMinute, ALevelLeftEarlyDoesNotBringTheButtonsBackDuringTheNextNarration) {
    StartGame();
    for (int i = 0; i < 5; ++i) Next();
    ASSERT_EQ(gm().tekushayaCifra, 5);
    // Hiding is switched on after the five moves, so no narration on the way can make the next
    // button unusable.
    gm().ChangeHideButtons(true);
    gm().RefreshButtonClick();  // level 5 narrates; its buttons stay usable
    const double five = NarrationLength("content/level_5");
    const double started = w->time();
    w.Advance(0.2);
    Next();  // left early: level 6 narrates with the buttons hidden
    const double six = NarrationLength("content/level_6");
    // Guards the premise. Level 6 starts about 0.2 + 1.05 = 1.25 s after the restart, so its
    // narration ends near 1.25 + six; level 5's show, fade included, would end at five + 0.8 and
    // must come earlier, or the checks below would prove nothing.
    ASSERT_LT(five + 0.8, 1.25 + six) << "level 5's show would fall inside level 6's narration";
    // Advances to a moment counted from the restart, so the time already spent on the move is not
    // added twice.
    w.Advance(started + five + 0.8 - w->time());
    EXPECT_EQ(Alpha("nextButton"), 0) << "level 6 is still talking";
    EXPECT_FALSE(Usable("nextButton"));
    w.Advance(started + 1.25 + six + 0.8 - w->time());
    EXPECT_EQ(Alpha("nextButton"), 1) << "level 6's own show";
}

TEST_F(FirstMinute, TheQuizButtonDuringTheTaskMusicsFadeOutKeepsTheNewTaskMusic) {
    w.Tap("proverkaButton");
    w.Advance(0.5);
    gm().HomeButtonClick();
    w.Frame();  // the main screen again: the task music fades out over 0.7 s
    // At 0.3 s the 0.7 s fade is still under way. The 1.0 s wait after the next press runs past
    // its end, where a leftover fade would have stopped the new music.
    w.Advance(0.3);
    w.Tap("proverkaButton");
    w.Advance(1.0);
    EXPECT_TRUE(source("urovenMusic").isPlaying());
    EXPECT_FLOAT_EQ(source("urovenMusic").volume, 0.6f) << "at its full volume";
}

TEST_F(FirstMinute, HomeDuringTheStartsMusicFadeKeepsTheMainMusicOnTheNewStartScreen) {
    w.Tap("knopkaPusk");
    w.Advance(0.5);
    gm().HomeButtonClick();
    w.Frame();
    // A fade that finishes stops its source, and one still running lowers the volume, so playing
    // at 0.6 rules out both kinds of leftover.
    w.Advance(2.5);
    EXPECT_TRUE(source("mainMusic").isPlaying());
    EXPECT_FLOAT_EQ(source("mainMusic").volume, 0.6f);
}

TEST_F(FirstMinute, TheMusicSwitchFollowsTheTrackThatBelongsWhereThePlayerIs) {
    w.Tap("proverkaButton");
    w.Advance(0.5);
    ASSERT_TRUE(source("urovenMusic").isPlaying());
    FonovayaMusika::instance->OnMusicChanged(false);
    EXPECT_FALSE(source("urovenMusic").isPlaying()) << "off silences the quiz music too";
    EXPECT_FALSE(source("mainMusic").isPlaying());
    FonovayaMusika::instance->OnMusicChanged(true);
    EXPECT_TRUE(source("urovenMusic").isPlaying()) << "on: the quiz's own track";
    EXPECT_FALSE(source("mainMusic").isPlaying()) << "never two tracks";
    w.Tap("backButton");  // back from the quiz: its music fades, the digits are quiet
    w.Advance(1.5);
    // Off and on again makes the switch choose a track afresh. The quiz music was the last one it
    // started, so getting the main music shows that the choice follows the current place.
    FonovayaMusika::instance->OnMusicChanged(false);
    FonovayaMusika::instance->OnMusicChanged(true);
    EXPECT_TRUE(source("mainMusic").isPlaying());
    EXPECT_FALSE(source("urovenMusic").isPlaying());
}

TEST_F(FirstMinute, MusicSwitchedOffDuringTheDelayedStartStaysOff) {
    w.Tap("proverkaButton");
    w.Advance(0.5);
    gm().HomeButtonClick();
    w.Frame();
    const size_t before = Sounds("music/mainMusic");
    w.Advance(0.3);  // the main music waits for its 0.7 s
    FonovayaMusika::instance->OnMusicChanged(false);
    w.Advance(2);
    EXPECT_FALSE(source("mainMusic").isPlaying());
    // The count also catches a start that was cut off at once, which isPlaying() alone would miss.
    EXPECT_EQ(Sounds("music/mainMusic"), before);
}

TEST_F(FirstMinute, OnTheStartScreenNextAndBackAreHiddenAndDoNothing) {
    EXPECT_FALSE(w->Find("nextButton"));
    EXPECT_FALSE(w->Find("backButton"));
    // Called directly because the hidden button cannot be tapped. A move would begin with
    // StopLevel, so the absence of that message shows that none began.
    gm().NextButtonClick();
    w.Advance(1.1);
    EXPECT_EQ(gm().tekushayaCifra, 0);
    EXPECT_TRUE(w.Events("message", "StopLevel").empty());
    EXPECT_TRUE(w->Find("zentikText")) << "the start screen stays";
    StartGame();
    EXPECT_TRUE(w->Find("nextButton")) << "shown once the start sequence has run";
    EXPECT_FALSE(w->Find("backButton"));
}

TEST_F(FirstMinute, TheBackKeyClosesTheOpenSettingsFirstAndQuitsOnlyFromTheBareScreen) {
    w.Tap("settingsButton");
    ASSERT_TRUE(w->Find("PanelNastroek"));
    w->input().Back();
    w.Frame();
    EXPECT_FALSE(w->Find("PanelNastroek")) << "the panel closed";
    EXPECT_FALSE(w->system().quitRequested());
    w->input().Back();
    w.Frame();
    EXPECT_TRUE(w->system().quitRequested());
}

TEST_F(FirstMinute, TheSunsChimeSoundsOnce) {
    w.Tap("solnce");
    auto chime = w.Events("sound", "", "nebo/solnce");
    ASSERT_EQ(chime.size(), 1u);
    EXPECT_FALSE(chime[0]["loop"].get<bool>());
    w.Advance(chime[0]["length"].get<double>() + 0.05);
    EXPECT_FALSE(source("solnce").isPlaying());
}

TEST_F(FirstMinute, StoppingTheRainLetsAThunderClapEndOnItsOwn) {
    SoundManager& s = *SoundManager::instance;
    s.GromIDojd();
    w.Advance(0.1);
    s.StopAllDojd();
    AudioSource& aus = *s.gameObject().GetComponent<AudioSource>();
    // clipPlaying() covers the source's own clip, here the rain, while isPlaying() also counts
    // sounds played over it, here the thunder.
    EXPECT_FALSE(aus.clipPlaying()) << "the rain stopped";
    EXPECT_TRUE(aus.isPlaying()) << "the thunder rolls on";
    const double thunder = w.Events("sound", "", "SoundManager")[0]["length"];
    w.Advance(thunder);
    EXPECT_FALSE(aus.isPlaying());
}

TEST_F(FirstMinute, EveryLanguagePressSaysTheNewLanguagesNameInThatLanguage) {
    // The world opens in English, so three presses go once round the cycle and end in English
    // again.
    const char* expected[] = {"voice/Russian/yazyk.ogg", "voice/Ukrainian/yazyk.ogg", "voice/English/yazyk.ogg"};
    for (const char* clip : expected) {
        w.Tap("languageButton");
        auto said = w.Events("sound", "", "Canvas/SafeArea/languageButton");
        ASSERT_FALSE(said.empty());
        EXPECT_EQ(said.back()["clip"], clip);
        EXPECT_GT(said.back()["length"].get<double>(), 0.3);
        w.Advance(1.5);
    }
    EXPECT_TRUE(w.Events("message", "RestartLevel").empty()) << "on the start screen nothing else happens";
}

}  // namespace
}  // namespace zentik::testing
