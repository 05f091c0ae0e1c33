// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/layout/SetCanvasBounds.hpp"

namespace zentik {

// Awake finds the element's RectTransform and the anchors to map, then ApplySafeArea turns them
// from fractions of the safe area into fractions of the screen.
ZENTIK_REGISTER(SetCanvasBounds) { t.field("keepAnchors", &SetCanvasBounds::keepAnchors); }

void SetCanvasBounds::Awake() {
    if (auto* own = gameObject().GetComponent<RectTransform>()) {
        panel = own->refAs<RectTransform>();
        // Copied before ApplySafeArea overwrites them, so another call maps the original anchors
        // again.
        if (keepAnchors) anchorMin_ = own->anchorMin, anchorMax_ = own->anchorMax;
    }
    ApplySafeArea(world().screen().safeArea());
}

void SetCanvasBounds::ApplySafeArea(const ScreenRect& area) {
    RectTransform* p = panel.get();
    const Screen& s = world().screen();
    if (!p || s.width <= 0 || s.height <= 0) return;
    const float W = static_cast<float>(s.width), H = static_cast<float>(s.height);
    // On a screen 1000 wide with x = 100 and width 900, an anchor of 0.5 becomes (100 + 450) /
    // 1000 = 0.55.
    p->anchorMin = {(area.x + anchorMin_.x * area.width) / W, (area.y + anchorMin_.y * area.height) / H};
    p->anchorMax = {(area.x + anchorMax_.x * area.width) / W, (area.y + anchorMax_.y * area.height) / H};
}

}  // namespace zentik
