// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The colouring book under a child's hands, on the real "Raskraska" scene: it acts when a finger
// lifts, a finger dragged from a brush onto an area colours it, and a hand resting on the
// screen neither picks up a brush nor colours.
#include <gtest/gtest.h>

#include "colouring/Kisti.hpp"
#include "colouring/RaskrasMenya.hpp"
#include "support/TestWorld.hpp"

namespace zentik::testing {
namespace {

class ColouringTouch : public ::testing::Test {
protected:
    void SetUp() override {
        w.Open("Raskraska");
        w.Advance(2.5);  // the first picture scaled in, every brush popped in
    }
    Kisti& book() { return *Kisti::instance; }
    Vec2 At(const std::string& name) {
        GameObject* o = w->Find(name);
        EXPECT_TRUE(o) << name;
        return o ? o->GetComponent<PointerTarget>()->ScreenCenter() : Vec2(0, 0);
    }
    // The first area of the current picture that takes taps and has its own digit.
    RaskrasMenya& AnArea() {
        GameObject& picture = *book().kartinki[book().tekKartinka].get();
        for (auto* a : picture.GetComponentsInChildren<RaskrasMenya>())
            if (a->gameObject().GetComponent<HitPolygon>()) return *a;
        ADD_FAILURE() << "no area";
        return *picture.GetComponentInChildren<RaskrasMenya>();
    }
    std::string Brush(int digit) { return "kist" + std::to_string(digit); }
    // One finger: down at `from`, held `hold` seconds, moved to `to` over `frames` frames, lifted.
    void Press(Vec2 from, Vec2 to, double hold, int frames) {
        w->input().PointerDown(0, from);
        w.Frame();
        w.Advance(hold);
        for (int i = 1; i <= frames; ++i) {
            w->input().PointerMove(0, from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
            w.Frame();
        }
        w->input().PointerUp(0, to);
        w.Frame();
    }

    TestWorld w;
};

TEST_F(ColouringTouch, AFingerDraggedFromABrushOntoItsAreaColoursIt) {
    RaskrasMenya& area = AnArea();
    const std::string brush = Brush(area.moyaCifra);
    w->input().PointerDown(0, At(brush));
    w.Frame();
    EXPECT_EQ(book().tekColor, -1) << "nothing happens when the finger lands";
    for (int i = 1; i <= 20; ++i) {
        w->input().PointerMove(0, glm::mix(At(brush), At(area.gameObject().path()), static_cast<float>(i) / 20));
        w.Frame();
    }
    w->input().PointerUp(0, At(area.gameObject().path()));
    w.Frame();
    EXPECT_EQ(book().predKist.get(), w->Find(brush)) << "the brush is in hand, as after a tap on it";
    EXPECT_TRUE(area.raskrashen);
    EXPECT_EQ(book().ujeRaskrasheno, 1);
}

TEST_F(ColouringTouch, ABrushDraggedOntoAnAreaOfAnotherDigitIsOnlyPickedUp) {
    RaskrasMenya& area = AnArea();
    const int other = (area.moyaCifra + 1) % 10;
    Press(At(Brush(other)), At(area.gameObject().path()), 0, 20);
    EXPECT_EQ(book().tekColor, other);
    EXPECT_FALSE(area.raskrashen);
    EXPECT_EQ(book().ujeRaskrasheno, 0);
}

TEST_F(ColouringTouch, AHandRestingOnTheScreenPicksUpNothingAndColoursNothing) {
    RaskrasMenya& area = AnArea();
    const Vec2 brush = At(Brush(area.moyaCifra)), target = At(area.gameObject().path());
    Press(brush, brush, 0.6, 0);
    EXPECT_EQ(book().tekColor, -1) << "resting on a brush";
    Press(brush, target, 0.6, 20);
    EXPECT_EQ(book().tekColor, -1) << "resting, then slid onto an area";
    EXPECT_FALSE(area.raskrashen);

    w.Tap(Brush(area.moyaCifra));  // a quick tap picks it up, as ever
    ASSERT_EQ(book().tekColor, area.moyaCifra);
    Press(target, target, 0.6, 0);
    EXPECT_FALSE(area.raskrashen) << "resting on the area with its brush in hand";
    Press(target, target, 0.3, 0);
    EXPECT_TRUE(area.raskrashen) << "a finger held a little is still a tap";
}

TEST_F(ColouringTouch, ATouchTheSystemTakesPicksUpNothing) {
    const Vec2 brush = At(Brush(3));
    w->input().PointerDown(0, brush);
    w.Frame();
    w->input().CancelAll();
    w.Frame();
    w->input().PointerUp(0, brush);  // the lift of a touch already cancelled
    w.Frame();
    EXPECT_EQ(book().tekColor, -1);
}

}  // namespace
}  // namespace zentik::testing
