// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The main screen's ways to the maker's apps: the our-games button (first showing, later
// showings, its icon from the cache, the arithmetic gate) and the letters game's promotion
// (Russian only, its window, the swipe gate, the store page).
#include "parent/ParentControl.hpp"
#include "parent/ParentControlOld.hpp"
#include "platform/core/EventBus.hpp"
#include "platform/core/Tween.hpp"
#include "promo/MoreAppsBtn.hpp"
#include "tests/promo/PromoFixture.hpp"

namespace zentik::testing {
namespace {

// Opens the real Levels scene, moves the simulated clock to either side of each expected delay,
// and compares the buttons' positions with the start and hidden positions their own components
// hold. Preferences last from one opening to the next within a test, so the stored bilzapusk value
// separates a first showing from a later one. The gate tests follow a tap through to its outcome
// in the world's event log: sounds, messages, scene changes and opened URLs. Listener counts show
// whether a gate left anything subscribed.
class MainScreen : public PromoTest {
protected:
    Vec3 at(const char* name) { return w->Find(name, true)->transform.localPosition; }
    MoreAppsBtn& button() { return *w->Find("moreAppsButton")->GetComponent<MoreAppsBtn>(); }
    Pavoshi& promo() { return *w->Find("pavoshiButton")->GetComponent<Pavoshi>(); }
    // False for a missing object as well as for an inactive one, so a check that something is
    // hidden means most after an earlier check that it was shown.
    bool shown(const char* name) {
        GameObject* o = w->Find(name, true);
        return o && o->activeInHierarchy();
    }
};

TEST_F(MainScreen, TheOurGamesButtonStaysAwayTheFirstTimeAndSlidesInFromTheNextShowingOn) {
    w.Open("Levels");
    const Vec2 home = button().startPos, away = button().hidenPos;
    // The canvas is 1080 pixels high and the camera shows 2 x 5 = 10 units, so a unit is 108
    // pixels and 2 units are 216.
    EXPECT_FLOAT_EQ(away.x - home.x, 216) << "2 world units of a 5-unit camera, in canvas pixels";
    EXPECT_FLOAT_EQ(away.y - home.y, 216);
    // Longer than the 1 s wait plus the 0.8 s slide, so a slide-in that had been scheduled would
    // be over by now.
    w.Advance(3);
    EXPECT_EQ(Vec2(at("moreAppsButton")), away) << "the very first showing";
    EXPECT_EQ(w->preferences().GetInt("bilzapusk"), 1);

    w.Open("Levels");  // the next showing (home from a level reloads the main screen)
    EXPECT_EQ(Vec2(at("moreAppsButton")), away);
    w.Advance(0.9);
    EXPECT_EQ(Vec2(at("moreAppsButton")), away) << "it waits 1 s";
    w.Advance(1);
    EXPECT_EQ(Vec2(at("moreAppsButton")), home) << "and comes in over 0.8 s";
    // The start sends it away again.
    w.Tap("knopkaPusk");
    w.Advance(1);
    EXPECT_EQ(Vec2(at("moreAppsButton")), away);
    // Also a start before it came in: its waiting slide-in does not bring it back over the
    // carousel's next button.
    w.Open("Levels");
    // Still inside the 1 s wait, so the start tap arrives while the slide-in is pending.
    w.Advance(0.3);
    w.Tap("knopkaPusk");
    w.Advance(3);
    EXPECT_EQ(Vec2(at("moreAppsButton")), away);
}

TEST_F(MainScreen, TheOurGamesButtonShowsTheCachedIconOnceThereIsOne) {
    w->preferences().SetInt("bilzapusk", 1);
    w.Open("Levels");
    auto* image = w->Find("Canvas/SafeArea/moreAppsButton/ikonka")->GetComponent<Image>();
    EXPECT_EQ(image->sprite.path, "art/promo/nashi_igri.svg") << "nothing cached: its own picture";
    // An icon file alone, with no catalogue it belongs to, is not the catalogue's first app.
    std::ofstream(DataFile("Norvane_MoreAppIcon_English0.png"), std::ios::binary) << kGreenPng;
    w->localization().SetLanguage("Russian");
    w->localization().SetLanguage("English");
    EXPECT_EQ(image->sprite.path, "art/promo/nashi_igri.svg");

    Serve("/en.json", 1, 1);
    Visit();
    w.Open("Levels");
    image = w->Find("Canvas/SafeArea/moreAppsButton/ikonka")->GetComponent<Image>();
    EXPECT_EQ(image->sprite.path, "moreapps:" + DataFile("Norvane_MoreAppIcon_English0.png"));
    w->localization().SetLanguage("Russian");
    EXPECT_EQ(image->sprite.path, "moreapps:" + DataFile("Norvane_MoreAppIcon_English0.png"))
        << "no Russian icon: the picture it has stays";
    w->localization().SetLanguage("English");

    // A newer descriptor written, its icons not yet (a refresh cut short): the old icon 0 is
    // another app's picture now, and the button keeps its own.
    std::ofstream(DataFile("moreapps_English.json")) << server.Descriptor(2, 1, "", "New");
    w.Open("Levels");
    EXPECT_EQ(w->Find("Canvas/SafeArea/moreAppsButton/ikonka")->GetComponent<Image>()->sprite.path,
              "art/promo/nashi_igri.svg");
}

TEST_F(MainScreen, TheOurGamesButtonOpensTheCatalogueOnlyThroughTheGate) {
    Serve("/en.json", 1, 1);
    w->preferences().SetInt("bilzapusk", 1);
    w.Open("Levels");
    w.Advance(2);
    w.Tap("moreAppsButton");
    EXPECT_EQ(w.Events("sound", "", "Canvas/SafeArea/moreAppsButton").size(), 1u);
    w.Advance(0.8);
    ParentControl& gate = *ParentControl::instance;
    ASSERT_TRUE(shown("okoshko"));
    w.Hold("massivKnopok" + std::to_string((gate.pravilnayaKnopka + 1) % 3), 1.05);  // wrong
    w.Advance(2);
    EXPECT_TRUE(w.Events("message", "ProshliControl").empty());
    EXPECT_EQ(w.Events("scene").back()["name"], "Levels");
    EXPECT_FALSE(shown("okoshko")) << "a wrong answer closes the gate";
    w.Advance(gate.pauzaPosleOshibki);
    w.Tap("moreAppsButton");
    w.Advance(0.8);
    w.Hold("massivKnopok" + std::to_string(gate.pravilnayaKnopka), 1.05);
    w.Advance(3);
    EXPECT_EQ(w.Events("message", "ProshliControl", "Canvas/SafeArea/moreAppsButton").size(), 1u);
    EXPECT_EQ(w.Events("scene").back()["name"], "ourgames");
    Settle();
    EXPECT_EQ(Titles(), std::vector<std::string>{"App 0"});
}

TEST_F(MainScreen, TheLettersGameIsPromotedInRussianOnly) {
    w.Open("Levels", "English");
    const Vec3 home = promo().startPos, away = promo().finPos;
    EXPECT_EQ(away - home, Vec3(216, 216, 0));
    w.Advance(2);
    EXPECT_EQ(at("pavoshiButton"), away);
    w->localization().SetLanguage("Russian");
    w.Advance(0.45);
    EXPECT_EQ(at("pavoshiButton"), away) << "after 0.5 s";
    w.Advance(0.8);
    EXPECT_EQ(at("pavoshiButton"), home) << "over 0.7 s";
    w->localization().SetLanguage("Ukrainian");
    w.Advance(1.3);
    EXPECT_EQ(at("pavoshiButton"), away);

    w.Open("Levels", "Russian");
    // Just short of 0.5 + 0.5 + 0.7 = 1.7 s; the next step reaches 1.8 s.
    w.Advance(1.6);
    EXPECT_NE(at("pavoshiButton"), home);
    w.Advance(0.2);
    EXPECT_EQ(at("pavoshiButton"), home)
        << "a start in Russian brings it in, 0.5 s and the button's own 0.5 s and 0.7 s later";
    EXPECT_EQ(w->preferences().GetInt("PromoIndex"), 1);
}

TEST_F(MainScreen, ThePromoWindowLeadsToTheStoreOnlyThroughTheSwipeGate) {
    w.Open("Levels", "Russian");
    w.Advance(1.8);
    w.Tap("pavoshiButton");
    w.Advance(0.8);
    ASSERT_TRUE(shown("oknaPromo0"));
    EXPECT_TRUE(shown("fonOkoshka"));
    EXPECT_EQ(at("oknaPromo0"), Vec3(0, 0, 0));

    // A tap is no swipe: the gate closes, nothing opens, the window stays.
    w.Tap("skachatButton");
    ASSERT_TRUE(shown("pControl"));
    w.Tap("pControl");
    EXPECT_FALSE(shown("pControl"));
    EXPECT_TRUE(w.Events("url").empty());
    EXPECT_TRUE(shown("oknaPromo0"));
    EXPECT_EQ(w->events().count(ParentControlOld::kPassed), 0u) << "the listeners went with the gate";

    // The asked swipe: the store page once, the window slides away.
    w.Advance(0.5);
    w.Tap("skachatButton");
    auto& swipe = *w->Find("pControl")->GetComponent<ParentControlOld>();
    swipe.tekDirection = SwipeDirection::Right;
    const Vec2 c(960, 540);
    w->input().PointerDown(0, c);
    w.Advance(1.05);  // the finger rests first, as the gate asks
    for (int i = 1; i <= 6; ++i) {
        w->input().PointerMove(0, c + Vec2(50.0f * i, 0));
        w.Frame();
    }
    w->input().PointerUp(0, c + Vec2(300, 0));
    w.Frame();
    const auto urls = w.Events("url");
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0]["url"],
              "https://play.google.com/store/apps/details?id=org.zentik.letters.lite&referrer=utm_source%3Dzentik");
    EXPECT_FALSE(shown("fonOkoshka"));
    w.Advance(1);
    EXPECT_FALSE(shown("oknaPromo0"));
    EXPECT_EQ(w->events().count(ParentControlOld::kPassed), 0u);
    EXPECT_EQ(w->events().count(ParentControlOld::kClosed), 0u);
}

}  // namespace
}  // namespace zentik::testing
