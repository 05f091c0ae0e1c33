// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ball of level 0. Launched when the level starts, it rolls under the physics engine until
// it touches the fir tree (the object named "Elka"): then it bursts and the insect runs away.
#include "platform/core/Registry.hpp"

namespace zentik {

class NolController;
class Rigidbody2D;

// shar: "ball".
class SharController : public Component {
    ZENTIK_COMPONENT(SharController, Component)
public:
    Vec2 velocity{-3, 0};              // given at the launch, world units per second
    Ref<GameObject> explosion;         // the burst, copied where the ball bursts
    Ref<NolController> nolcontroller;  // the level the ball belongs to (level 0)
    Vec3 startPos{0, 0, 0};            // where a stop puts the ball back (local position)

    void Awake() override;
    void StartShar();  // the launch
    void StopShar();   // back to startPos, at rest, hidden
    void RestartShar();
    void OnCollisionEnter2D(GameObject& other) override;

    // How long a burst stays before it is destroyed.
    static constexpr float kBurstLife = 0.2f;

private:
    Ref<Rigidbody2D> body2d;
};

}  // namespace zentik
