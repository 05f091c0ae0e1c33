// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The canvas: anchors at several screen shapes, and which element a tap reaches.
#include "platform/core/Registry.hpp"
#include "platform/render/Button.hpp"
#include "platform/render/Image.hpp"
#include "tests/render/RenderFixture.hpp"

namespace zentik::testing {

// Counts what bindings send it.
class Counter : public Component {
    ZENTIK_COMPONENT(Counter, Component)
public:
    int hits = 0;
    std::vector<int> values;
    std::vector<bool> flags;
    void Hit() { ++hits; }
    void Value(int v) { values.push_back(v); }
    void Flag(bool b) { flags.push_back(b); }
};
// Bindings name their method by these strings, so a renamed method must be kept in step here and
// in the bindings the tests build below.
ZENTIK_REGISTER(Counter) {
    t.method("Hit", &Counter::Hit).method("Value", &Counter::Value).method("Flag", &Counter::Flag);
}

namespace {

struct Shape {
    int width, height;
};
// GoogleTest finds this through the namespace of its argument, so it must stay in the one where
// Shape is declared; a failure then reads 1024x768 instead of raw bytes.
void PrintTo(const Shape& s, std::ostream* os) { *os << s.width << "x" << s.height; }

// Shared by a TEST_P and a TEST_F: the latter has no parameter, so it must not call GetParam().
class Anchors : public RenderTest, public ::testing::WithParamInterface<Shape> {};

// Takes screen pixels, with y growing downwards. Corner 0 is the top left and corner 2 the one
// diagonally opposite, which together fix an upright rectangle.
void ExpectCorners(GameObject& o, Vec2 topLeft, Vec2 bottomRight) {
    UiFrame f;
    // A failed ASSERT returns from this helper alone: the frame is not used, but the calling test
    // goes on to its next check.
    ASSERT_TRUE(ComputeUiFrame(o, f)) << o.name;
    Vec2 c[4];
    UiCorners(f, f.min, f.max, c);
    EXPECT_NEAR(c[0].x, topLeft.x, 0.01) << o.name;
    EXPECT_NEAR(c[0].y, topLeft.y, 0.01) << o.name;
    EXPECT_NEAR(c[2].x, bottomRight.x, 0.01) << o.name;
    EXPECT_NEAR(c[2].y, bottomRight.y, 0.01) << o.name;
}

// Screen pixels expected from canvas pixels: the canvas matches the screen's height.
TEST_P(Anchors, PlaceElementsOnEveryScreenShape) {
    const Shape shape = GetParam();
    w->screen() = {shape.width, shape.height};
    // s is screen pixels per canvas unit: 768 / 1080 is about 0.711 at 1024x768, where the canvas
    // is 1024 / s = 1440 units wide.
    const float W = static_cast<float>(shape.width), H = static_cast<float>(shape.height), s = H / 1080.0f;
    GameObject& canvas = MakeCanvas();
    // After the name come the lower and upper anchors, the pivot, the size and the offset. Canvas
    // y grows upwards, so {-20, -20} from the top right corner moves left and down.
    GameObject& corner = MakeElement(canvas, "corner", {1, 1}, {1, 1}, {1, 1}, {200, 100}, {-20, -20});
    // The size is added to the span between the anchors: 0 keeps the full width here, and the -40
    // of inset below draws each side in by 20.
    GameObject& bar = MakeElement(canvas, "bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 230});
    GameObject& inset = MakeElement(canvas, "inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -40});
    GameObject& box = MakeElement(canvas, "box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 300}, {100, 0});
    GameObject& inner = MakeElement(box, "inner", {0, 0}, {0, 0}, {0, 0}, {50, 50});

    EXPECT_FLOAT_EQ(canvas.GetComponent<Canvas>()->size().x, W / s);
    ExpectCorners(corner, {W - 220 * s, 20 * s}, {W - 20 * s, 120 * s});
    ExpectCorners(bar, {0, H - 230 * s}, {W, H});
    ExpectCorners(inset, {20 * s, 20 * s}, {W - 20 * s, H - 20 * s});
    // The offset of 100 units, less and plus half of 300, gives -50 and +250 across. The lower
    // left corner of box is where inner hangs, so it starts at the same -50.
    ExpectCorners(box, {W / 2 - 50 * s, H / 2 - 150 * s}, {W / 2 + 250 * s, H / 2 + 150 * s});
    ExpectCorners(inner, {W / 2 - 50 * s, H / 2 + 100 * s}, {W / 2, H / 2 + 150 * s});

    // The local position is the anchored offset: moving it moves the element and its children.
    box.transform.localPosition.y = 100;
    // Up by 100 canvas units is 100 * s less in screen y, so the top of inner goes from H / 2 +
    // 100 * s to H / 2.
    ExpectCorners(inner, {W / 2 - 50 * s, H / 2}, {W / 2, H / 2 + 50 * s});
}

INSTANTIATE_TEST_SUITE_P(Screens, Anchors, ::testing::Values(Shape{1920, 1080}, Shape{1024, 768}, Shape{2560, 1080}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

// What places an element is looked up once while the tree keeps its shape: a RectTransform or a
// canvas added, removed, enabled or disabled is seen at once.
TEST_F(Anchors, AnElementFollowsItsPartsAddedRemovedEnabledAndDisabled) {
    w->screen() = {1920, 1080};
    GameObject& canvas = MakeCanvas();
    GameObject& e = w->CreateObject("e", &canvas);
    ExpectCorners(e, {0, 0}, {1920, 1080});  // no RectTransform: it fills its parent
    auto* rt = e.AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
    rt->size = {200, 100};
    ExpectCorners(e, {860, 490}, {1060, 590});
    // A frame runs between destroying a part and checking the result, whereas the SetEnabled calls
    // below are checked with no frame between.
    w->Destroy(*rt);
    w.Frame();
    ExpectCorners(e, {0, 0}, {1920, 1080});
    UiFrame f;
    canvas.GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_FALSE(ComputeUiFrame(e, f)) << "a disabled canvas places nothing";
    canvas.GetComponent<Canvas>()->SetEnabled(true);
    EXPECT_TRUE(ComputeUiFrame(e, f));
    w->Destroy(*canvas.GetComponent<Canvas>());
    w.Frame();
    EXPECT_FALSE(ComputeUiFrame(e, f));
    // The parent has lost its canvas, so the element is placed again by the one it now carries
    // itself, over the whole screen.
    e.AddComponent<Canvas>();
    ExpectCorners(e, {0, 0}, {1920, 1080});
}

// A button in the middle of a 1920 × 1080 canvas, and things laid over it.
class Taps : public RenderTest {
protected:
    Taps() {
        w->screen() = {1920, 1080};
        canvas = &MakeCanvas();
        GameObject& gm = w->CreateObject("gm");
        counter = gm.AddComponent<Counter>();
        // Covers 760 to 1160 across and 440 to 640 down, since at this screen size one canvas unit
        // is one pixel.
        button = &MakeElement(*canvas, "button", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200});
        button->AddComponent<Image>();
        button->AddComponent<Button>()->onClick = {Binding{gm.ref(), "Hit", {}}};
    }
    // Zero size between full anchors covers the whole canvas. Made after the button, the overlay
    // comes later in the tree and so lies over it.
    GameObject& Overlay(const std::string& name) {
        GameObject& o = MakeElement(*canvas, name, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
        o.AddComponent<Image>();
        return o;
    }
    GameObject* canvas;
    GameObject* button;
    Counter* counter;
    const Vec2 centre{960, 540};
};

struct OverlayCase {
    // Also the ending of the test's name, where GoogleTest accepts letters, digits and underscores
    // but no spaces.
    const char* name;
    std::function<void(GameObject&)> setUp;
    bool blocks;
};
void PrintTo(const OverlayCase& c, std::ostream* os) { *os << c.name; }

class Overlays : public Taps, public ::testing::WithParamInterface<OverlayCase> {};

TEST_P(Overlays, LetTapsThroughOrTakeThem) {
    GameObject& overlay = Overlay("overlay");
    GetParam().setUp(overlay);
    EXPECT_EQ(w->input().HitTest(centre), GetParam().blocks ? &overlay : button);
    Tap(centre);
    EXPECT_EQ(counter->hits, GetParam().blocks ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Canvas, Overlays,
    ::testing::Values(
        OverlayCase{"opaque", [](GameObject&) {}, true},
        OverlayCase{"clear", [](GameObject& o) { o.GetComponent<Image>()->color.a = 0; }, false},
        OverlayCase{"notARaycastTarget", [](GameObject& o) { o.GetComponent<Image>()->raycastTarget = false; }, false},
        OverlayCase{"inactive", [](GameObject& o) { o.SetActive(false); }, false},
        OverlayCase{"imageDisabled", [](GameObject& o) { o.GetComponent<Image>()->SetEnabled(false); }, false},
        OverlayCase{"plainText",
                    [](GameObject& o) {
                        // With the image off, the text is all that could still catch the tap.
                        o.GetComponent<Image>()->SetEnabled(false);
                        o.AddComponent<Text>()->text = "a label does not catch taps";
                    },
                    false},
        OverlayCase{"buttonNotInteractable",
                    [](GameObject& o) {
                        auto* b = o.AddComponent<Button>();
                        b->interactable = false;
                        // Bound to the same counter as the button underneath, so 0 hits means that
                        // neither of the two was clicked.
                        b->onClick = {Binding{o.world().Find("gm")->ref(), "Hit", {}}};
                    },
                    true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Taps, UserInterfaceIsAboveTheWorldAndLaterCanvasesAboveEarlier) {
    GameObject& thing = w->CreateObject("thing");  // a world object under the button
    thing.AddComponent<HitBox>()->size = {4, 4};
    EXPECT_EQ(w->input().HitTest(centre), button);
    canvas->SetActive(false);
    EXPECT_EQ(w->input().HitTest(centre), &thing);
    canvas->SetActive(true);

    // A canvas earlier in the tree but in a higher sorting order is on top.
    GameObject& popup = MakeCanvas(5);
    // Spans 768 to 1152 across and 432 to 648 down: over the centre, but clear of the point (100,
    // 100) checked below.
    GameObject& cover = MakeElement(popup, "cover", {0.4f, 0.4f}, {0.6f, 0.6f}, {0.5f, 0.5f}, {0, 0});
    cover.AddComponent<Image>();
    GameObject& late = Overlay("late");  // last in the tree, but on the lower canvas
    EXPECT_EQ(w->input().HitTest(centre), &cover);
    EXPECT_EQ(w->input().HitTest({100, 100}), &late);
}

TEST_F(Taps, ButtonDarkensWhilePressedAndClicksOnlyWhenReleasedOnIt) {
    auto* image = button->GetComponent<Image>();
    w->input().PointerDown(0, centre);
    w.Frame();
    // The tint is read after a frame has run, both here and after the release.
    EXPECT_EQ(image->stateTint, (Color{0.8f, 0.8f, 0.8f, 1}));
    w->input().PointerUp(0, {10, 10});  // released off the button: no click
    w.Frame();
    EXPECT_EQ(image->stateTint, Color{});
    EXPECT_EQ(counter->hits, 0);
    button->GetComponent<Button>()->SetInteractable(false);
    Tap(centre);
    EXPECT_EQ(counter->hits, 0);
    button->GetComponent<Button>()->SetInteractable(true);
    Tap(button->GetComponent<Image>()->ScreenCenter());
    EXPECT_EQ(counter->hits, 1);
}

TEST_F(Taps, ToggleFlipsAndTellsItsNewValue) {
    GameObject& box = MakeElement(*canvas, "box", {0, 0}, {0, 0}, {0, 0}, {128, 128});
    box.AddComponent<Image>();
    GameObject& tick = MakeElement(box, "tick", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
    auto* toggle = box.AddComponent<Toggle>();
    toggle->checkmark = tick.ref();
    GameObject& gm = *w->Find("gm");
    // One change feeds both an int and a bool method: turning on arrives as 1 in values and as
    // true in flags.
    toggle->onValueChanged = {IntBinding{{gm.ref(), "Value", {}}}, IntBinding{{gm.ref(), "Flag", {}}}};
    w.Frame();  // Awake ran at creation: the tick follows isOn from the start
    // Starts from a known "off" without telling the counter, so the lists checked below hold
    // nothing but the two taps.
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(tick.activeSelf());

    // The middle of the 128 by 128 box in the lower left corner; a tap's y counts from the top,
    // hence 1080 - 64.
    Tap({64, 1080 - 64});
    EXPECT_TRUE(toggle->isOn);
    EXPECT_TRUE(tick.activeSelf());
    Tap({64, 1080 - 64});
    EXPECT_FALSE(toggle->isOn);
    EXPECT_EQ(counter->values, (std::vector<int>{1, 0}));
    EXPECT_EQ(counter->flags, (std::vector<bool>{true, false}));

    toggle->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(tick.activeSelf());
    toggle->interactable = false;
    Tap({64, 1080 - 64});
    EXPECT_TRUE(toggle->isOn);
    // Still the two entries from the taps: the silent setter above added none either.
    EXPECT_EQ(counter->values.size(), 2u) << "no notice without a change by a tap";
}

}  // namespace
}  // namespace zentik::testing
