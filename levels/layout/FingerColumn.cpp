// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/layout/FingerColumn.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/World.hpp"
#include "platform/services/Camera.hpp"

namespace zentik {

ZENTIK_REGISTER(FingerColumn) {
    t.field("targetSize", &FingerColumn::targetSize)
        .field("hitSide", &FingerColumn::hitSide)
        .field("spacing", &FingerColumn::spacing)
        .field("columnSpacing", &FingerColumn::columnSpacing)
        .field("top", &FingerColumn::top)
        .field("bottom", &FingerColumn::bottom)
        .field("inward", &FingerColumn::inward)
        .field("fits", &FingerColumn::fits)
        .field("fitsHalfWidth", &FingerColumn::fitsHalfWidth);
}

void FingerColumn::Awake() { Apply(); }

void FingerColumn::Apply() {
    const Camera* cam = world().mainCamera();
    const float has = cam ? (hitSide > 0 ? hitSide : targetSize) * cam->pixelsPerUnit() : 0;
    const float need = world().screen().minTargetPixels();
    scale_ = has > 0 && need > has ? need / has : 1.0f;
    const float size = targetSize * scale_, step = spacing * scale_;
    const float columnStep = (columnSpacing > 0 ? columnSpacing : spacing) * scale_;
    const float direction = inward < 0 ? -1.0f : 1.0f;
    // The screen's width outside the safe area on the column's own edge, in world units.
    const Screen& screen = world().screen();
    const ScreenRect safe = screen.safeArea();
    const float cutPixels = direction > 0 ? safe.x : static_cast<float>(screen.width) - (safe.x + safe.width);
    float cut = cam && cam->pixelsPerUnit() > 0 ? std::max(0.0f, cutPixels) / cam->pixelsPerUnit() : 0;
    // A target grown past the column's distance from the edge would reach under the notch or
    // hang off the screen: the children stand `cut` in from the column, so their room is the
    // column's own distance from the screen's edge.
    if (cam) {
        const float edge = cam->transform().position().x - direction * cam->viewWidth() / 2;
        const float room = std::abs(transform().position().x - edge);
        cut += std::max(0.0f, size / 2 + (spacing - targetSize) * scale_ - room);
    }
    const auto& children = gameObject().children();
    const int n = static_cast<int>(children.size());
    if (n == 0 || step <= 0) return;
    // As many rows as fit (at least one), then the columns needed, then the rows shared evenly:
    // each column from the top down, so that they stay clear of the picture's lower part.
    const int fit = std::max(1, static_cast<int>(std::floor((top - bottom - size) / step + 1e-4f)) + 1);
    const int columns = (n + fit - 1) / fit;
    const int rows = (n + columns - 1) / columns;
    for (int i = 0; i < n; ++i) {
        Transform& t = children[i]->transform;
        const float column = static_cast<float>(i / rows), row = static_cast<float>(i % rows);
        t.localPosition = {(cut + column * columnStep) * direction, top - size / 2 - row * step, t.localPosition.z};
        t.localScale = {scale_, scale_, t.localScale.z};
    }
    if (GameObject* inside = fits.get(); inside && columns > 1 && fitsHalfWidth > 0) {
        // The innermost column's inner edge, in world units, and the room left from there to
        // the middle of what it keeps clear.
        const float innerX =
            transform()
                .TransformPoint(
                    Vec3((cut + static_cast<float>(columns - 1) * columnStep) * direction + direction * size / 2, 0, 0))
                .x;
        Transform& t = inside->transform;
        const float room = std::abs(innerX - t.position().x);
        const float half = fitsHalfWidth * std::abs(t.localScale.x);
        if (half > room && half > 0) {
            const float shrink = room / half;
            t.localScale = {t.localScale.x * shrink, t.localScale.y * shrink, t.localScale.z};
        }
    }
}

}  // namespace zentik
