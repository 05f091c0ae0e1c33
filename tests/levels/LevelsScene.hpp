// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The real "Levels" scene, headless, in English, with the game started on level 0.
#include <gtest/gtest.h>

#include "frame/GameManager.hpp"
#include "platform/services/Localization.hpp"
#include "platform/services/Resources.hpp"
#include "support/TestWorld.hpp"

namespace zentik::testing {

class LevelsScene : public ::testing::Test {
protected:
    void SetUp() override { w.Open(); }
    // The start button pressed; the title flies off and level 0 starts.
    void StartGame() {
        w.Tap("knopkaPusk");
        w.Advance(1.5);
        ASSERT_TRUE(w->FindWithTag("GameController")->GetComponent<GameManager>()->igraNachalas);
        ASSERT_EQ(w.Events("message", "StartLevel", "content/level_0").size(), 1u);
    }
    void Send(const std::string& path, const char* message) {
        GameObject* o = w->Find(path, true);
        ASSERT_TRUE(o) << path;
        o->SendMessage(message);
    }
    size_t ObjectCount() {
        size_t n = 0;
        w->ForEachObject([&](GameObject&) { ++n; });
        return n;
    }

    TestWorld w;
};

}  // namespace zentik::testing
