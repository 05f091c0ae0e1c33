// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The main screen on the real "Levels" scene: the carousel, the level protocol, the digit
// presenter, the music and the shared sounds.
#include <gtest/gtest.h>

#include "frame/CifraManager.hpp"
#include "frame/FonovayaMusika.hpp"
#include "frame/GameManager.hpp"
#include "frame/LevelManager.hpp"
#include "frame/SoundManager.hpp"
#include "platform/core/Tween.hpp"
#include "platform/render/Button.hpp"
#include "platform/render/Graphic.hpp"
#include "platform/services/Localization.hpp"
#include "platform/services/Resources.hpp"
#include "platform/services/SystemServices.hpp"
#include "support/TestWorld.hpp"

namespace zentik::testing {
namespace {

// Checks the main screen's rules on the loaded scene, with the trace used to prove the order and
// timing of messages and the objects used to prove the resulting state. GameManager holds the
// strip of levels: a move stops the old level, slides the content, and starts the new level when
// the slide ends. Button visibility, the digit, the narration and the music all follow from those
// steps. Input goes through taps where the path from the button matters, and straight to the
// managers' methods where a refused or hidden action is tested. Timed checks often bracket a
// moment, with one look just before it and one just after.
class MainScreen : public ::testing::Test {
protected:
    void SetUp() override { w.Open(); }
    GameManager& gm() { return *w->FindWithTag("GameController")->GetComponent<GameManager>(); }
    // A slot may be empty until its level is first visited, so ask for a level after the move to
    // it has begun.
    GameObject* level(int i) { return gm().levels[i].get(); }
    // Start pressed, the title flown off, level 0 started.
    void StartGame() {
        w.Tap("knopkaPusk");
        w.Advance(1.5);
        ASSERT_FALSE(gm().isMoving);
    }
    void Next() {
        w.Tap("nextButton");
        w.Advance(1.05);
    }
    // Find with a name alone gives null for an object that is switched off, which is how hidden
    // buttons are recognised here.
    bool Active(const char* name) { return w->Find(name) != nullptr; }
    AudioSource& music(const char* name) { return *w->Find(name, true)->GetComponent<AudioSource>(); }

    TestWorld w;
};

TEST_F(MainScreen, AMoveForwardStopsTheOldLevelFirstAndStartsTheNewOneAtTheEnd) {
    StartGame();
    GameObject* zero = level(0);
    // The tween would run for 10 s, so finding it gone right after the press means that it was
    // cancelled and did not simply end.
    Tween::MoveY(*zero, 3, 10);  // a level's own animation, cancelled by the move
    // Later searches start at this trace position, so events from the start sequence cannot match.
    // The index is signed because a failed search gives a negative number.
    const long before = static_cast<long>(w.trace.size());
    const double pressed = w->time();
    w.Tap("nextButton");
    EXPECT_FALSE(Tween::IsTweening(*zero));
    EXPECT_TRUE(gm().isMoving);
    const long stop = w.IndexOf("message", "StopLevel", "content/level_0", before);
    const long slide = w.IndexOf("tween", "moveX", "content", before);
    ASSERT_GE(stop, 0);
    ASSERT_GE(slide, 0);
    EXPECT_LT(stop, slide) << "StopLevel comes before the strip moves";
    w.Advance(0.5);
    EXPECT_TRUE(zero->activeSelf()) << "both levels are visible during the move";
    EXPECT_TRUE(level(1)->activeSelf());
    w.Advance(0.55);
    auto starts = w.Events("message", "StartLevel", "content/level_1");
    ASSERT_EQ(starts.size(), 1u);
    // The tolerance of 0.05 s is three frames at 60 frames a second.
    EXPECT_NEAR(starts[0]["t"].get<double>() - pressed, 1.0, 0.05) << "StartLevel when the move ends";
    EXPECT_FALSE(zero->activeSelf());
    EXPECT_FALSE(gm().isMoving);
    // The strip moves left by one shirina per level, so its x is -shirina on level 1 and 0 on
    // level 0.
    EXPECT_NEAR(gm().content->transform.position().x, -gm().shirina, 1e-3);

    w.Tap("backButton");
    w.Advance(1.05);
    EXPECT_EQ(gm().tekushayaCifra, 0);
    EXPECT_TRUE(zero->activeSelf());
    EXPECT_FALSE(level(1)->activeSelf());
    EXPECT_NEAR(gm().content->transform.position().x, 0, 1e-3);
    // One start comes from StartGame and one from coming back.
    EXPECT_EQ(w.Events("message", "StartLevel", "content/level_0").size(), 2u);
}

TEST_F(MainScreen, ButtonVisibilityAtTheFirstTheNinthAndTheQuiz) {
    StartGame();
    EXPECT_FALSE(Active("backButton"));
    EXPECT_TRUE(Active("nextButton"));
    EXPECT_TRUE(Active("proverkaButton"));
    // Next waits out the slide before returning; a press during a move is refused, and the count
    // would then fall short of 9.
    for (int i = 0; i < 9; ++i) Next();
    EXPECT_EQ(gm().tekushayaCifra, 9);
    EXPECT_TRUE(Active("backButton"));
    EXPECT_TRUE(Active("nextButton")) << "next leads to the quiz";
    EXPECT_TRUE(Active("proverkaButton"));
    Next();
    EXPECT_EQ(gm().tekushayaCifra, 10);
    EXPECT_TRUE(Active("backButton"));
    EXPECT_FALSE(Active("nextButton"));
    EXPECT_FALSE(Active("proverkaButton"));
    EXPECT_TRUE(music("urovenMusic").isPlaying()) << "the quiz has the task music";
    w.Tap("backButton");
    // The 1.05 s covers both the slide and the 0.7 s fade of the task music.
    w.Advance(1.05);
    EXPECT_FALSE(music("urovenMusic").isPlaying()) << "leaving the quiz fades it out in 0.7 s";
}

TEST_F(MainScreen, TheQuizButtonOnTheStartScreenEndsItAtOnce) {
    const long before = static_cast<long>(w.trace.size());
    w.Tap("proverkaButton");
    // Compared right after the tap with no time advanced for a flight, so the sun must have been
    // put at its final place directly.
    EXPECT_EQ(gm().solnce->transform.localPosition, Vec3(4.3f, 3, 0));
    EXPECT_FALSE(Active("knopkaPusk"));
    EXPECT_FALSE(gm().zentikText) << "the title is destroyed";
    EXPECT_TRUE(gm().igraNachalas);
    EXPECT_TRUE(Active("homeButton"));
    EXPECT_TRUE(Active("refreshButton"));
    EXPECT_GE(w.IndexOf("message", "StopLevel", "content/level_0", before), 0) << "level 0 is stopped unstarted";
    EXPECT_TRUE(music("urovenMusic").isPlaying()) << "the task music starts at once";
    gm().ProverkaButtonClick();  // again while the strip moves: refused
    gm().NextButtonClick();
    // This jump is far shorter than the one-second slide between neighbours: level 10 has started
    // within 0.15 s.
    w.Advance(0.15);
    EXPECT_EQ(gm().tekushayaCifra, 10);
    EXPECT_EQ(w.Events("message", "StartLevel", "content/level_10").size(), 1u);
    // A second accepted move would have sent another StopLevel, so a single one shows that both
    // extra calls were refused.
    EXPECT_EQ(w.Events("message", "StopLevel", "content/level_0").size(), 1u);
}

TEST_F(MainScreen, StartTwiceOrQuizDuringTheTitleFlightDoesNothing) {
    w.Tap("knopkaPusk");
    gm().NajaliStart();
    gm().ProverkaButtonClick();
    w.Advance(1.5);
    EXPECT_EQ(gm().tekushayaCifra, 0);
    // The repeated start adds no second StartLevel, and the quiz call leaves the game on level 0.
    EXPECT_EQ(w.Events("message", "StartLevel", "content/level_0").size(), 1u);
}

TEST_F(MainScreen, HideButtonsFadesThemForTheNarrationExceptOnLevelFive) {
    gm().ChangeHideButtons(true);
    EXPECT_EQ(w->preferences().GetInt("hideButtons"), 1);
    StartGame();  // level 0 narrates for several seconds
    GameObject* next = w->Find("nextButton");
    w.Advance(0.75);
    EXPECT_NEAR(next->GetComponent<Graphic>()->color.a, 0, 1e-3);
    EXPECT_FALSE(next->GetComponent<Button>()->interactable);
    EXPECT_TRUE(next->activeSelf()) << "hiding never changes which buttons are active";
    w.Advance(8);  // the narration is over: the buttons are back
    EXPECT_TRUE(next->GetComponent<Button>()->interactable);
    EXPECT_NEAR(next->GetComponent<Graphic>()->color.a, 1, 1e-3);

    for (int i = 0; i < 5; ++i) {
        // The wait comes before the press because the faded next button is not interactable. It
        // also means that the loop ends with level 5's narration only just begun.
        w.Advance(10);  // each level's narration ends before the next press
        Next();
    }
    ASSERT_EQ(gm().tekushayaCifra, 5);
    EXPECT_TRUE(next->GetComponent<Button>()->interactable) << "level 5 keeps its buttons usable";
    EXPECT_NEAR(next->GetComponent<Graphic>()->color.a, 1, 1e-3);
}

TEST_F(MainScreen, TheLanguageCyclesAndRestartsTheLevelOnceTheGameHasStarted) {
    Localization& l = w->localization();
    // The cycle runs English, Russian, Ukrainian and back to English.
    gm().ChangeLanguage();
    EXPECT_EQ(l.language(), "Russian");
    EXPECT_TRUE(w.Events("message", "RestartLevel").empty()) << "nothing restarts on the start screen";
    StartGame();
    gm().ChangeLanguage();
    EXPECT_EQ(l.language(), "Ukrainian");
    EXPECT_EQ(w.Events("message", "RestartLevel", "content/level_0").size(), 1u);
    // The name of the language is heard whole; then the narration starts in it.
    const auto name = w.Events("sound", "", "Canvas/SafeArea/languageButton").back();
    // The moment the name ends is its start time plus its length. The narration may begin at most
    // one frame, 1/60 s, away from it.
    const double heard = name["t"].get<double>() + name["length"].get<double>();
    w.Advance(name["length"].get<double>() + 0.05);
    auto sounds = w.Events("sound", "", "content/level_0");
    EXPECT_EQ(sounds.back()["clip"], "voice/Ukrainian/level_0.ogg") << "the narration in the new language";
    EXPECT_NEAR(sounds.back()["t"].get<double>(), heard, 1.0 / 60 + 1e-6) << "once the name has been said";
    gm().ChangeLanguage();
    EXPECT_EQ(l.language(), "English");
    // The language is already English here. Had the unknown name been ignored, the next press
    // would give Russian, so getting English shows the fallback at work.
    l.SetLanguage("Klingon");
    gm().ChangeLanguage();
    EXPECT_EQ(l.language(), "English") << "anything unknown goes to English";
}

TEST_F(MainScreen, AnEmptySlotIsMadeFromItsTemplateOnceAndReused) {
    StartGame();
    EXPECT_FALSE(gm().levels[1]) << "slot 1 starts empty";
    Next();
    GameObject* one = level(1);
    ASSERT_TRUE(one);
    EXPECT_EQ(one->parent(), &gm().gameObject());
    // A new level is placed at its index times shirina inside the strip, which is one shirina for
    // slot 1.
    EXPECT_NEAR(one->transform.localPosition.x, gm().shirina, 1e-3);
    w.Tap("backButton");
    w.Advance(1.05);
    Next();
    // The same pointer, together with the single create event, shows that the level was kept while
    // inactive and not built again.
    EXPECT_EQ(level(1), one);
    EXPECT_EQ(w.Events("create", "", "content/level_1").size(), 1u);
}

TEST_F(MainScreen, ARestartDuringAMoveLeavesTheCarouselAtTheTarget) {
    StartGame();
    w.Tap("nextButton");
    w.Advance(0.3);
    // Pressed 0.3 s into a one-second slide. The strip must jump to its end at once, and the
    // restart goes to level 1, so the target already counts as the current level before the slide
    // is over.
    gm().RefreshButtonClick();
    EXPECT_FALSE(gm().isMoving);
    EXPECT_NEAR(gm().content->transform.position().x, -gm().shirina, 1e-3);
    EXPECT_FALSE(level(0)->activeSelf());
    EXPECT_EQ(w.Events("message", "RestartLevel", "content/level_1").size(), 1u);
    Next();
    EXPECT_EQ(gm().tekushayaCifra, 2) << "navigation goes on";
}

TEST_F(MainScreen, TheDigitPopsInAfterTheDelayAndATapSpeaksItOnce) {
    StartGame();
    GameObject* digit = w->Find("CifraManager");
    float delay = 0;
    ASSERT_TRUE(ParseInvariantFloat(*w->localization().Text("level_0_delay"), delay));
    const double started = w.Events("message", "StartLevel", "content/level_0")[0]["t"];
    // Times are counted from the StartLevel event, because StartGame has already used up part of
    // the delay. This stops 0.05 s before the digit is due.
    w.Advance(started + delay - 0.05 - w->time());
    EXPECT_EQ(digit->transform.localScale.x, 0);
    // Now 0.6 s past the delay, at the peak of the pop: the scale overshoots to 1.4, and half a
    // second later it has settled at 1.2.
    w.Advance(0.65);
    EXPECT_NEAR(digit->transform.localScale.x, 1.4f, 0.02f);
    w.Advance(0.5);
    EXPECT_NEAR(digit->transform.localScale.x, 1.2f, 1e-3);

    auto* presenter = digit->GetComponent<CifraManager>();
    presenter->NajaliCifru();
    presenter->NajaliCifru();  // while the name plays: ignored
    auto names = w.Events("sound", "", "Canvas/CifraManager");
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0]["clip"], "voice/English/cifra_0.ogg");
    // The lock lasts as long as the spoken name; once that is over, another press is accepted and
    // makes the second sound.
    w.Advance(names[0]["length"].get<double>() + 0.05);
    presenter->NajaliCifru();
    EXPECT_EQ(w.Events("sound", "", "Canvas/CifraManager").size(), 2u);

    gm().RefreshButtonClick();
    EXPECT_EQ(digit->transform.localScale.x, 0) << "a restart hides the digit at once";
    for (int i = 0; i < 5; ++i) Next();
    w.Advance(15);
    EXPECT_EQ(digit->transform.localScale.x, 0) << "levels 5 to 9 never show it";
}

TEST_F(MainScreen, AMissingNarrationOrABadDelayStillStartsTheLevel) {
    // Both entries are replaced before level 1 starts, since its start is when they are used. The
    // clip names a file that cannot be played and the delay is not a number.
    w->localization().Set("level_1_clip", "English", {std::string("voice/English/nothing.ogg"), {}});
    w->localization().Set("level_1_delay", "English", {std::string("soon"), {}});
    StartGame();
    Next();
    auto logs = w.Events("log");
    bool clipNamed = false, delayNamed = false;
    for (auto& l : logs) {
        const std::string text = l["text"];
        // The message about the clip has to name both the key and the language, because the same
        // key has a separate entry per language.
        if (text.find("level_1_clip") != std::string::npos && text.find("English") != std::string::npos)
            clipNamed = true;
        if (text.find("level_1_delay") != std::string::npos) delayNamed = true;
    }
    EXPECT_TRUE(clipNamed);
    EXPECT_TRUE(delayNamed);
    // 1.1 s is the time the pop takes to settle with no delay in front of it, so a bad delay
    // counts as zero.
    w.Advance(1.1);
    EXPECT_NEAR(w->Find("CifraManager")->transform.localScale.x, 1.2f, 1e-3) << "the digit shows at once";
}

TEST_F(MainScreen, MusicStartsAtOnceOnTheFirstLaunchAndAfterAPauseOnReturn) {
    auto first = w.Events("sound", "", "music/mainMusic");
    ASSERT_EQ(first.size(), 1u);
    // Exactly zero: the music starts before any simulated time has passed.
    EXPECT_EQ(first[0]["t"], 0.0);
    w.Tap("proverkaButton");  // the quiz: task music, the main music stops
    w.Advance(0.5);
    gm().HomeButtonClick();
    w.Frame();  // the scene reloads at the end of this frame
    const double loaded = w->time();
    EXPECT_TRUE(music("urovenMusic").isPlaying()) << "fading out";
    w.Advance(0.75);
    EXPECT_FALSE(music("urovenMusic").isPlaying());
    auto mains = w.Events("sound", "", "music/mainMusic");
    ASSERT_EQ(mains.size(), 2u);
    // Measured from the reload. The 0.02 s tolerance leaves room for little more than one frame.
    EXPECT_NEAR(mains[1]["t"].get<double>() - loaded, 0.7, 0.02) << "later returns start it after 0.7 s";
}

TEST_F(MainScreen, VolumeFadesTakeTheirTimeAndLeaveTheSourceStoppedAtItsOldVolume) {
    AudioSource& main = music("mainMusic");
    const float full = main.volume;
    FonovayaMusika::instance->StopMainMusic(2);
    w.Advance(1);
    // Halfway through the 2 s fade the volume is half, so the fade is linear. The next two checks,
    // at 1.95 s and 2.05 s, bracket its end.
    EXPECT_NEAR(main.volume, full / 2, 0.02f);
    w.Advance(0.95);
    EXPECT_TRUE(main.isPlaying());
    w.Advance(0.1);
    EXPECT_FALSE(main.isPlaying());
    // The volume is put back once the source has stopped; otherwise the next play would be silent.
    EXPECT_FLOAT_EQ(main.volume, full) << "ready to play again at full level";

    AudioSource& task = music("urovenMusic");
    FonovayaMusika::instance->PlayZadaniyaAus();
    FonovayaMusika::instance->StopUrovenMusic();
    // Half of the 0.7 s fade that StopUrovenMusic uses when given no time.
    w.Advance(0.35);
    EXPECT_NEAR(task.volume, full / 2, 0.03f);
    w.Advance(0.4);
    EXPECT_FALSE(task.isPlaying());
}

TEST_F(MainScreen, TheMusicSwitchPausesAndRestartsTheMainMusicAndIsStored) {
    AudioSource& main = music("mainMusic");
    FonovayaMusika::instance->OnMusicChanged(false);
    EXPECT_FALSE(main.isPlaying());
    // The default of 1 is passed so that a 0 can come only from a stored value, not from a missing
    // entry.
    EXPECT_EQ(w->preferences().GetInt("MusicaVklyuchena", 1), 0);
    FonovayaMusika::instance->OnMusicChanged(true);
    EXPECT_TRUE(main.isPlaying());
    EXPECT_NEAR(main.time(), 0, 1e-6) << "from the beginning";
}

TEST_F(MainScreen, RainStopsWithTheLastCloudOrWhenTheLevelStops) {
    SoundManager& s = *SoundManager::instance;
    AudioSource& rain = *s.gameObject().GetComponent<AudioSource>();
    s.GromIDojd();
    s.GromIDojd();
    // GromIDojd adds one to the count and StopDojd takes one away; the rain clip stops only when
    // the count reaches 0, here after the second StopDojd.
    EXPECT_EQ(s.dojdcount, 2);
    s.StopDojd();
    EXPECT_TRUE(rain.clipPlaying()) << "one cloud still rains";
    s.StopDojd();
    EXPECT_FALSE(rain.clipPlaying());
    // Leaves the count at 1 with no StopDojd to follow, so the StopLevel message alone must clear
    // it.
    s.GromIDojd();
    StartGame();
    level(0)->SendMessage("StopLevel");
    EXPECT_EQ(s.dojdcount, 0);
    EXPECT_FALSE(rain.clipPlaying());
    auto thunder = w.Events("sound", "", "SoundManager");
    EXPECT_EQ(thunder[0]["clip"], "sounds/thunder.wav");
    // The thunder's logged volume is 0.3 times that of the rain's source, since both play through
    // the same one.
    EXPECT_NEAR(thunder[0]["volume"].get<double>(), 0.3 * rain.volume, 1e-3);
}

TEST_F(MainScreen, BackOnTheMainScreenQuits) {
    w->input().Back();
    w.Frame();
    w.Frame();
    EXPECT_TRUE(w->system().quitRequested());
}

}  // namespace
}  // namespace zentik::testing
