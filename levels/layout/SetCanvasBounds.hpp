// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fits a user-interface panel into the screen's safe area (clear of notches and cut-outs):
// its anchors become the safe area's corners as fractions of the screen. Applied once, at
// creation; the panel's children then keep to the safe area's edges. With `keepAnchors`, the
// element keeps its own anchors, taken as fractions of the safe area instead of the screen: an
// element pinned to the left edge moves right by a notch there, as the buttons do.
#include "platform/core/Registry.hpp"
#include "platform/core/World.hpp"
#include "platform/render/Canvas.hpp"

namespace zentik {

class SetCanvasBounds : public Component {
    ZENTIK_COMPONENT(SetCanvasBounds, Component)
public:
    bool keepAnchors = false;

    void Awake() override;
    // `area`: screen pixels, its bottom-left corner and its size.
    void ApplySafeArea(const ScreenRect& area);

private:
    Ref<RectTransform> panel;
    Vec2 anchorMin_{0, 0}, anchorMax_{1, 1};  // as fractions of the safe area
};

}  // namespace zentik
