// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A headless world for drawing tests: a camera, a canvas, a private asset folder for art
// fixtures, and the software renderer.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/files/Files.hpp"
#include "platform/render/Canvas.hpp"
#include "platform/sdl/Offscreen.hpp"
#include "platform/services/Camera.hpp"
#include "platform/services/Resources.hpp"
#include "support/TestWorld.hpp"

namespace zentik::testing {

class RenderTest : public ::testing::Test {
protected:
    RenderTest() {
        w->resources().SetRoots({assets.path()});
        w->screen() = {200, 100};
        GameObject& cam = w->CreateObject("Main Camera");
        cam.tag = "MainCamera";
        cam.transform.localPosition = {0, 0, -10};
        camera = cam.AddComponent<Camera>();
        camera->background = {0, 0, 1, 1};
    }

    // An art file in the private asset folder.
    void WriteAsset(const std::string& relative, const std::string& bytes) {
        const std::string file = assets.file(relative);
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }

    // The PNG bytes of a solid yellow 8 x 4 frame, made by the renderer itself (kept as
    // yellow.png in the asset folder); the test's world is current again afterwards.
    std::string YellowPng() {
        {
            TestWorld other;
            other->screen() = {8, 4};
            other->CreateObject("cam").AddComponent<Camera>()->background = {1, 1, 0, 1};
            OffscreenRenderer small(8, 4);
            small.Render(*other);
            std::string error;
            EXPECT_TRUE(small.SavePng(assets.file("yellow.png"), error)) << error;
        }
        w->MakeCurrent();
        return files::ReadText(assets.file("yellow.png")).value_or("");
    }

    GameObject& MakeCanvas(int sortingOrder = 0) {
        GameObject& c = w->CreateObject("Canvas");
        c.AddComponent<Canvas>()->sortingOrder = sortingOrder;
        return c;
    }

    // A UI element with a RectTransform.
    GameObject& MakeElement(GameObject& parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                            Vec2 size, Vec2 offset = {0, 0}) {
        GameObject& o = w->CreateObject(name, &parent);
        auto* rt = o.AddComponent<RectTransform>();
        rt->anchorMin = anchorMin;
        rt->anchorMax = anchorMax;
        rt->pivot = pivot;
        rt->size = size;
        o.transform.localPosition = {offset.x, offset.y, 0};
        return o;
    }

    // A press and a release at a screen point, a frame each.
    void Tap(Vec2 p) {
        w->input().PointerDown(0, p);
        w.Frame();
        w->input().PointerUp(0, p);
        w.Frame();
    }

    int LogLinesMentioning(const std::string& text) const {
        int n = 0;
        for (auto& e : w.Events("log"))
            if (e["text"].get<std::string>().find(text) != std::string::npos) ++n;
        return n;
    }

    TempDir assets;
    TestWorld w;
    Camera* camera = nullptr;
};

// Two halves, red on the left and blue on the right, twice as wide as high.
inline const char* kHalvesSvg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\" viewBox=\"0 0 200 100\">"
    "<rect x=\"0\" y=\"0\" width=\"100\" height=\"100\" fill=\"#ff0000\"/>"
    "<rect x=\"100\" y=\"0\" width=\"100\" height=\"100\" fill=\"#00ff00\"/></svg>";

// Colour channels as 0..255 integers, for readable failures.
struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};
inline Rgb ToRgb(const Color& c) {
    return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f), static_cast<int>(c.b * 255 + 0.5f)};
}
inline void PrintTo(const Rgb& c, std::ostream* os) { *os << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")"; }
inline bool Near(const Rgb& a, const Rgb& b, int tolerance = 2) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

}  // namespace zentik::testing
