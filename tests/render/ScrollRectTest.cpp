// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The scroll view: a drag moves the list with the finger, a flick glides on and slows down, the
// list stays inside its window, a drag is no click on the entry it began on, a tap still is, and
// only what lies in the window is drawn.
#include "platform/core/Registry.hpp"
#include "platform/render/Button.hpp"
#include "platform/render/Clip.hpp"
#include "platform/render/Drawing.hpp"
#include "platform/render/Image.hpp"
#include "platform/render/ScrollRect.hpp"
#include "tests/render/RenderFixture.hpp"

namespace zentik::testing {

class Presses : public Component {
    ZENTIK_COMPONENT(Presses, Component)
public:
    std::vector<std::string> rows;
    void Row0() { rows.push_back("row0"); }
    void Row2() { rows.push_back("row2"); }
};
ZENTIK_REGISTER(Presses) { t.method("Row0", &Presses::Row0).method("Row2", &Presses::Row2); }

namespace {

class ScrollView : public RenderTest {
protected:
    ScrollView() {
        w->screen() = {1920, 1080};  // a canvas pixel is a screen pixel
        GameObject& canvas = MakeCanvas();
        // The window: 800 × 400 in the middle of the screen, x 560 to 1360, y 340 to 740.
        window = &MakeElement(canvas, "spisok", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {800, 400});
        window->AddComponent<Image>()->color = {1, 1, 1, 0.5f};
        scroll = window->AddComponent<ScrollRect>();
        content = &MakeElement(*window, "content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0});
        layout = content->AddComponent<VerticalLayout>();
        scroll->content = content->ref();
        presses = w->CreateObject("presses").AddComponent<Presses>();
        // Ten rows of 100: the list is 1000 tall, so it scrolls by up to 600.
        for (int i = 0; i < 10; ++i) {
            GameObject& row = MakeElement(*content, "row" + std::to_string(i), {0, 1}, {1, 1}, {0.5f, 1}, {-20, 100});
            row.AddComponent<Image>()->color = {0.2f, 0.4f, 0.8f, 1};
            auto* b = row.AddComponent<Button>();
            if (i == 0 || i == 2)
                b->onClick.push_back(Binding{presses->gameObject().ref(), "Row" + std::to_string(i), {}});
        }
        layout->Arrange();
        w.Frame();
    }

    // A finger put down at `from`, moved to `to` in `steps` frames, lifted after `hold` frames
    // standing still.
    void Drag(Vec2 from, Vec2 to, int steps, int hold = 0) {
        w->input().PointerDown(0, from);
        w.Frame();
        for (int i = 1; i <= steps; ++i) {
            w->input().PointerMove(0, from + (to - from) * (static_cast<float>(i) / steps));
            w.Frame();
        }
        for (int i = 0; i < hold; ++i) w.Frame();
        w->input().PointerUp(0, to);
        w.Frame();
    }

    GameObject* window = nullptr;
    GameObject* content = nullptr;
    ScrollRect* scroll = nullptr;
    VerticalLayout* layout = nullptr;
    Presses* presses = nullptr;
};

TEST_F(ScrollView, TheListFollowsTheFingerAndStaysInItsWindow) {
    EXPECT_FLOAT_EQ(content->GetComponent<RectTransform>()->size.y, 1000)
        << "the layout makes the list as tall as its rows";
    EXPECT_FLOAT_EQ(scroll->maxOffset().y, 600);
    // A slow drag up by 150 px, held still before lifting: the list moved by exactly that, no glide.
    Drag({960, 650}, {960, 500}, 30, 20);
    EXPECT_NEAR(scroll->offset().y, 150, 0.5);
    w.Advance(1);
    EXPECT_NEAR(scroll->offset().y, 150, 0.5) << "nothing moves a list that was let go at rest";
    // Far past the end, and far past the start: the list stops at its edges.
    Drag({960, 700}, {960, 100}, 10, 5);
    Drag({960, 400}, {960, 300}, 10, 5);
    EXPECT_FLOAT_EQ(scroll->offset().y, 600);
    Drag({960, 350}, {960, 1070}, 10, 5);
    EXPECT_FLOAT_EQ(scroll->offset().y, 0);
    EXPECT_FLOAT_EQ(scroll->offset().x, 0) << "a vertical list never moves sideways";
    // A finger that starts outside the window does not move the list.
    Drag({200, 700}, {200, 300}, 10, 5);
    EXPECT_FLOAT_EQ(scroll->offset().y, 0);
}

TEST_F(ScrollView, AFlickGlidesOnAndSlowsDown) {
    Drag({960, 700}, {960, 600}, 5);  // 100 px in 5 frames: 1200 px a second
    const float released = scroll->offset().y;
    EXPECT_GT(scroll->velocity().y, 300);
    w.Advance(0.25);
    const float quarter = scroll->offset().y;
    EXPECT_GT(quarter, released + 50) << "it glides on after the finger lifted";
    const float speed = scroll->velocity().y;
    w.Advance(0.25);
    EXPECT_LT(scroll->velocity().y, speed) << "and slows down";
    w.Advance(5);
    EXPECT_EQ(scroll->velocity(), Vec2(0, 0)) << "until it stops";
    EXPECT_LE(scroll->offset().y, 600);
    // A finger on a gliding list catches it.
    Drag({960, 700}, {960, 500}, 4);
    w->input().PointerDown(0, {960, 500});
    w.Frame();
    EXPECT_EQ(scroll->velocity(), Vec2(0, 0));
    w->input().PointerUp(0, {960, 500});
    w.Frame();
}

TEST_F(ScrollView, ADragIsNoClickButATapIs) {
    const Vec2 row0{960, 390};  // the first row, 340 to 440
    Tap(row0);
    EXPECT_EQ(presses->rows, std::vector<std::string>{"row0"});
    // A drag that begins and ends on the same row scrolls and clicks nothing; the row's picture
    // is not left darkened as if still pressed.
    Drag(row0, row0 + Vec2(0, -40), 8, 2);
    Drag(row0 + Vec2(0, -40), row0, 8, 2);
    EXPECT_EQ(presses->rows, std::vector<std::string>{"row0"});
    EXPECT_EQ(content->FindChild("row0")->GetComponent<Image>()->stateTint, (Color{1, 1, 1, 1}));
    // A small wobble under the threshold is still a tap.
    w->input().PointerDown(0, row0);
    w.Frame();
    w->input().PointerMove(0, row0 + Vec2(0, -5));
    w.Frame();
    w->input().PointerUp(0, row0 + Vec2(0, -5));
    w.Frame();
    EXPECT_EQ(presses->rows, (std::vector<std::string>{"row0", "row0"}));
    // Scrolled by 200, the third row sits where the first was.
    scroll->SetOffset({0, 200});
    Tap(row0);
    EXPECT_EQ(presses->rows.back(), "row2");
}

TEST_F(ScrollView, OnlyWhatIsInTheWindowIsDrawn) {
    scroll->SetOffset({0, 50});  // rows 0 and 4 cross the window's edges, rows 5 to 9 are below it
    DrawList list;
    CollectDrawList(*w, list);
    int rows = 0;
    for (const DrawItem& item : list.items()) {
        for (const DrawVertex& v : item.vertices) {
            EXPECT_GE(v.position.y, 340 - 0.01f);
            EXPECT_LE(v.position.y, 740 + 0.01f);
        }
        if (item.vertices.size() != 4) ++rows;  // cut across an edge
    }
    EXPECT_EQ(list.items().size(), 1u + 5u) << "the window's own picture and rows 0 to 4";
    EXPECT_EQ(rows, 2) << "rows 0 and 4 are cut, the others stay whole";
}

TEST(Clip, AQuadAcrossAnEdgeKeepsThePartInsideWithItsPictureCropped) {
    DrawList list;
    DrawItem item;
    item.layer = 1;
    item.texture = "picture";
    const Vec2 corners[4] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    AppendQuad(item, corners, {1, 1, 1, 1});
    list.Add(item);
    DrawItem world = item;  // the world is never clipped
    world.layer = 0;
    list.Add(world);
    DrawItem outside = item;
    for (DrawVertex& v : outside.vertices) v.position.x += 500;
    list.Add(outside);

    ClipDrawItems(list, 0, {50, -10}, {200, 200});  // keeps the right half of the first quad
    ASSERT_EQ(list.items().size(), 2u) << "the quad outside is gone";
    const DrawItem& cut = list.items()[0];
    // Each triangle cut on its own, every piece with its own three corners: never four corners,
    // which a renderer could take for a whole picture.
    ASSERT_EQ(cut.indices.size(), cut.vertices.size());
    ASSERT_EQ(cut.vertices.size() % 3, 0u);
    ASSERT_NE(cut.vertices.size(), 4u);
    float minU = 1, maxU = 0;
    for (const DrawVertex& v : cut.vertices) {
        EXPECT_GE(v.position.x, 50 - 0.001f);
        EXPECT_NEAR(v.uv.x, v.position.x / 100, 1e-5) << "the picture is cropped with it, not squashed";
        minU = std::min(minU, v.uv.x);
        maxU = std::max(maxU, v.uv.x);
    }
    EXPECT_FLOAT_EQ(minU, 0.5f);
    EXPECT_FLOAT_EQ(maxU, 1.0f);
    EXPECT_EQ(list.items()[1].layer, 0);
    EXPECT_EQ(list.items()[1].vertices.size(), 4u);
}

}  // namespace
}  // namespace zentik::testing
