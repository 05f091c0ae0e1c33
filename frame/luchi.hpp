// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Rays that turn all the time: 10 degrees a second, clockwise as seen on the screen.
#include "platform/core/Registry.hpp"

namespace zentik {

// "Rays".
class luchi : public Component {
    ZENTIK_COMPONENT(luchi, Component)
public:
    static constexpr float kDegreesPerSecond = 10;
    void Update() override;
};

}  // namespace zentik
