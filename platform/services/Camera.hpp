// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The orthographic camera: `orthographicSize` is half the visible height in world units; the
// visible width follows the screen's aspect. Screen points are pixels from the top-left.
#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/RegistryMacros.hpp"

namespace zentik {

class Camera : public Component {
    ZENTIK_COMPONENT(Camera, Component)
public:
    float orthographicSize = 5;
    Color background{0.55f, 0.8f, 0.95f, 1};

    float aspect() const;
    float viewHeight() const { return 2 * orthographicSize; }
    float viewWidth() const { return viewHeight() * aspect(); }
    Vec3 ScreenToWorld(Vec2 screen) const;  // on the plane z = 0
    Vec2 WorldToScreen(Vec3 world) const;
    // Pixels per world unit at the current screen size.
    float pixelsPerUnit() const;
};

}  // namespace zentik
