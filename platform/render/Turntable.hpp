// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeps its object turning back and forth for ever: a looping (ping-pong) rotation tween from
// the object's rotation to `turn` and back, each way in `legTime` seconds. Turning 180° about
// y shows a card's face, its mirrored back, and its face again. Stopped (SetRunning false), it
// returns to the rotation it started from.
#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/RegistryMacros.hpp"

namespace zentik {

class Turntable : public Component {
    ZENTIK_COMPONENT(Turntable, Component)
public:
    Vec3 turn{0, 180, 0};  // Euler angles in degrees at the far end of a leg
    float legTime = 1.5f;
    bool running = true;

    void SetRunning(bool on);
    void OnEnable() override;
    void OnDisable() override;

private:
    void Begin();
    Quat rest_{1, 0, 0, 0};
    bool begun_ = false;
};

}  // namespace zentik
