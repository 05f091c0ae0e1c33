// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A scroll view: a window on the canvas (its object's rectangle) onto a content object that may
// be longer than the window. A finger dragged in the window moves the content with it, and a
// flick keeps it going, slowing down, after the finger lifts; the content never leaves the
// window's edges. Only what lies inside the window is drawn.
//
// The content is a child whose RectTransform hangs from the window's top-left (anchors and
// pivot at [0, 1]); its localPosition is how far it is scrolled, in canvas pixels. A
// VerticalLayout on it stacks the list's entries and sets its height.
//
// A press on an entry's button is still a click as long as the finger stays put; once it has
// travelled `dragThreshold` screen pixels the list takes the touch over (and from then on keeps
// the point it was pressed at under the finger), and the button's release is no click.
#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/RegistryMacros.hpp"
#include "platform/render/Clip.hpp"

namespace zentik {

class ScrollRect : public Component, public DrawClip {
    ZENTIK_COMPONENT(ScrollRect, Component)
public:
    Ref<GameObject> content;
    bool vertical = true;
    bool horizontal = false;
    bool inertia = true;
    // The share of a flick's speed left after one second.
    float decelerationRate = 0.135f;
    float dragThreshold = 12;  // screen pixels
    bool clip = true;

    void Update() override;
    void OnDisable() override;
    bool ClipRect(Vec2& min, Vec2& max) const override;

    // How far the content is scrolled (canvas pixels; y grows as the list moves up) and how far
    // it can go.
    Vec2 offset() const;
    Vec2 maxOffset() const;
    void SetOffset(Vec2 offset);
    Vec2 velocity() const { return velocity_; }
    bool dragging() const { return dragging_; }

private:
    bool LocalPoint(Vec2 screen, Vec2& out) const;
    Vec2 Clamp(Vec2 o) const;
    bool Owns(const GameObject* hit) const;

    int touch_ = -1;  // the finger followed, -1 none
    bool dragging_ = false;
    Vec2 pressLocal_{0, 0}, pressScreen_{0, 0}, pressOffset_{0, 0};
    Vec2 velocity_{0, 0};
    double lastMove_ = 0;  // game time the finger last moved the list
};

// Stacks the active children of its object from the top down, `spacing` apart after `padding`,
// each hung from the top at the horizontal middle, and makes the object as tall as the stack.
class VerticalLayout : public Component {
    ZENTIK_COMPONENT(VerticalLayout, Component)
public:
    float spacing = 0;
    float padding = 0;

    void Update() override { Arrange(); }
    void Arrange();
};

}  // namespace zentik
