// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/services/Camera.hpp"

#include "platform/core/Registry.hpp"
#include "platform/core/World.hpp"

namespace zentik {

// Converts between screen pixels, whose y grows downwards, and world units, whose y grows upwards,
// with the camera's position at the middle of the screen. The screen is read from the world at
// each call, so a resize needs no update here.
ZENTIK_REGISTER(Camera) {
    t.field("orthographicSize", &Camera::orthographicSize).field("background", &Camera::background);
}

float Camera::aspect() const { return world().screen().aspect(); }

float Camera::pixelsPerUnit() const { return static_cast<float>(world().screen().height) / viewHeight(); }

Vec3 Camera::ScreenToWorld(Vec2 s) const {
    const Screen& screen = world().screen();
    const Vec3 c = transform().position();
    // With 800 pixels showing 16 units around x = 2, pixel 600 gives 2 + (0.75 - 0.5) * 16 = 6.
    const float x = c.x + (s.x / static_cast<float>(screen.width) - 0.5f) * viewWidth();
    const float y = c.y + (0.5f - s.y / static_cast<float>(screen.height)) * viewHeight();
    return {x, y, 0};
}

Vec2 Camera::WorldToScreen(Vec3 w) const {
    const Screen& screen = world().screen();
    const Vec3 c = transform().position();
    const float sx = ((w.x - c.x) / viewWidth() + 0.5f) * static_cast<float>(screen.width);
    const float sy = (0.5f - (w.y - c.y) / viewHeight()) * static_cast<float>(screen.height);
    return {sx, sy};
}

}  // namespace zentik
