// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The real "Levels" scene with the parent area: the settings panel's button for parents, the
// arithmetic gate, the about window and the swipe gate.
#include <gtest/gtest.h>

#include <string>

#include "parent/Oprograme.hpp"
#include "parent/ParentControl.hpp"
#include "parent/ParentControlOld.hpp"
#include "platform/render/Button.hpp"
#include "platform/render/Text.hpp"
#include "support/TestWorld.hpp"

namespace zentik::testing {

class ParentScene : public ::testing::Test {
protected:
    void Open(const std::string& language = "English") { w.Open("Levels", language); }
    ParentControl& gate() { return *ParentControl::instance; }
    bool shown(const char* name) {
        GameObject* o = w->Find(name, true);
        return o && o->activeInHierarchy();
    }
    std::string question() { return gate().voprosText->text; }
    std::string answer(int i) { return gate().massivOtvetov[i]->text; }
    int wrongButton() { return (gate().pravilnayaKnopka + 1) % 3; }
    // The settings opened, the button for parents pressed, the window fully open.
    void OpenGate() {
        w.Tap("settingsButton");
        w.Tap("roditeliButton");
        w.Advance(0.8);
        ASSERT_TRUE(shown("okoshko"));
    }
    // A grown-up's press of an answer: held as long as the button asks, then lifted.
    void Press(int button) {
        const std::string name = "massivKnopok" + std::to_string(button);
        GameObject* o = w->Find(name);
        ASSERT_TRUE(o) << name;
        const auto* hold = o->GetComponent<HoldButton>();
        ASSERT_TRUE(hold) << name << " is held, not tapped";
        const Vec2 p = o->GetComponent<PointerTarget>()->ScreenCenter();
        w->input().PointerDown(0, p);
        w.Advance(hold->holdSeconds);
        w.Frame();
        w->input().PointerUp(0, p);
        w.Frame();
    }
    size_t Passes() { return w.Events("message", "ProshliControl").size(); }

    TestWorld w;
};

}  // namespace zentik::testing
