// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The user-interface canvas and the rectangles of its elements.
//
// A Canvas draws its subtree on layer 1, above the world, in the order of the tree (a later
// sibling on top). Its reference resolution is 1920 × 1080: it scales with the screen to match
// the height, so a canvas pixel is screen height / 1080 screen pixels and the canvas is
// 1080 × aspect canvas pixels wide (2520 on a 21:9 phone, 1440 on a 4:3 tablet).
//
// Canvas coordinates have their origin at the bottom-left and y up, like the world. An element's
// RectTransform places it in its parent's rectangle; its Transform's localPosition x/y is the
// offset of its pivot from the anchors, in canvas pixels (so position tweens move UI), and its
// local rotation and scale turn and scale it about the pivot.
#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/RegistryMacros.hpp"
#include "platform/input/Input.hpp"

namespace zentik {

class Canvas : public Component {
    ZENTIK_COMPONENT(Canvas, Component)
public:
    Vec2 referenceResolution{1920, 1080};
    int sortingOrder = 0;  // between canvases: higher draws later and gets taps first

    // Screen pixels per canvas pixel.
    float scale() const;
    // The canvas's size in canvas pixels.
    Vec2 size() const;
};

// Where an element sits in its parent's rectangle. The anchors are fractions of the parent's
// rectangle (0,0 bottom-left, 1,1 top-right); `size` is the element's size in canvas pixels
// where the two anchors meet, and what is added to the anchors' span where they are apart
// (anchors [0,0]–[1,1] with size [0,0] fill the parent; size [-40,-40] leaves 20 px all round).
// An object under a canvas without a RectTransform fills its parent.
class RectTransform : public Component {
    ZENTIK_COMPONENT(RectTransform, Component)
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 size{100, 100};
};

// Grows a user-interface element so that the targets laid out in it are at least a child's
// finger wide on this screen (Screen::minTargetPixels); `targetSize` is the side, in canvas
// pixels, of the smallest target in it. A stretched element (anchors apart, such as the safe
// area's panel) keeps its place on the screen and zooms what is inside: its children's sizes and
// their offsets from its edges grow together, so the layout keeps its shape with less room
// around it. An element of a fixed size (a window) grows about its pivot, but never past its
// parent's rectangle. Never smaller than the scene made it; where the density is not known,
// nothing changes.
class FingerSized : public Component {
    ZENTIK_COMPONENT(FingerSized, Component)
public:
    float targetSize = 150;
};

// An element's rectangle, worked out from the canvas down.
struct UiFrame {
    Mat4 toScreen{1.0f};        // element units (origin at the pivot) → screen pixels, z dropped
    Vec2 min{0, 0}, max{0, 0};  // the rectangle in element units
    const Canvas* canvas = nullptr;

    Vec2 ToScreen(Vec2 local) const;
    // The element point under a screen point; false when the element is seen edge-on.
    bool ToLocal(Vec2 screen, Vec2& local) const;
    bool Contains(Vec2 screen) const;
    // Screen pixels per element unit along its y axis (for text sizes and SVG raster sizes).
    float pixelsPerUnitY() const;
    float pixelsPerUnitX() const;
    Vec2 center() const { return (min + max) * 0.5f; }
};

// The frame of an object under an enabled canvas; false when it is not under one.
bool ComputeUiFrame(const GameObject& object, UiFrame& out);

// The hit order of a user-interface element: layer 1, by canvas, then by drawing order.
HitOrder UiHitOrder(const GameObject& object, const Canvas& canvas);

// Pointer targeting shared by the user-interface graphics (images, texts): whether a screen
// point falls in the element's rectangle, its hit order, and where a scripted tap lands.
bool UiContains(const GameObject& object, Vec2 screen);
HitOrder UiHitOrder(const GameObject& object);
Vec2 UiScreenCenter(const GameObject& object);
bool UiScreenBounds(const GameObject& object, ScreenBox& out);

// The four corners of a rectangle in element units, as drawn: top-left, top-right,
// bottom-right, bottom-left, in screen pixels.
void UiCorners(const UiFrame& frame, Vec2 min, Vec2 max, Vec2 out[4]);

}  // namespace zentik
