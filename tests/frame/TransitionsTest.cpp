// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Scene changes on the real scenes: the start-up load, the fade between scenes and its
// overlay, the way back from the colouring book and the games page, the direct loads.
#include <gtest/gtest.h>

#include "frame/Fading.hpp"
#include "frame/GameManager.hpp"
#include "frame/MainSceneController.hpp"
#include "frame/Solnce.hpp"
#include "platform/driver/Game.hpp"
#include "platform/render/Image.hpp"
#include "platform/services/Localization.hpp"
#include "platform/services/Resources.hpp"
#include "platform/services/SystemServices.hpp"
#include "support/TestWorld.hpp"

namespace zentik::testing {
namespace {

// Runs scene changes frame by frame and checks when each scene loads and how opaque the overlay is
// on the way. Tests mark the end of the trace before an action and search from there, so that
// loads and messages of earlier steps are not taken for new ones. A whole fade lasts half a second
// each way, so alpha moves by 2 a second, or about 0.033 a frame; the expected times and
// tolerances follow from that. The direct loads are checked against the same clock, with no fade
// in between.
constexpr double kFrame = 1.0 / 60;

class Transitions : public ::testing::Test {
protected:
    void Open(const std::string& scene) { w.Open(scene); }
    const std::string& scene() { return w->scenes().currentScene(); }
    // Uses the object that is already there. Instance(), by contrast, makes a bare one when the
    // scene has none.
    Fading& fade() { return *Fading::mInstance; }
    // -1 stands for no overlay image, which keeps it apart from a clear one at 0.
    float overlay() {
        Image* image = fade().overlayImage();
        return image ? image->color.a : -1;
    }
    // The game time of the first load of `name` at or after trace line `from`; -1 if none.
    double LoadedAt(const std::string& name, long from) {
        // A negative index means that nothing was found, so it must not be used to read the trace.
        const long i = w.IndexOf("scene", name, "", from);
        return i < 0 ? -1 : w.trace[i]["t"].get<double>();
    }
    // Frames until `name` is loaded (at most `seconds`).
    void RunUntilLoaded(const std::string& name, double seconds = 2) {
        // Stops at the first frame on which the scene matches; the default 2 s allow 120 frames.
        // If the scene is already current, no frame runs.
        for (int i = 0; i < seconds * 60 && scene() != name; ++i) w.Frame();
        ASSERT_EQ(scene(), name);
    }
    // The index that the next trace line will get.
    long Mark() const { return static_cast<long>(w.trace.size()); }

    TestWorld w;
};

TEST_F(Transitions, TheGameOpensOnTheStartUpSceneWhichLoadsTheMainScreenCovered) {
    // Boots a Game of its own and borrows just the data folder from the fixture, whose world stays
    // unopened.
    Options options;
    options.headless = true;
    options.dataDir = w.data.path();
    Game game(options);
    // Boot answers with the error text, so an empty string means success.
    ASSERT_EQ(game.Boot(), "");
    World& g = game.world();
    EXPECT_EQ(g.scenes().currentScene(), "Startup") << "assets/game.json names the start-up scene";
    g.Step(Game::kStep);
    EXPECT_EQ(g.scenes().currentScene(), "Levels") << "loaded in the background, ready a frame later";
    ASSERT_TRUE(Fading::mInstance);
    ASSERT_TRUE(Fading::mInstance->overlayImage()) << "the overlay exists before the first frame is drawn";
    EXPECT_EQ(Fading::mInstance->overlayImage()->color.a, 1) << "the main screen's first frame is covered";
    for (int i = 0; i < 31; ++i) g.Step(Game::kStep);
    EXPECT_EQ(Fading::mInstance->overlayImage()->color.a, 0);
    EXPECT_FALSE(Fading::mInstance->b_DoFade);
    EXPECT_FALSE(g.FindWithTag("GameController")->GetComponent<GameManager>()->igraNachalas) << "at the start screen";
}

TEST_F(Transitions, AFadeOutLastsHalfASecondAndTheNextSceneStartsCoveredAndClearsInHalfASecond) {
    Open("Levels");
    // Longer than the half-second fade-in, so the next fade begins from a clear overlay.
    w.Advance(1);
    ASSERT_EQ(overlay(), 0);
    const long before = Mark();
    w.Tap("raskraskiButton");
    // The time comes from the traced click, because the tap itself runs frames and the clock has
    // moved on when it returns.
    const double pressed = w.trace[w.IndexOf("message", "RaskraskaButtonClick", "content", before)]["t"];
    w.Advance(0.25);
    EXPECT_NEAR(overlay(), 0.5f, 0.04f);
    const long stillLeaving = Mark();
    w.Tap("proverkaButton");
    EXPECT_LT(w.IndexOf("message", "ProverkaButtonClick", "", stillLeaving), 0) << "the leaving scene takes no taps";
    RunUntilLoaded("Raskraska");
    const double loaded = LoadedAt("Raskraska", before);
    EXPECT_GE(loaded - pressed, 0.5 - 1e-6);
    // The load falls on a frame boundary, so it may come up to one frame after 0.5 s, at about
    // 0.517 s; 1e-6 covers rounding.
    EXPECT_LE(loaded - pressed, 0.5 + kFrame + 1e-6);
    EXPECT_EQ(overlay(), 1) << "drawn covered on the first frame";
    w.Advance(0.25);
    EXPECT_NEAR(overlay(), 0.5f, 0.04f);
    // The extra frame lets the last step of the fade reach exactly 0.
    w.Advance(0.25 + kFrame);
    EXPECT_EQ(overlay(), 0);
    EXPECT_FALSE(fade().b_DoFade);
    const long clear = Mark();
    w.Tap("homeButton");
    EXPECT_GE(w.IndexOf("message", "OpenScene", "Fading", clear), 0) << "the clear overlay lets the tap through";
}

TEST_F(Transitions, TheColouringButtonDuringTheFadeInFadesOutFromWhereTheOverlayIs) {
    Open("Levels");
    w.Advance(0.2);
    // After 0.2 s of clearing, alpha is near 1 - 0.2 * 2 = 0.6, within the limits below.
    const float mid = overlay();
    ASSERT_GT(mid, 0.4f);
    ASSERT_LT(mid, 0.7f);
    const long before = Mark();
    w.Tap("raskraskiButton");  // the overlay lets taps through while it clears
    const double pressed = w.trace[w.IndexOf("message", "RaskraskaButtonClick", "content", before)]["t"];
    // A frame of clearing while the finger was down, a frame of covering again since the click.
    EXPECT_NEAR(overlay(), mid, 1e-4) << "from where it was, neither from clear nor from covered";
    w.Frame();
    EXPECT_GT(overlay(), mid);
    RunUntilLoaded("Raskraska");
    // What is left to cover is 1 - mid, at 2 a second: from 0.6 it takes 0.2 s, where a whole fade
    // takes 0.5 s.
    const double took = LoadedAt("Raskraska", before) - pressed;
    EXPECT_NEAR(took, (1 - mid) / 2, 2 * kFrame) << "less than a whole fade";
}

TEST_F(Transitions, ASecondOpenSceneDuringAFadeOutTakesTheNewTargetAndKeepsTheAlpha) {
    Open("Levels");
    w.Advance(1);
    const long before = Mark();
    const double started = w->time();
    Fading::Instance().OpenScene("Raskraska");
    w.Advance(0.25);
    const float half = overlay();
    Fading::Instance().OpenScene("ourgames");
    // One frame adds about 0.033, so alpha stays just above `half`; a fade begun again from clear
    // would drop far below it.
    w.Frame();
    EXPECT_GT(overlay(), half);
    RunUntilLoaded("ourgames");
    EXPECT_LT(w.IndexOf("scene", "Raskraska", "", before), 0);
    // Measured from the first call. Starting over at the second one would make about 0.75 s.
    EXPECT_NEAR(w->time() - started, 0.5, 2 * kFrame) << "one fade-out in all";
}

TEST_F(Transitions, TheBackKeyAndTheHomeOrCloseButtonLeadBackToTheStartScreen) {
    struct Way {
        const char* scene;
        const char* button;  // nullptr: the back key
    };
    // The four ways run one after another on the same fixture, and each begins by opening the main
    // scene again.
    for (const Way way : {Way{"Raskraska", nullptr}, Way{"Raskraska", "homeButton"}, Way{"ourgames", nullptr},
                          Way{"ourgames", "closeButton"}}) {
        SCOPED_TRACE(std::string(way.scene) + " by " + (way.button ? way.button : "the back key"));
        Open("Levels");
        w.Tap("knopkaPusk");
        w.Advance(1.5);  // the game has started: coming back must not remember it
        if (std::string(way.scene) == "Raskraska") {
            w.Tap("raskraskiButton");
        } else {
            Fading::Instance().OpenScene("ourgames");  // the games page is opened past a parental gate
        }
        RunUntilLoaded(way.scene);
        // Lets the arriving scene's fade-in finish, so the way back is timed as one whole fade.
        w.Advance(0.6);
        const long before = Mark();
        if (way.button) {
            w.Tap(way.button);
        } else {
            // The key is handled in the next frame, so one is run here; a tap runs its own frames.
            w->input().Back();
            w.Frame();
        }
        const double pressed = w->time();
        EXPECT_FALSE(w->system().quitRequested()) << "only the main screen quits on the back key";
        // Halfway through the fade the old scene must still be current, which rules out a direct
        // load.
        w.Advance(0.25);
        EXPECT_EQ(scene(), way.scene) << "with a fade";
        RunUntilLoaded("Levels");
        EXPECT_NEAR(LoadedAt("Levels", before) - pressed, 0.5, 2 * kFrame);
        w.Frame();
        // Fetched after the load, since the GameManager of the earlier main screen went with its
        // scene.
        auto* gm = w->FindWithTag("GameController")->GetComponent<GameManager>();
        EXPECT_FALSE(gm->igraNachalas);
        EXPECT_EQ(gm->tekushayaCifra, 0);
        EXPECT_TRUE(w->Find("knopkaPusk"));
        EXPECT_TRUE(w->Find("zentikText"));
        EXPECT_FALSE(w->Find("homeButton"));
        EXPECT_FALSE(w->Find("solnce")->GetComponent<Solnce>()->bilStart);
    }
}

TEST_F(Transitions, TheHomeButtonAndTheSceneOpenerLoadAtOnceWithoutAFade) {
    Open("Levels");
    w.Tap("knopkaPusk");
    w.Advance(1.5);
    // The home button loads the scene that is already open, so its name cannot show the load; a
    // new line in the trace after this mark does.
    long before = Mark();
    w.Tap("homeButton");
    const double pressed = w.trace[w.IndexOf("message", "HomeButtonClick", "content", before)]["t"];
    EXPECT_NEAR(LoadedAt("Levels", before), pressed, 1e-6) << "at the end of the frame of the tap";

    w.Advance(1);
    GameObject& opener = w->CreateObject("opener");
    opener.AddComponent<MainSceneController>();
    before = Mark();
    // The handler is called by name with the scene as its argument; a false result would mean that
    // no component took the message.
    ASSERT_TRUE(opener.SendMessage("OtkritScenu", std::string("ourgames")));
    w.Frame();
    EXPECT_EQ(scene(), "ourgames");
    EXPECT_NEAR(LoadedAt("ourgames", before), w->time(), 1e-6);
}

TEST_F(Transitions, WithoutAFadeObjectATransitionLoadsItsSceneDirectly) {
    Open("Sample");  // no fade object
    // This reference is good until the end of the frame, when the bare object goes, so it is not
    // used after the step below.
    Fading& bare = Fading::Instance();
    EXPECT_FALSE(bare.FadePrefab);
    EXPECT_EQ(&Fading::Instance(), &bare) << "one bare object for the frame";
    w.Frame();
    EXPECT_FALSE(w->Find("Fading", true)) << "the bare object lives to the end of its frame";
    EXPECT_EQ(scene(), "Sample");
    // Makes a new bare object. With no overlay to fade, a single frame is enough for the load.
    Fading::Instance().OpenScene("Raskraska");
    w.Frame();
    EXPECT_EQ(scene(), "Raskraska");
}

}  // namespace
}  // namespace zentik::testing
