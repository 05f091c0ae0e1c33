// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The sample scene (a test fixture, beside the real assets): everything it names draws, and its
// controls work.
#include "fixtures/sample/SampleSpinner.hpp"
#include "platform/render/Button.hpp"
#include "platform/render/Turntable.hpp"
#include "platform/sdl/Offscreen.hpp"
#include "support/TestWorld.hpp"

namespace zentik::testing {
namespace {

class SampleScene : public ::testing::Test {
protected:
    void SetUp() override { w.Load("Sample"); }
    // A missing object fails the assertion and returns from this helper only; the calling test
    // carries on.
    void TapObject(const std::string& name) {
        GameObject* o = w->Find(name);
        ASSERT_NE(o, nullptr) << name;
        TapAt(o->GetComponent<PointerTarget>()->ScreenCenter());
    }
    // Press and release get a frame each, so the world updates once with the finger down and once
    // with it lifted.
    void TapAt(Vec2 p) {
        w->input().PointerDown(0, p);
        w.Frame();
        w->input().PointerUp(0, p);
        w.Frame();
    }
    // The sign is dropped, so a turn to either side counts: -30 and 30 both give 30.
    float CardTurn() { return std::abs(w->Find("card")->transform.localEulerAngles().y); }
    TestWorld w;
};

// Any log event fails the test and is printed whole; the item count keeps an almost empty picture
// from passing.
TEST_F(SampleScene, DrawsWithoutPlaceholders) {
    w.Advance(0.5);
    OffscreenRenderer r(1920, 1080);
    r.Render(*w);
    EXPECT_GT(r.stats().items, 10);
    for (auto& e : w.Events("log")) ADD_FAILURE() << e.dump();
}

TEST_F(SampleScene, TheCheckBoxStopsTheCardAndTheButtonAndLinkSpinTheSquare) {
    w.Advance(0.75);
    EXPECT_GT(CardTurn(), 10);
    TapObject("turnToggle");
    EXPECT_FALSE(w->Find("card")->GetComponent<Turntable>()->running);
    EXPECT_FALSE(w->Find("Canvas/turnToggle/tick", true)->activeSelf());
    w.Advance(0.5);
    EXPECT_NEAR(CardTurn(), 0, 1e-3) << "a stopped card faces the front";

    auto* spinner = w->Find("square")->GetComponent<SampleSpinner>();
    TapObject("spinButton");
    EXPECT_TRUE(spinner->spinning);
    w.Advance(1.1);
    EXPECT_FALSE(spinner->spinning);

    // The title's link spins it too.
    auto* title = w->Find("Canvas/title")->GetComponent<RichText>();
    Text::Placed p;
    ASSERT_TRUE(title->Place(p));
    for (const TextPiece& piece : p.block->pieces)
        if (piece.link == "about") {
            const float u = p.unitsPerPixel;
            // Piece positions are pixels with y growing downwards, hence the minus. With x 40,
            // width 20 and u 0.5, the tap lands 25 units right of the origin.
            TapAt(p.frame.ToScreen(
                {p.origin.x + (piece.x + piece.width / 2) * u, p.origin.y - (piece.y + piece.height / 2) * u}));
            break;
        }
    // The spinner was at rest before this tap, so a title without an "about" piece fails here.
    EXPECT_TRUE(spinner->spinning);
}

}  // namespace
}  // namespace zentik::testing
