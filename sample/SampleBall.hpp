// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The physics sample's ball: where it lands it throws a burst of sparks and plays its sound;
// a tap drops it again from where it started.
#include "platform/core/Registry.hpp"
#include "platform/particles/ParticleSystem.hpp"

namespace zentik {

class SampleBall : public Component {
    ZENTIK_COMPONENT(SampleBall, Component)
public:
    Ref<ParticleSystem> sparks;
    int burst = 16;

    // Back to the starting point, at rest, with a fresh trail.
    void Drop();

    void Awake() override;
    void OnCollisionEnter2D(GameObject& other) override;

private:
    Vec3 start_{0, 0, 0};
};

}  // namespace zentik
