// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A rain cloud. A tap squashes it and starts or stops its rain: raining → fading (no new drops,
// the falling ones finish) → dry, and only a dry cloud starts raining again. The rain's sound is
// shared by every cloud (SoundManager counts the clouds that rain).
#include "levels/scenery/Scenery.hpp"
#include "platform/particles/ParticleSystem.hpp"

namespace zentik {

// "Rain": the rain cloud.
class Dojd : public Component, public Dekoraciya {
    ZENTIK_COMPONENT(Dojd, Component)
public:
    Ref<ParticleSystem> ps;  // the rain

    void OnEnable() override;
    void Update() override;
    void NajaliNaOblako();  // "pressed the cloud"
    void Sbrosit() override;

private:
    Vec3 scale{0.8f, 0.8f, 0.8f};  // squashed, during a tap
};

}  // namespace zentik
