// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Levels 5 to 9 on the screen shapes the game meets (4:3 and 16:10 tablets, 16:9, a 19.5:9
// phone): every tappable prop is big enough for a finger and clear of the navigation buttons
// and the sun; the digit is on the screen, clear of the buttons; the digits' art keeps the
// palette's colour inside a dark outline that stands out against the meadow.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "levels/DigitLevel.hpp"
#include "platform/core/Binding.hpp"
#include "platform/physics/Physics2D.hpp"
#include "platform/render/Canvas.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/services/Resources.hpp"

namespace zentik::testing {
namespace {

// Measures levels 5 to 9 on four screen sizes by turning sprites, hit shapes and UI frames into
// pixel boxes and testing those boxes against each other. OpenOn sets the screen size and opens
// the scene anew, GoTo picks the level, and only then are boxes taken, since they depend on the
// camera of that screen. Finger size is checked in world units, placement in pixels. A test of its
// own reads the digit drawings and the palette from disk and needs no scene.
struct Shape {
    const char* name;
    int width, height;
};
const Shape kShapes[] = {{"4:3", 1440, 1080}, {"16:10", 1728, 1080}, {"16:9", 1920, 1080}, {"19.5:9", 2340, 1080}};
const char* const kButtons[] = {"homeButton",     "refreshButton",   "backButton",     "nextButton",
                                "proverkaButton", "raskraskiButton", "languageButton", "settingsButton"};

struct Box {
    Vec2 min, max;
    // Strict comparisons, so boxes that merely touch do not overlap: x from 0 to 100 against 100
    // to 200 fails at 100 < 100.
    bool Overlaps(const Box& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
    bool Inside(const Shape& s) const { return min.x >= 0 && min.y >= 0 && max.x <= s.width && max.y <= s.height; }
};

class Levels5to9Layout : public DigitLevel {
protected:
    void SetUp() override {}  // each case opens the scene on its own screen shape
    // One world serves all the shapes in a test, so the trace is emptied before the scene opens
    // again. The screen size is set first, for whatever reads it during opening.
    void OpenOn(const Shape& s) {
        w->screen() = {s.width, s.height};
        w.trace.clear();
        w.Open();
    }
    Box ToScreen(Vec3 a, Vec3 b) {
        const Camera& cam = *w->mainCamera();
        const Vec2 p = cam.WorldToScreen(a), q = cam.WorldToScreen(b);
        return {glm::min(p, q), glm::max(p, q)};
    }
    Box Ui(const char* name) {
        UiFrame f;
        // EXPECT and not ASSERT, because GoogleTest's fatal assertions need a function that
        // returns void; a failure is recorded and the test goes on with f as it is.
        EXPECT_TRUE(ComputeUiFrame(*w->Find(name, true), f)) << name;
        const Vec2 a = f.ToScreen(f.min), b = f.ToScreen(f.max);
        return {glm::min(a, b), glm::max(a, b)};
    }
    // The sun counts as the square around its rays, so a prop in a corner of that square fails
    // even outside the circle. A rays box 4 units wide at scale 0.5 and 100 pixels per unit gives
    // r = 4 / 2 * 0.5 * 100 = 100 pixels.
    Box Sun() {
        const auto* rays = w->Find("nebo/solnce/luchi/rays")->GetComponent<SpriteRenderer>();
        const Camera& cam = *w->mainCamera();
        const Vec2 c = cam.WorldToScreen(rays->transform().position());
        const float r = rays->boxSize().x / 2 * rays->transform().lossyScale().x * cam.pixelsPerUnit();
        return {c - Vec2(r), c + Vec2(r)};
    }
    // The world rectangle a tap lands in, from whichever hit shape the prop has.
    bool TapArea(const GameObject& o, Vec3& lo, Vec3& hi) {
        const Vec3 s = o.transform.lossyScale();
        const Vec3 at = o.transform.position();
        if (const auto* box = o.GetComponent<HitBox>()) {
            // A mirrored prop has a negative scale: abs keeps the half size positive, while the
            // offset keeps its sign and moves to the other side. Size 2, offset 0.4 and scale -1.5
            // give a half width of 1.5 and a shift of -0.6.
            const Vec3 half(box->size.x * std::abs(s.x) / 2, box->size.y * std::abs(s.y) / 2, 0);
            const Vec3 c = at + Vec3(box->offset.x * s.x, box->offset.y * s.y, 0);
            lo = c - half, hi = c + half;
        } else if (const auto* circle = o.GetComponent<CircleCollider2D>()) {
            const float r = circle->radius * std::max(std::abs(s.x), std::abs(s.y));
            const Vec3 c = at + Vec3(circle->offset.x * s.x, circle->offset.y * s.y, 0);
            lo = c - Vec3(r, r, 0), hi = c + Vec3(r, r, 0);
        } else if (const auto* sprite = o.GetComponent<SpriteRenderer>(); sprite && sprite->raycastTarget) {
            lo = sprite->bounds().min, hi = sprite->bounds().max;
        } else {
            return false;
        }
        return true;
    }
    // Every prop of the current level a tap does something to: its own and the copies it made.
    std::vector<GameObject*> Tappable(int level) {
        std::vector<GameObject*> out;
        GameObject& lvl = *w->Find(PathOf(level));
        w->ForEachObject([&](GameObject& o) {
            // The sun is left out because the props found here are tested for being clear of it,
            // and it would overlap itself.
            if (!o.activeInHierarchy() || o.destroying() || !o.GetComponent<OnTap>() || o.name == "solnce") return;
            // Copies made at run time may sit at the root instead of under the level, so a root
            // object other than the Canvas counts as the level's too.
            bool mine = o.parent() == nullptr && o.name != "Canvas";
            for (const GameObject* p = &o; p; p = p->parent()) mine = mine || p == &lvl;
            if (mine) out.push_back(&o);
        });
        return out;
    }
};

TEST_F(Levels5to9Layout, TappablePropsAreBigEnoughAndClearOfTheButtonsAndTheSunOnEveryScreen) {
    for (const Shape& s : kShapes) {
        for (int level = 5; level <= 9; ++level) {
            SCOPED_TRACE(std::string(s.name) + " level " + std::to_string(level));
            OpenOn(s);
            GoTo(level);
            w.Frame();
            const Box sun = Sun();
            const auto props = Tappable(level);
            // Guards the loop below against passing for want of props: levels 5, 6, 7 and 9 must
            // offer at least one, level 8 none.
            EXPECT_EQ(props.empty(), level == 8) << "(level 8 runs without a tap)";
            for (GameObject* prop : props) {
                SCOPED_TRACE(prop->path());
                Vec3 lo, hi;
                ASSERT_TRUE(TapArea(*prop, lo, hi)) << "a tap binding without a hit shape";
                if (prop->transform.lossyScale().x == 0) continue;  // a mushroom not yet grown
                EXPECT_GE(std::min(hi.x - lo.x, hi.y - lo.y), 1.5f) << "a finger's width";
                const Box box = ToScreen(lo, hi);
                EXPECT_TRUE(box.Inside(s));
                EXPECT_FALSE(box.Overlaps(sun)) << "clear of the sun";
                for (const char* button : kButtons) EXPECT_FALSE(box.Overlaps(Ui(button))) << button;
            }
            const Bounds digit = w->Find(PathOf(level) + "/digit")->GetComponent<SpriteRenderer>()->bounds();
            const Box box = ToScreen(digit.min, digit.max);
            EXPECT_TRUE(box.Inside(s)) << "the digit on the screen";
            for (const char* button : kButtons) EXPECT_FALSE(box.Overlaps(Ui(button))) << "the digit under " << button;
        }
    }
}

// The mushrooms are grown only a few seconds in: the same check once they are.
TEST_F(Levels5to9Layout, TheGrownMushroomsToo) {
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(s.name);
        OpenOn(s);
        GoTo(6);
        // No prop is skipped for zero scale here, so all six must have reached tapping size after
        // these 7 s.
        w.Advance(7);
        const Box sun = Sun();
        for (int i = 0; i < 6; ++i) {
            Vec3 lo, hi;
            ASSERT_TRUE(TapArea(*w->Find(PathOf(6) + "/gribibi" + std::to_string(i)), lo, hi));
            EXPECT_GE(std::min(hi.x - lo.x, hi.y - lo.y), 1.5f);
            const Box box = ToScreen(lo, hi);
            EXPECT_TRUE(box.Inside(s)) << i;
            EXPECT_FALSE(box.Overlaps(sun)) << i;
            for (const char* button : kButtons) EXPECT_FALSE(box.Overlaps(Ui(button))) << i << " " << button;
        }
    }
}

// Relative luminance as WCAG defines it, from 0 for black to 1 for white. Expects '#RRGGBB' and
// reads two digits each at positions 1, 3 and 5. Channel 7C is 124 / 255 = 0.486, which becomes
// about 0.20.
double Luminance(const std::string& hex) {
    double c[3];
    for (int i = 0; i < 3; ++i) {
        const double v = std::stoi(hex.substr(1 + 2 * static_cast<size_t>(i), 2), nullptr, 16) / 255.0;
        c[i] = v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    }
    return 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
}
// The order of the arguments does not matter. Equal colours give 1, black against white 1.05 /
// 0.05 = 21.
double Contrast(const std::string& a, const std::string& b) {
    const double x = Luminance(a), y = Luminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

TEST(DigitArt, EachDigitFiveToNineKeepsItsPaletteColourInsideADarkOutline) {
    // Read from the asset roots, as the game does, wherever the test runs from.
    const Resources assets;
    std::ifstream palette(assets.Resolve("art/palette.json"));
    ASSERT_TRUE(palette) << "art/palette.json";
    const auto colours = nlohmann::json::parse(palette)["digits"];
    // What lies behind the digit on the meadow: the sky from top to bottom, a white cloud, the far hills.
    const char* const behind[] = {"#7CCBF5", "#E3F5FF", "#FFFFFF", "#B5DFA0", "#92D07A"};
    for (int d = 5; d <= 9; ++d) {
        SCOPED_TRACE(d);
        std::ifstream file(assets.Resolve("art/digits/" + std::to_string(d) + ".svg"));
        ASSERT_TRUE(file);
        std::stringstream text;
        text << file.rdbuf();
        const std::string svg = text.str();
        const std::string colour = colours[static_cast<size_t>(d)];
        EXPECT_NE(svg.find("stroke=\"" + colour + "\""), std::string::npos) << "drawn in " << colour;
        std::smatch first;
        ASSERT_TRUE(std::regex_search(svg, first, std::regex("stroke=\"(#[0-9A-Fa-f]{6})\"")));
        const std::string outline = first[1];
        EXPECT_NE(outline, colour) << "the outline is drawn first, under the colour";
        for (const char* b : behind) EXPECT_GE(Contrast(outline, b), 3.0) << outline << " against " << b;
    }
}

}  // namespace
}  // namespace zentik::testing
