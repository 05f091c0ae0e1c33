// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The script's fingers headless: multi-tap is two pointers at once, drag one pointer moved every
// frame; both are read and refused like the other commands.
#include <gtest/gtest.h>

#include "colouring/Kisti.hpp"
#include "colouring/RaskrasMenya.hpp"
#include "platform/driver/Script.hpp"
#include "platform/render/Canvas.hpp"
#include "support/TestWorld.hpp"

namespace zentik::testing {
namespace {

// Plays short scripts against a headless world. At turns an object's name into screen coordinates,
// RunLines parses the text built from them and runs each command, with stepFrame bound to the
// world's own Frame, and the tests then look at what the fingers did. A failed ASSERT leaves only
// RunLines, so the calling test is marked as failed but goes on.
void RunLines(TestWorld& w, const std::string& text) {
    ScriptRunner run(*w);
    run.stepFrame = [&] { w.Frame(); };
    std::string error;
    auto script = ParseScript(text, error);
    ASSERT_TRUE(script) << error;
    for (auto& c : *script) ASSERT_TRUE(run.Run(c, error)) << error;
}

// The object must exist and carry a PointerTarget, as neither is checked. The result is "x y",
// ready to be put into a command.
std::string At(TestWorld& w, const char* name) {
    const Vec2 p = w->Find(name)->GetComponent<PointerTarget>()->ScreenCenter();
    return std::to_string(p.x) + " " + std::to_string(p.y);
}

TEST(ScriptFingers, MultiTapAndDragAreReadAndTheirBadFormsRefused) {
    std::string error;
    auto ok = ParseScript("multi-tap 1 2 3 4\ndrag 1 2 3 4\ndrag 1 2 3 4 0.8\n", error);
    ASSERT_TRUE(ok) << error;
    EXPECT_EQ(ok->size(), 3u);
    for (const char* bad :
         {"multi-tap 1 2 3", "multi-tap 1 2 3 4 5", "drag 1 2 3", "drag 1 2 3 4 -1", "drag a b c d"}) {
        EXPECT_FALSE(ParseScript(std::string("wait 1\n") + bad + "\n", error)) << bad;
        EXPECT_EQ(error.rfind("line 2:", 0), 0u) << error;
    }
}

TEST(ScriptFingers, MultiTapIsTwoFingersOnOneButtonOrOnTwo) {
    TestWorld w;
    w.Open();
    // The game starts in English, so one press gives Russian; two would have gone on to Ukrainian.
    RunLines(w, "multi-tap " + At(w, "languageButton") + " " + At(w, "languageButton") + "\n");
    EXPECT_EQ(w->localization().language(), "Russian") << "two fingers on one button: one press";
    RunLines(w, "multi-tap " + At(w, "languageButton") + " " + At(w, "settingsButton") + "\n");
    EXPECT_EQ(w->localization().language(), "Ukrainian");
    EXPECT_TRUE(w->Find("PanelNastroek")) << "each finger its own press";
}

TEST(ScriptFingers, DragCarriesABrushOntoAnArea) {
    TestWorld w;
    w.Open("Raskraska");
    w.Advance(2.5);
    Kisti& book = *Kisti::instance;
    RaskrasMenya* area = nullptr;
    // Keeps the first area of the current picture that has a HitPolygon and passes over the rest.
    for (auto* a : book.kartinki[book.tekKartinka]->GetComponentsInChildren<RaskrasMenya>())
        if (!area && a->gameObject().GetComponent<HitPolygon>()) area = a;
    ASSERT_TRUE(area);
    // The brush is chosen by the area's own number: 3 would give "kist3".
    const std::string brush = "kist" + std::to_string(area->moyaCifra);
    RunLines(w, "drag " + At(w, brush.c_str()) + " " + At(w, area->gameObject().path().c_str()) + " 0.3\n");
    EXPECT_TRUE(area->raskrashen);
}

}  // namespace
}  // namespace zentik::testing
