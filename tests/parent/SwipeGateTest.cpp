// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The swipe gate: the first touch after it opens decides; only the asked swipe, made after the
// finger has rested, raises event 0, always right before event 1, and every ending touch closes it.
#include <set>
#include <vector>

#include "ParentScene.hpp"
#include "platform/core/EventBus.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/services/Localization.hpp"
#include "platform/services/SystemServices.hpp"

namespace zentik::testing {
namespace {

class SwipeGate : public ParentScene {
protected:
    void SetUp() override {
        Open();
        for (int id : {ParentControlOld::kPassed, ParentControlOld::kClosed})
            w->events().Add(id, this, "record", [this](const EventRecord& e) { events.push_back(e.id); });
    }
    void TearDown() override { w->events().RemoveOwner(this); }
    ParentControlOld& Show(SwipeDirection asked) {
        w->Find("pControl", true)->SetActive(true);
        w.Frame();  // its first frame (the first opening draws once more before it)
        auto& g = *w->Find("pControl")->GetComponent<ParentControlOld>();
        g.tekDirection = asked;
        return g;
    }
    // A finger from one screen point to another (pixels, y down): down, resting `rest` seconds
    // (as a grown-up does when asked), then moving over a few frames.
    void Drag(Vec2 from, Vec2 to, double rest = 1.05, int frames = 6) {
        w->input().PointerDown(0, from);
        w.Frame();
        w.Advance(rest);
        for (int i = 1; i <= frames; ++i) {
            w->input().PointerMove(0, from + (to - from) * (static_cast<float>(i) / frames));
            w.Frame();
        }
        w->input().PointerUp(0, to);
        w.Frame();
    }
    std::vector<int> events;
};

TEST_F(SwipeGate, TheInstructionNamesTheDirectionInTheCurrentLanguage) {
    auto& g = Show(SwipeDirection::Up);
    EXPECT_TRUE(g.result->text.starts_with("For grown-ups: hold a finger down, then swipe ")) << g.result->text;
    w->Find("pControl")->SetActive(false);
    w->localization().SetLanguage("Russian");
    std::set<std::string> seen;
    for (int i = 0; i < 40; ++i) {
        w->Find("pControl", true)->SetActive(true);
        auto& again = *w->Find("pControl")->GetComponent<ParentControlOld>();
        const std::string text = again.result->text;
        EXPECT_EQ(text, "Для взрослых: задержите палец, затем проведите " +
                            *w->localization().Text(SwipeDirectionName(again.tekDirection)));
        seen.insert(text);
        w->Find("pControl")->SetActive(false);
    }
    EXPECT_EQ(seen.size(), 4u) << "each opening draws a direction";
}

struct Gesture {
    const char* what;
    SwipeDirection asked;
    Vec2 from, to;  // screen pixels, y down
    bool passes;
    double rest = 1.05;  // seconds the finger stays put first
};

TEST_F(SwipeGate, OnlyTheAskedSwipePassesAndEveryTouchCloses) {
    const Vec2 c(960, 540);
    const std::vector<Gesture> cases = {
        {"a tap", SwipeDirection::Right, c, c, false},
        {"30 pixels right", SwipeDirection::Right, c, c + Vec2(30, 0), false},
        {"31 pixels right", SwipeDirection::Right, c, c + Vec2(31, 0), true},
        {"left when right was asked", SwipeDirection::Right, c, c + Vec2(-300, 0), false},
        {"up the screen", SwipeDirection::Up, c, c + Vec2(0, -200), true},
        {"down the screen when up was asked", SwipeDirection::Up, c, c + Vec2(0, 200), false},
        {"down", SwipeDirection::Down, c, c + Vec2(20, 200), true},
        {"left, mostly", SwipeDirection::Left, c, c + Vec2(-200, 199), true},
        {"a diagonal with equal parts is not horizontal", SwipeDirection::Right, c, c + Vec2(150, -150), false},
        {"a diagonal with equal parts is vertical", SwipeDirection::Up, c, c + Vec2(150, -150), true},
        {"the asked swipe, set off at once", SwipeDirection::Right, c, c + Vec2(400, 0), false, 0},
        {"the asked swipe after too short a rest", SwipeDirection::Right, c, c + Vec2(400, 0), false, 0.9},
        {"a finger held down and lifted", SwipeDirection::Right, c, c, false, 2},
    };
    for (const Gesture& g : cases) {
        SCOPED_TRACE(g.what);
        events.clear();
        Show(g.asked);
        Drag(g.from, g.to, g.rest);
        const std::vector<int> expected = g.passes ? std::vector<int>{0, 1} : std::vector<int>{1};
        EXPECT_EQ(events, expected);
        EXPECT_FALSE(shown("pControl"));
    }
}

TEST_F(SwipeGate, TheInstructionTurnsGreenOnceTheFingerHasRestedAndACreepingFingerDoesNot) {
    auto& g = Show(SwipeDirection::Right);
    const Color before = g.result->color;
    const Vec2 c(960, 540);
    w->input().PointerDown(0, c);
    w.Advance(0.9);
    EXPECT_FALSE(g.gotov);
    w.Advance(0.2);
    EXPECT_TRUE(g.gotov);
    EXPECT_FLOAT_EQ(g.result->color.g, g.gotovColor.g) << "green: now swipe";
    for (int i = 1; i <= 6; ++i) {
        w->input().PointerMove(0, c + Vec2(50.0f * static_cast<float>(i), 0));
        w.Frame();
    }
    w->input().PointerUp(0, c + Vec2(300, 0));
    w.Frame();
    EXPECT_EQ(events, (std::vector<int>{0, 1}));

    // Reopened: the colour is back, and a finger that creeps off during its rest never counts.
    events.clear();
    Show(SwipeDirection::Right);
    EXPECT_FLOAT_EQ(g.result->color.g, before.g);
    w->input().PointerDown(0, c);
    w.Frame();
    for (int i = 1; i <= 60; ++i) {
        w->input().PointerMove(0, c + Vec2(static_cast<float>(i), 0));  // 1 px a frame: 60 px in its second
        w.Frame();
    }
    w.Advance(0.5);
    EXPECT_FALSE(g.gotov);
    w->input().PointerMove(0, c + Vec2(400, 0));
    w.Frame();
    w->input().PointerUp(0, c + Vec2(400, 0));
    w.Frame();
    EXPECT_EQ(events, std::vector<int>{1});
}

TEST_F(SwipeGate, ATouchFromBeforeTheGateOpenedAndTheCloseButtonDoNotPass) {
    // A finger already down when the gate opens is not a swipe that began on it.
    w->input().PointerDown(0, {960, 540});
    w.Frame();
    Show(SwipeDirection::Right);
    // 440 pixels to the right, the asked direction and far over the limit: the early start alone
    // keeps this from passing.
    w->input().PointerMove(0, {1400, 540});
    w.Frame();
    w->input().PointerUp(0, {1400, 540});
    w.Frame();
    EXPECT_EQ(events, std::vector<int>{1});

    events.clear();
    Show(SwipeDirection::Left);
    w->input().Back();
    w.Frame();
    EXPECT_EQ(events, std::vector<int>{1}) << "the back key closes it";
    // The gate used up the key press, so it did not go on to quit the game.
    EXPECT_FALSE(w->system().quitRequested());
    EXPECT_FALSE(shown("pControl"));
}

}  // namespace
}  // namespace zentik::testing
