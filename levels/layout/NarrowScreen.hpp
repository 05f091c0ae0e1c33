// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Mends an object's place on a screen narrower than the game is laid out for (a 4:3 tablet):
// when created, if the main camera's aspect is below `maxAspect`, moves the object by `offset`
// (in its local units: world units, or canvas pixels on a canvas) and multiplies its local scale
// by `scale`; on a canvas it also adds `size` (canvas pixels) to its rectangle's size. It acts after the components
// listed before it on the same object (a pin to an edge) and before its children are created, so children placed in
// world units land where they would. Wider screens are left alone.
#include "platform/core/Registry.hpp"

namespace zentik {

class NarrowScreen : public Component {
    ZENTIK_COMPONENT(NarrowScreen, Component)
public:
    float maxAspect = 1.5f;  // between 4:3 (1.33) and 16:10 (1.6)
    Vec3 offset{0, 0, 0};
    float scale = 1;
    Vec2 size{0, 0};

    void Awake() override;
    void Apply();
};

}  // namespace zentik
