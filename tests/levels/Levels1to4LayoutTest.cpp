// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The tappable props of levels 1 to 4 on every screen shape the game meets: each tap area is at
// least 1.5 world units across and clear of the navigation buttons and of the sun.
#include <gtest/gtest.h>

#include "frame/Solnce.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/Pointer.hpp"
#include "platform/render/Canvas.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/services/Camera.hpp"
#include "support/TestWorld.hpp"

namespace zentik::testing {
namespace {

// Opens the scene afresh for each screen shape, steps through levels 1 to 4 with the next button
// and measures where every listed prop answers a touch. Boxes for the navigation buttons and the
// sun are gathered first, in screen pixels. Each prop is then probed point by point through its
// own hit tests, without sending a tap, and the box around the points that hit is checked for size
// and against the gathered boxes.
struct Shape {
    const char* name;
    int width, height;
};
const Shape kShapes[] = {{"4:3", 1440, 1080}, {"16:10", 1728, 1080}, {"16:9", 1920, 1080}, {"19.5:9", 2340, 1080}};

// Starts inside out, so the first Add sets both corners and a box with nothing added overlaps
// nothing. The comparisons are strict: boxes that merely share an edge do not overlap.
struct Box {
    Vec2 min{1e9f}, max{-1e9f};
    void Add(Vec2 p) { min = glm::min(min, p), max = glm::max(max, p); }
    bool Overlaps(const Box& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
};

TEST(Levels1to4Layout, EveryTappablePropIsBigEnoughAndClearOfTheButtonsAndTheSun) {
    const std::vector<std::vector<const char*>> props = {
        {"medved", "oblako", "babochka"},
        {"strekozaStart"},
        {"pchelka1", "pchelka2", "pchelka3", "babochka"},
        {"suslik", "cherepaxa0", "cherepaxa1", "cherepaxa2", "cherepaxa3", "korova"}};
    for (const Shape& s : kShapes) {
        TestWorld w;
        w->screen() = {s.width, s.height};
        w.Open();
        w.Tap("knopkaPusk");
        w.Advance(1.5);
        // Where the buttons and the sun stand once the game runs.
        std::vector<std::pair<std::string, Box>> keepOff;
        for (const char* button : {"homeButton", "refreshButton", "backButton", "nextButton", "proverkaButton",
                                   "raskraskiButton", "languageButton", "settingsButton"}) {
            UiFrame f;
            ASSERT_TRUE(ComputeUiFrame(*w->Find(button, true), f)) << button;
            Box b;
            b.Add(f.ToScreen(f.min));
            b.Add(f.ToScreen(f.max));
            keepOff.emplace_back(button, b);
        }
        const Camera& cam = *w->mainCamera();
        {
            const auto* rays = w->Find("nebo/solnce/luchi/rays")->GetComponent<SpriteRenderer>();
            const Vec2 c = cam.WorldToScreen(rays->transform().position());
            // Half the sprite's width in world units, turned into pixels. The box built from it is
            // the square around the sun, so its corners are kept clear too.
            const float r = rays->boxSize().x / 2 * rays->transform().lossyScale().x * cam.pixelsPerUnit();
            Box sun;
            sun.Add(c - Vec2(r));
            sun.Add(c + Vec2(r));
            keepOff.emplace_back("the sun", sun);
        }
        const float ppu = cam.pixelsPerUnit();
        for (int n = 1; n <= 4; ++n) {
            w.Tap("nextButton");
            w.Advance(1.2);
            if (n == 3) w.Advance(10);  // the bees at their places
            // Level 4 twice: the turtles where they start and where they end their walk.
            for (int pass = 0; pass < (n == 4 ? 2 : 1); ++pass)
                for (const char* name : props[n - 1]) {
                    // Compares pointers, not text: it holds for the first entry of the level 4
                    // list, so the second pass waits 13 s once, before its first prop, and not
                    // before each one.
                    if (pass == 1 && name == props[3][0]) w.Advance(13);
                    SCOPED_TRACE(std::string(s.name) + " level " + std::to_string(n) + " " + name +
                                 (pass ? " (walked)" : ""));
                    GameObject* o = w->Find(name);
                    ASSERT_TRUE(o);
                    const std::vector<PointerTarget*> targets = o->GetComponents<PointerTarget>();
                    ASSERT_FALSE(targets.empty());
                    // The tap area, probed on a grid of 1/20 unit.
                    Box area;
                    // In pixels: at 100 pixels per unit the probes stand 5 apart. The outermost
                    // hits can each fall short of the true edge by up to a step, together 2/20 =
                    // 0.1 unit, which is the 0.1 taken off the 1.5 below.
                    const float step = ppu / 20;
                    for (float x = 0; x < s.width; x += step)
                        for (float y = 0; y < s.height; y += step) {
                            PointerEvent e;
                            e.screen = {x, y};
                            const Vec3 p = cam.ScreenToWorld(e.screen);
                            e.world = {p.x, p.y};
                            for (const PointerTarget* t : targets)
                                if (t->HitTest(e)) {
                                    area.Add(e.screen);
                                    break;
                                }
                        }
                    // With no hit the box is still inside out, 1e9 against -1e9, and this stops
                    // the test before the sizes are worked out from it.
                    ASSERT_LT(area.min.x, area.max.x)
                        << "nothing to tap at " << o->path() << " x " << o->transform.position().x;
                    EXPECT_GE((area.max.x - area.min.x) / ppu, 1.5f - 0.1f) << "wide enough";
                    EXPECT_GE((area.max.y - area.min.y) / ppu, 1.5f - 0.1f) << "tall enough";
                    EXPECT_GE(area.min.x, 0);
                    EXPECT_LE(area.max.x, s.width) << "on the screen";
                    for (const auto& [what, box] : keepOff) EXPECT_FALSE(area.Overlaps(box)) << "clear of " << what;
                }
        }
    }
}

}  // namespace
}  // namespace zentik::testing
