// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Kiosk mode: the back key never quits; the only way out is the about window's quit button,
// behind the arithmetic gate.
#include <fstream>

#include "ParentScene.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/services/Resources.hpp"
#include "platform/services/SystemServices.hpp"

namespace zentik::testing {
namespace {

using Kiosk = ParentScene;

TEST_F(Kiosk, TheBackKeyNeverQuitsAndTheAboutWindowsQuitButtonDoes) {
    Open();
    w->system().SetKiosk(true);
    for (int i = 0; i < 3; ++i) {
        w->input().Back();
        w.Frame();
        w.Frame();
    }
    EXPECT_FALSE(w->system().quitRequested()) << "the bare main screen, pressed again and again";

    // The settings panel is closed by the back key as usual, and still nothing quits.
    w.Tap("settingsButton");
    w->input().Back();
    w.Frame();
    w->input().Back();
    w.Frame();
    EXPECT_FALSE(w->system().quitRequested());

    OpenGate();
    Press(gate().pravilnayaKnopka);
    w.Advance(2);
    ASSERT_TRUE(shown("oprogrameOkno"));
    ASSERT_TRUE(shown("quitButton")) << "the way out for a grown-up";
    w.Tap("quitButton");
    EXPECT_TRUE(w->system().quitRequested());
    EXPECT_EQ(w.Events("quit").size(), 1u);
}

TEST_F(Kiosk, TheBuildSettingAndTheCommandLineBothMakeAKiosk) {
    SystemServices system;
    system.LoadSettings(Resources().Resolve("settings.json"), "");
    EXPECT_FALSE(system.settings().kiosk) << "the game as shipped is no kiosk";
    TempDir data;
    { std::ofstream(data.file("settings.json")) << R"({"kiosk": true})"; }
    system.LoadSettings(Resources().Resolve("settings.json"), data.file("settings.json"));
    EXPECT_TRUE(system.settings().kiosk) << "a parent's settings.json in the data folder";
    system.LoadSettings(Resources().Resolve("settings.json"), "");
    system.SetKiosk(true);  // what --kiosk does after the settings are read
    EXPECT_TRUE(system.settings().kiosk);
}

}  // namespace
}  // namespace zentik::testing
