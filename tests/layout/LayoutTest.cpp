// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The screen layout helpers on small fixtures, and the real scenes on the screen shapes the
// game meets: 4:3 and 16:10 tablets, 16:9, and a 19.5:9 phone.
#include <gtest/gtest.h>

#include "frame/Solnce.hpp"
#include "levels/layout/FingerSpread.hpp"
#include "levels/layout/NarrowScreen.hpp"
#include "levels/layout/Responsive.hpp"
#include "levels/layout/ScreenRelativePosition.hpp"
#include "levels/layout/SetCanvasBounds.hpp"
#include "platform/core/Binding.hpp"
#include "platform/input/Input.hpp"
#include "platform/particles/ParticleSystem.hpp"
#include "platform/render/Canvas.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/SceneBuilder.hpp"
#include "platform/services/Localization.hpp"
#include "platform/services/Resources.hpp"
#include "support/TestWorld.hpp"

namespace zentik::testing {
namespace {

// Checks where layout code puts things, first on small objects built from JSON and then on the
// real scenes. The small fixtures compare positions with numbers worked out from the camera: half
// the view's height is the orthographic size, half its width that size times the aspect. The scene
// cases turn UI elements and sprites into pixel boxes measured from the top left, so both kinds
// can be tested for staying on the screen and clear of each other. The screen size has to be set
// before objects are created, because they are placed at creation.
struct Shape {
    const char* name;
    int width, height;
};
// The two 4:3 entries differ only in pixels, which shows whether a result hangs on the shape or on
// the pixel count. The aspects run from 1.33 to 2.17.
const Shape kShapes[] = {
    {"4:3", 1440, 1080}, {"4:3 small", 1024, 768}, {"16:10", 1728, 1080}, {"16:9", 1920, 1080}, {"19.5:9", 2340, 1080}};

class Layout : public ::testing::Test {
protected:
    // One object tree from scene JSON, made live the way a scene's objects are.
    GameObject& Make(const std::string& json, GameObject* parent = nullptr) {
        LoadContext ctx;
        auto node = std::make_shared<const nlohmann::json>(nlohmann::json::parse(json));
        return *SceneBuilder::Place(SceneBuilder::BuildTree(*w, node, "fixture", ctx), parent, {});
    }
    // size is half the visible height in units, so the default of 5 shows 10 units from bottom to
    // top.
    Camera& MakeCamera(float size = 5) {
        return *Make(R"({"name": "cam", "tag": "MainCamera", "components": [{"type": "Camera", "orthographicSize": )" +
                     std::to_string(size) + "}]}")
                    .GetComponent<Camera>();
    }
    void Clear() {
        // The loop walks the live list of roots, so it relies on Destroy not taking an entry out
        // at once; the frame afterwards completes the removal, and the next round starts without
        // the old camera.
        for (auto& root : w->roots()) w->Destroy(*root);
        w.Frame();
    }
    void Expect(const Vec3& got, const Vec3& want, const char* what) {
        EXPECT_NEAR(got.x, want.x, 1e-3) << what;
        EXPECT_NEAR(got.y, want.y, 1e-3) << what;
        EXPECT_NEAR(got.z, want.z, 1e-3) << what;
    }

    TestWorld w;
};

TEST_F(Layout, AnEdgeIsHalfTheViewAwayPlusTheOffsetsOnEveryScreen) {
    struct Case {
        const char* edge;
        float x, y;  // the expected position in half-widths w and half-heights h, and offsets
    };
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(s.name);
        w->screen() = {s.width, s.height};
        MakeCamera();
        // For 4:3 this is 5 * 1440 / 1080 = 6.667, for 16:9 it is 8.889.
        const float hh = 5, hw = 5 * static_cast<float>(s.width) / static_cast<float>(s.height);
        // The parent stands away from the origin, so that placing in local and in world space give
        // different results: mixing them up is off by 1 on x and y.
        GameObject& parent = Make(R"({"name": "parent", "position": [1, 1, 0]})");
        // Offsets are added as they are on every edge and not mirrored: on 4:3 the left edge gives
        // -6.667 + 0.5 = -6.167 and the right one 6.667 + 0.5 = 7.167. The axis along the edge
        // gets the offset alone, so LEFT and RIGHT have y = -0.25.
        for (const auto& [edge, wantX, wantY] : {Case{"LEFT", 0.5f - hw, -0.25f}, Case{"RIGHT", hw + 0.5f, -0.25f},
                                                 Case{"TOP", 0.5f, hh - 0.25f}, Case{"BOTTOM", 0.5f, -0.25f - hh}}) {
            SCOPED_TRACE(edge);
            const std::string fields =
                std::string(R"("screenEdge": ")") + edge + R"(", "xOffset": 0.5, "yOffset": -0.25)";
            GameObject& local =
                Make(R"({"name": "l", "position": [7, 7, 2], "components": [{"type": "ScreenRelativePosition", )" +
                         fields + "}]}",
                     &parent);
            Expect(local.transform.localPosition, {wantX, wantY, 2}, "local, z kept");
            GameObject& world =
                Make(R"({"name": "g", "position": [7, 7, 2], "components": [{"type": "ScreenRelativePosition", )" +
                         fields + R"(, "localPosition": false}]})",
                     &parent);
            Expect(world.transform.position(), {wantX, wantY, 2}, "world, z kept");
        }
        Clear();
    }
}

TEST_F(Layout, TopWithoutOffsetsPutsTheCentreOnTheTopEdgeInTheMiddle) {
    // A size other than 5 shows that the edge comes from the camera: the top lies at 4. Counting
    // from 0 in LEFT, RIGHT, TOP, BOTTOM, the 2 in the JSON is TOP.
    MakeCamera(4);
    GameObject& o = Make(
        R"({"name": "o", "position": [3, 3, 0], "components": [{"type": "ScreenRelativePosition", "screenEdge": 2}]})");
    Expect(o.transform.localPosition, {0, 4, 0}, "the edge's number works as well as its name");
}

TEST_F(Layout, TheModeSaysWhetherTheEdgeIsFollowedOnceBeforeTheFirstFrameOrEveryFrame) {
    struct Case {
        const char* mode;
        float atStart, later;  // x on the right edge after the first frame, and after a change of shape
    };
    // 16:9 at creation (half width 8.89), 4:3 before the first frame (6.67), 19.5:9 later (10.83).
    for (const auto& [mode, atStart, later] :
         {Case{"AWAKE", 8.889f, 8.889f}, Case{"START", 6.667f, 6.667f}, Case{"UPDATE", 6.667f, 10.833f}}) {
        SCOPED_TRACE(mode);
        // Set anew each round, because the round before leaves the screen at 19.5:9.
        w->screen() = {1920, 1080};
        MakeCamera();
        GameObject& o = Make(
            std::string(
                R"({"name": "o", "components": [{"type": "ScreenRelativePosition", "screenEdge": "RIGHT", "responsiveMode": ")") +
            mode + "\"}]}");
        EXPECT_NEAR(o.transform.localPosition.x, 8.889f, 1e-3) << "always placed when created";
        // The shape changes between creation and the first frame, which is what tells AWAKE (keeps
        // 8.889) from START (placed again at 6.667).
        w->screen() = {1440, 1080};
        w.Frame();
        EXPECT_NEAR(o.transform.localPosition.x, atStart, 1e-3);
        // The second frame tells START from UPDATE: only UPDATE moves on to 5 * 2340 / 1080 =
        // 10.833.
        w->screen() = {2340, 1080};
        w.Frame();
        EXPECT_NEAR(o.transform.localPosition.x, later, 1e-3);
        Clear();
    }
}

TEST_F(Layout, AScreenEdgeOfAnUnknownNameIsRefusedByTheLoader) {
    MakeCamera();
    try {
        Make(R"({"name": "o", "components": [{"type": "ScreenRelativePosition", "screenEdge": "MIDDLE"}]})");
        // Reached only if the loader accepted the name; without it the case would then pass
        // silently.
        FAIL() << "loaded";
    } catch (const SceneError& e) {
        EXPECT_NE(std::string(e.what()).find("LEFT, RIGHT, TOP, BOTTOM"), std::string::npos) << e.what();
    }
}

TEST_F(Layout, ResponsivePlacesByFractionsOfTheScreenFromTheBottomLeftAndScales) {
    w->screen() = {1440, 1080};  // 4:3: the view is 13.33 by 10 units
    MakeCamera();
    // Left edge -6.667 plus a quarter of 13.333 gives x = -3.333; bottom edge -5 plus three
    // quarters of 10 gives y = 2.5. The scale is measured from the centre instead: 6.667 * 2 =
    // 13.333 and 5 * 0.5 = 2.5. The unusual z values 4 and 7 would show any write to z.
    GameObject& pct =
        Make(R"({"name": "p", "position": [0, 0, 4], "scale": [1, 1, 7], "components": [{"type": "Responsive",
        "scaleType": "PERCENTAGE", "xposfrac": 0.25, "yposfrac": 0.75, "xscalefrac": 2, "yscalefrac": 0.5}]})");
    Expect(pct.transform.localPosition, {-3.333f, 2.5f, 4}, "a quarter from the left, three quarters up");
    Expect(pct.transform.localScale, {13.333f, 2.5f, 7}, "fractions of the top-right corner (6.67, 5); z kept");

    w->screen() = {1920, 1080};
    GameObject& aspect = Make(R"({"name": "a", "components": [{"type": "Responsive", "doTranslate": false}]})");
    Expect(aspect.transform.localScale, Vec3(16.0f / 9), "the aspect, 1.78 on 16:9");
    Expect(aspect.transform.localPosition, {0, 0, 0}, "not moved");

    // UPDATE is asked for as well, so the switch has to hold both at creation and in the frame
    // that follows.
    GameObject& off = Make(R"({"name": "x", "position": [1, 2, 3], "components": [{"type": "Responsive",
        "isEnabled": false, "responsiveMode": "UPDATE", "scaleType": "PERCENTAGE"}]})");
    w.Frame();
    Expect(off.transform.localPosition, {1, 2, 3}, "disabled: not placed");
    Expect(off.transform.localScale, {1, 1, 1}, "disabled: not scaled");

    // A fraction of 1 is the right edge: -10.833 + 21.667 = 10.833. The object is created on 16:9;
    // the new shape reaches it through the frame.
    GameObject& follow =
        Make(R"({"name": "f", "components": [{"type": "Responsive", "responsiveMode": "UPDATE", "xposfrac": 1}]})");
    w->screen() = {2340, 1080};
    w.Frame();
    EXPECT_NEAR(follow.transform.localPosition.x, 10.833f, 1e-3) << "UPDATE follows the screen's shape";
    EXPECT_NEAR(follow.transform.localScale.x, 2.1667f, 1e-3);
}

TEST_F(Layout, APanelFitsTheSafeAreaAndTheWholeScreenWithoutNotches) {
    const char* panel = R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "safe", "components": [{"type": "RectTransform", "anchorMin": [0.2, 0.2], "anchorMax": [0.3, 0.3], "size": [0, 0]},
                                        {"type": "SetCanvasBounds"}],
         "children": [{"name": "button", "position": [110, -110], "components": [
            {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "size": [170, 170]}, {"type": "Image"}]}]}]})";
    w->screen() = {2340, 1080};
    GameObject& plain = Make(panel);
    auto* rect = plain.FindChild("safe")->GetComponent<RectTransform>();
    EXPECT_EQ(rect->anchorMin, Vec2(0, 0));
    EXPECT_EQ(rect->anchorMax, Vec2(1, 1));

    w->screen().safe = ScreenRect{132, 0, 2340 - 2 * 132, 1040};  // a notch on each side, a bar below the top
    GameObject& notched = Make(panel);
    rect = notched.FindChild("safe")->GetComponent<RectTransform>();
    EXPECT_NEAR(rect->anchorMin.x, 132.0f / 2340, 1e-6);
    EXPECT_EQ(rect->anchorMin.y, 0);
    EXPECT_NEAR(rect->anchorMax.x, 2208.0f / 2340, 1e-6);
    EXPECT_NEAR(rect->anchorMax.y, 1040.0f / 1080, 1e-6);
    UiFrame button;
    ASSERT_TRUE(ComputeUiFrame(*notched.FindChild("safe/button"), button));
    const Vec2 centre = button.ToScreen(button.center());
    EXPECT_NEAR(centre.x, 132 + 110, 0.5) << "as far from the notch as it would be from the edge";
    EXPECT_NEAR(centre.y, 40 + 110, 0.5);

    // An element that keeps its anchors takes them as fractions of the safe area.
    GameObject& kept = Make(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "digit", "components": [{"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0.5, 0.5]},
                                         {"type": "SetCanvasBounds", "keepAnchors": true}]}]})");
    rect = kept.FindChild("digit")->GetComponent<RectTransform>();
    EXPECT_NEAR(rect->anchorMin.x, 132.0f / 2340, 1e-6) << "moved off the notch";
    EXPECT_NEAR(rect->anchorMin.y, 520.0f / 1080, 1e-6);
    EXPECT_NEAR(rect->anchorMax.x, 1170.0f / 2340, 1e-6);
}

TEST_F(Layout, ATrailIsDrawnAtOrderTenFromItsFirstFrame) {
    GameObject& o = Make(
        R"({"name": "t", "components": [{"type": "TrailRenderer", "sortingOrder": 3}, {"type": "TrailSorting"}]})");
    EXPECT_EQ(o.GetComponent<TrailRenderer>()->sortingOrder, 3);
    w.Frame();
    EXPECT_EQ(o.GetComponent<TrailRenderer>()->sortingOrder, 10);
}

// Only a screen narrower than the limit is mended, after the pin before it and before the
// children: a child pinned in world units stays where its pin puts it.
TEST_F(Layout, ANarrowScreenMovesAndScalesAfterThePinAndBeforeTheChildren) {
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(s.name);
        Clear();
        w->screen() = {s.width, s.height};
        MakeCamera();
        const bool narrow = s.width * 3 <= s.height * 4;
        const float hw = 5 * static_cast<float>(s.width) / static_cast<float>(s.height);
        GameObject& sky = Make(R"({"name": "sky", "components": [
            {"type": "ScreenRelativePosition", "screenEdge": "RIGHT", "xOffset": -2},
            {"type": "NarrowScreen", "offset": [1, 2, 0], "scale": 0.5}],
          "children": [{"name": "sun", "components": [
            {"type": "ScreenRelativePosition", "screenEdge": "LEFT", "xOffset": 1, "yOffset": 3, "localPosition": false}]}]})");
        Expect(sky.transform.localPosition, narrow ? Vec3(hw - 1, 2, 0) : Vec3(hw - 2, 0, 0), "the sky");
        Expect(sky.transform.localScale, Vec3(narrow ? 0.5f : 1), "its scale");
        Expect(sky.FindChild("sun")->transform.position(), Vec3(1 - hw, 3, 0), "the child pinned in the world");

        GameObject& canvas = Make(R"({"name": "canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "plaque", "position": [0, -40], "components": [
              {"type": "RectTransform", "size": [640, 140]},
              {"type": "NarrowScreen", "offset": [-80, 0, 0], "size": [-160, 0]}]}]})");
        GameObject& plaque = *canvas.FindChild("plaque");
        Expect(plaque.transform.localPosition, narrow ? Vec3(-80, -40, 0) : Vec3(0, -40, 0), "the plaque");
        EXPECT_EQ(plaque.GetComponent<RectTransform>()->size, narrow ? Vec2(480, 140) : Vec2(640, 140));
    }
}

// --- the real scenes ---

class SceneLayout : public Layout {
protected:
    void Open(const std::string& scene, const Shape& s) {
        w->screen() = {s.width, s.height};
        w.Open(scene);
    }
    // The screen rectangle of a UI element or a sprite, in pixels from the top-left.
    struct Box {
        Vec2 min, max;
        // Half a pixel of slack takes up rounding for elements that lie exactly on an edge.
        bool Inside(const Shape& s) const {
            return min.x >= -0.5f && min.y >= -0.5f && max.x <= s.width + 0.5f && max.y <= s.height + 0.5f;
        }
        // Strict comparisons: two boxes that only share an edge do not overlap.
        bool Overlaps(const Box& o) const {
            return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
        }
    };
    // Finds hidden elements too, so callers that want only visible ones must ask first. EXPECT is
    // used because ASSERT cannot stand in a function that returns a value.
    Box UiBox(const char* name) {
        UiFrame f;
        EXPECT_TRUE(ComputeUiFrame(*w->Find(name, true), f)) << name;
        const Vec2 a = f.ToScreen(f.min), b = f.ToScreen(f.max);
        // Turning y over swaps top and bottom between the two corners, so the smaller and larger
        // of each coordinate are taken again.
        return {glm::min(a, b), glm::max(a, b)};
    }
    // Art that turns (the rays) as the circle it is drawn in, not its turning square.
    Box RoundBox(const char* path) {
        const auto* sprite = w->Find(path)->GetComponent<SpriteRenderer>();
        const Camera& cam = *w->mainCamera();
        const Vec2 c = cam.WorldToScreen(sprite->transform().position());
        // Half the unturned width, scaled to world units and then to pixels, so the result is the
        // same at every angle. The bounds of a turning square would grow to 1.41 times its width
        // at 45 degrees.
        const float r = sprite->boxSize().x / 2 * sprite->transform().lossyScale().x * cam.pixelsPerUnit();
        return {c - Vec2(r), c + Vec2(r)};
    }
    Box SpriteBox(const char* path) {
        const Bounds b = w->Find(path)->GetComponent<SpriteRenderer>()->bounds();
        const Camera& cam = *w->mainCamera();
        const Vec2 p = cam.WorldToScreen(b.min), q = cam.WorldToScreen(b.max);
        return {glm::min(p, q), glm::max(p, q)};
    }
};

TEST_F(SceneLayout, TheStartScreenKeepsToTheScreenOnEveryShape) {
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(s.name);
        Open("Levels", s);
        for (const char* button : {"homeButton", "refreshButton", "backButton", "nextButton", "proverkaButton",
                                   "raskraskiButton", "languageButton", "settingsButton", "knopkaPusk"})
            EXPECT_TRUE(UiBox(button).Inside(s)) << button;
        EXPECT_TRUE(SpriteBox("nebo/solnce").Inside(s)) << "the sun at the start";
        EXPECT_FALSE(SpriteBox("nebo/solnce").Overlaps(UiBox("zentikText"))) << "the sun beside the title";

        w->Find("solnce")->GetComponent<Solnce>()->NajaliStart();
        w.Advance(1.5);
        const Box sun = RoundBox("nebo/solnce/luchi/rays");
        EXPECT_TRUE(sun.Inside(s)) << "the sun at its end place, rays and all";
        for (const char* button : {"languageButton", "settingsButton", "homeButton", "refreshButton", "nextButton"})
            EXPECT_FALSE(sun.Overlaps(UiBox(button))) << button << " is clear of the sun";
    }
}

TEST_F(SceneLayout, TheSecondaryScenesFillTheScreenAndKeepTheirWayHomeOnIt) {
    for (const Shape& s : kShapes) {
        for (const auto& [scene, button] :
             {std::pair{"Raskraska", "homeButton"}, std::pair{"ourgames", "closeButton"}}) {
            SCOPED_TRACE(std::string(s.name) + " " + scene);
            Open(scene, s);
            const Box back = SpriteBox("background");
            EXPECT_NEAR(back.min.x, 0, 1);
            EXPECT_NEAR(back.min.y, 0, 1);
            EXPECT_NEAR(back.max.x, s.width, 1);
            EXPECT_NEAR(back.max.y, s.height, 1);
            EXPECT_TRUE(UiBox(button).Inside(s));
            if (std::string(scene) == "Raskraska") {
                const Box rays = RoundBox("solnce/luchi");
                EXPECT_TRUE(rays.Inside(s));
                EXPECT_NEAR(SpriteBox("solnce").max.x, s.width - 1.9 * (s.height / 10.0), 2)
                    << "the sun keeps its distance from the right edge";
                // Each brush lifted in turn: its pot clear of the pot above and of the sun's rays
                // (the rays as the circle they turn in, against the pot's hit box).
                w.Advance(2.5);
                for (int d = 0; d < 10; ++d) {
                    SCOPED_TRACE("brush " + std::to_string(d));
                    w.Tap("kist" + std::to_string(d));
                    w.Advance(0.6);
                    auto box = [&](int k) {
                        ScreenBox b;
                        EXPECT_TRUE(w->Find("kist" + std::to_string(k))->GetComponent<HitBox>()->ScreenBounds(b));
                        return Box{b.min, b.max};
                    };
                    const Box lifted = box(d);
                    if (d % 5 > 0) {
                        EXPECT_FALSE(lifted.Overlaps(box(d - 1))) << "the pot above";
                    }
                    const Vec2 c = (rays.min + rays.max) * 0.5f, near = glm::clamp(c, lifted.min, lifted.max);
                    EXPECT_GT(glm::length(near - c), (rays.max.x - rays.min.x) / 2) << "the sun's rays";
                }
            }
        }
    }
}

// The levels whose templates this test covers: every tappable object in them (and the digit's
// art of levels 5 to 9) must stay on the screen and clear of every button and of the sun, on
// every shape. A level is covered once its template keeps to that; adding it is one line.
const int kCoveredLevels[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

class LevelLayout : public SceneLayout {
protected:
    // The start pressed and the carousel brought to `level` (the sun at its end place).
    void StartAt(const Shape& s, int level) {
        Open("Levels", s);
        w.Tap("knopkaPusk");
        w.Advance(1.5);
        // One tap moves one level on, and the wait lets each change finish before the next tap;
        // level 10 therefore takes ten taps and about 11 s.
        for (int i = 0; i < level; ++i) {
            w.Tap("nextButton");
            w.Advance(1.1);
        }
    }
    // The screen box of everything an object draws (itself and its children).
    Box DrawnBox(GameObject& o) {
        const Camera& cam = *w->mainCamera();
        // Starts inside out, so the first sprite sets all four sides. An object that draws nothing
        // keeps this box, which counts as inside the screen and overlaps nothing.
        Box box{Vec2(1e9f), Vec2(-1e9f)};
        for (const SpriteRenderer* sprite : o.GetComponentsInChildren<SpriteRenderer>()) {
            const Bounds b = sprite->bounds();
            const Vec2 p = cam.WorldToScreen(b.min), q = cam.WorldToScreen(b.max);
            box.min = glm::min(box.min, glm::min(p, q));
            box.max = glm::max(box.max, glm::max(p, q));
        }
        return box;
    }
    // What a child taps in a level: objects with a tap binding, and the digit's art.
    std::vector<GameObject*> Tappables(int level) {
        std::vector<GameObject*> out;
        GameObject* root = w->Find("content/level_" + std::to_string(level));
        // An absent level gives an empty list, which the caller asserts against, so a level that
        // did not open cannot pass unchecked.
        if (!root) return out;
        std::vector<GameObject*> stack{root};
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            // Skips the children as well, since nothing under an inactive object is shown.
            if (!o->activeInHierarchy()) continue;
            if (o->GetComponent<OnTap>() || o->name == "digit") out.push_back(o);
            for (auto& child : o->children()) stack.push_back(child.get());
        }
        return out;
    }
};

TEST_F(LevelLayout, EveryTappableStaysOnTheScreenClearOfEveryButtonAndTheSun) {
    for (const Shape& s : kShapes) {
        for (int level : kCoveredLevels) {
            SCOPED_TRACE(std::string(s.name) + " level " + std::to_string(level));
            StartAt(s, level);
            const auto tappables = Tappables(level);
            ASSERT_FALSE(tappables.empty());
            const Box sun = RoundBox("nebo/solnce/luchi/rays");
            for (GameObject* o : tappables) {
                const Box box = DrawnBox(*o);
                EXPECT_TRUE(box.Inside(s)) << o->path() << " on the screen";
                EXPECT_FALSE(box.Overlaps(sun)) << o->path() << " clear of the sun";
                // Buttons not shown on this level are passed over; UiBox alone would measure the
                // hidden ones too.
                for (const char* button : {"homeButton", "refreshButton", "backButton", "nextButton", "proverkaButton",
                                           "raskraskiButton", "languageButton", "settingsButton"})
                    if (w->Find(button)) {
                        EXPECT_FALSE(box.Overlaps(UiBox(button))) << o->path() << " under " << button;
                    }
            }
        }
    }
}

// The quiz's comparison and how-many panels, shown full (seven pictures a group, eight fruit, the
// cubes at their places): every picture, cube and tap area on the screen and clear of every button,
// of the quiz's repeat button and of the sun, on every shape.
TEST_F(LevelLayout, TheQuizPanelsShownFullKeepClearOfTheButtonsAndTheSun) {
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(s.name);
        StartAt(s, 10);
        GameObject* quiz = w->Find("content/level_10");
        ASSERT_TRUE(quiz);
        GameObject& more = *w->Find("content/level_10/igraBolsheMenshe", true);
        GameObject& count = *w->Find("content/level_10/igraSkolko", true);
        w->Find("content/level_10/igraNaidiCifru")->SetActive(false);
        more.SetActive(true);
        count.SetActive(true);
        std::vector<GameObject*> drawn;
        for (const char* group : {"levayaGrupa", "pravayaGrupa"})
            for (auto& child : more.FindChild(group)->children()) {
                const bool left = std::string(group) == "levayaGrupa";
                const bool cube = child->name.find("Kubik") != std::string::npos;
                child->transform.localScale = cube ? Vec3{0.7f, 0.7f, 0.7f} : Vec3{left ? -1.f : 1.f, 1, 1};
                drawn.push_back(child.get());
            }
        const Vec3 places[] = {{-3, -3, 0}, {0, -3, 0}, {3, -3, 0}};
        for (auto& child : count.children()) {
            child->SetActive(true);
            child->transform.localScale = {1, 1, 1};
            if (child->name.rfind("kubik", 0) == 0) child->transform.localPosition = places[child->name.back() - '1'];
            drawn.push_back(child.get());
        }
        w.Frame();
        const Box sun = RoundBox("nebo/solnce/luchi/rays");
        const Box repeat = SpriteBox("povtoritButton");
        EXPECT_TRUE(repeat.Inside(s));
        EXPECT_GT(repeat.min.x, 0.8f * s.width)
            << "the repeat button in the bottom-right corner, away from the answers";
        EXPECT_GT(repeat.min.y, 0.7f * s.height);
        for (GameObject* o : drawn) {
            const Box box = DrawnBox(*o);
            EXPECT_TRUE(box.Inside(s)) << o->path() << " on the screen";
            EXPECT_FALSE(box.Overlaps(sun)) << o->path() << " clear of the sun";
            EXPECT_FALSE(box.Overlaps(repeat)) << o->path() << " clear of the repeat button";
            for (const char* button : {"homeButton", "refreshButton", "backButton", "nextButton", "proverkaButton",
                                       "raskraskiButton", "languageButton", "settingsButton"})
                if (w->Find(button)) {
                    EXPECT_FALSE(box.Overlaps(UiBox(button))) << o->path() << " under " << button;
                }
        }
        // The tap areas of the groups: on the screen, apart, and big enough for a finger.
        const Camera& cam = *w->mainCamera();
        std::vector<Box> areas;
        for (const char* group : {"levayaGrupa", "pravayaGrupa"}) {
            GameObject& g = *more.FindChild(group);
            const auto* hit = g.GetComponent<HitBox>();
            ASSERT_TRUE(hit);
            EXPECT_GE(std::min(hit->size.x, hit->size.y), 1.5f);
            const Vec3 c = g.transform.position() + Vec3{hit->offset, 0};
            const Vec2 p = cam.WorldToScreen(c - Vec3{hit->size / 2.0f, 0}),
                       q = cam.WorldToScreen(c + Vec3{hit->size / 2.0f, 0});
            areas.push_back({glm::min(p, q), glm::max(p, q)});
            EXPECT_TRUE(areas.back().Inside(s)) << group;
        }
        EXPECT_FALSE(areas[0].Overlaps(areas[1]));
    }
}

// Ten targets a unit across, in a row 1.2 apart, on a phone where a finger is 2 units (216 px:
// 12 mm at 18 px a millimetre): spread to 2.02 apart, the row of ten is 20.18 units (2179.4 px)
// wide. It stays one row on a screen that holds it clear of its notches, and becomes two rows of
// five, centred where the row was, on one a pixel narrower. On a large screen it is as the scene set it.
TEST_F(Layout, AGridOfTargetsWidensToAFingerAndWrapsWhereTheRowNoLongerFits) {
    struct Case {
        int width;
        float notch;  // on the left
        float dpi;
        int columns;  // 0: as the scene set it
    };
    const Case cases[] = {{2180, 0, 457.2f, 10}, {2179, 0, 457.2f, 5}, {2300, 60, 457.2f, 10},
                          {2300, 61, 457.2f, 5}, {2179, 0, 0, 0},      {2179, 0, 100, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " px, notch " + std::to_string(c.notch) + ", " + std::to_string(c.dpi) +
                     " dpi");
        Clear();
        w->screen() = {c.width, 1080, ScreenRect{c.notch, 0, static_cast<float>(c.width) - c.notch, 1080}, c.dpi};
        MakeCamera();
        std::string row;
        for (int i = 0; i < 10; ++i)
            row += std::string(i ? "," : "") + R"({"name": "t)" + std::to_string(i) + R"(", "position": [)" +
                   std::to_string(-5.4f + 1.2f * static_cast<float>(i)) +
                   R"(, 1, 0.5], "components": [{"type": "HitBox"}]})";
        GameObject& grid = Make(R"({"name": "grid", "components": [{"type": "FingerSpread", "columns": 10,
            "spacing": [1.2, 1.5]}], "children": [)" +
                                row + "]}");
        const auto* spread = grid.GetComponent<FingerSpread>();
        const auto& t = grid.children();
        if (c.columns == 0) {
            for (int i = 0; i < 10; ++i)
                Expect(t[i]->transform.localPosition, {-5.4f + 1.2f * static_cast<float>(i), 1, 0.5f}, "as set");
            continue;
        }
        EXPECT_EQ(spread->columnsUsed(), c.columns);
        for (int i = 0; i < 10; ++i) {
            const float column = static_cast<float>(i % c.columns), row = static_cast<float>(i / c.columns);
            const float rows = static_cast<float>(10 / c.columns);
            Expect(t[i]->transform.localPosition,
                   {(column - static_cast<float>(c.columns - 1) / 2) * 2.02f, 1 + ((rows - 1) / 2 - row) * 2.02f, 0.5f},
                   "in the grid, reading order kept");
        }
        // As the input finds them: a finger wide, and no point shared.
        for (int i = 0; i < 10; ++i) {
            ScreenBox a;
            ASSERT_TRUE(t[i]->GetComponent<HitBox>()->ScreenBounds(a));
            EXPECT_GE(a.max.x - a.min.x, 216 - 0.5f);
            EXPECT_GE(a.min.x, c.notch - 0.5f) << "clear of the notch";
            EXPECT_LE(a.max.x, static_cast<float>(c.width) + 0.5f);
            for (int j = i + 1; j < 10; ++j) {
                ScreenBox b;
                ASSERT_TRUE(t[j]->GetComponent<HitBox>()->ScreenBounds(b));
                EXPECT_TRUE(a.max.x <= b.min.x || b.max.x <= a.min.x || a.max.y <= b.min.y || b.max.y <= a.min.y)
                    << i << " and " << j;
            }
        }
    }
}

// Without a grid the scene's arrangement is spread about its middle, as little as keeps the grown
// shapes apart on one axis, each shape's own size and offset counted; a target at scale zero (a
// mushroom not yet grown) at its full size.
TEST_F(Layout, AnArrangementSpreadsAboutItsMiddleJustEnoughToKeepItsTargetsApart) {
    w->screen() = {1920, 1080, std::nullopt, 457.2f};  // a finger: 2 units
    MakeCamera();
    GameObject& group = Make(R"({"name": "g", "components": [{"type": "FingerSpread", "gap": 0}], "children": [
        {"name": "a", "position": [-1, 0, 0], "scale": [0, 0, 0], "components": [{"type": "HitBox", "size": [1, 1]}]},
        {"name": "b", "position": [0, 1, 0], "components": [{"type": "HitBox", "size": [1, 1]}]},
        {"name": "c", "position": [1, 0, 0], "components": [{"type": "HitBox", "size": [2, 1], "offset": [0.5, 0]}]}]})");
    // a and b meet unless 2 apart on an axis: a spread of 2; b and c, whose box is half a unit
    // right of c, need only 1.5. The middle is (0, 1/3).
    EXPECT_NEAR(group.GetComponent<FingerSpread>()->spread(), 2.0f, 0.006f);
    const float k = group.GetComponent<FingerSpread>()->spread(), m = 1.0f / 3;
    Expect(group.FindChild("a")->transform.localPosition, {-k, m - m * k, 0}, "a");
    Expect(group.FindChild("b")->transform.localPosition, {0, m + (1 - m) * k, 0}, "b");
    Expect(group.FindChild("c")->transform.localPosition, {k, m - m * k, 0}, "c");

    // Kept 8 units from the right edge (8.89 units from the middle): c's box, reaching to
    // k + 0.5 + 1, brings the whole arrangement back left to 0.89.
    Clear();
    MakeCamera();
    GameObject& kept = Make(R"({"name": "g", "components": [{"type": "FingerSpread", "gap": 0, "clearRight": 8}],
        "children": [
        {"name": "a", "position": [-1, 0, 0], "components": [{"type": "HitBox", "size": [1, 1]}]},
        {"name": "b", "position": [0, 1, 0], "components": [{"type": "HitBox", "size": [1, 1]}]},
        {"name": "c", "position": [1, 0, 0], "components": [{"type": "HitBox", "size": [2, 1], "offset": [0.5, 0]}]}]})");
    const float back = k + 1.5f - (5.0f * 1920 / 1080 - 8);
    Expect(kept.FindChild("a")->transform.localPosition, {-k - back, m - m * k, 0}, "a, moved left");
    Expect(kept.FindChild("c")->transform.localPosition, {k - back, m - m * k, 0}, "c, its box's edge at 0.89");
}

}  // namespace
}  // namespace zentik::testing
