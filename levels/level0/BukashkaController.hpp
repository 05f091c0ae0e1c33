// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The insect of level 0: it looks about while the ball rolls; when the ball bursts it takes
// fright, turns nose down and runs off to the lower right, then hides until the next start.
#include "platform/anim/Animator.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Registry.hpp"

namespace zentik {

// bukashka: "little bug", the insect.
class BukashkaController : public Component {
    ZENTIK_COMPONENT(BukashkaController, Component)
public:
    float begTime = 4;  // "run time": seconds the run takes

    void Awake() override;
    void StartBukashka();   // back in place, looking about
    void StopBukashka();    // hidden, silent
    void RestartBukaska();  // (sic, the registered name)
    void BukashkaBejit();   // "the insect runs": the fright and the run
    // The end of the run's movement.
    void OnComplete();

    // The run: where to (local position), the turn (degrees about z) and its timing.
    static constexpr Vec3 kRunTo{8, -6, 0};
    static constexpr float kTurnTo = -50;
    static constexpr float kTurnDelay = 0.1f, kTurnTime = 0.2f, kRunDelay = 0.2f;

private:
    Ref<AudioSource> aus;
    Ref<Animator> anim;
    Vec3 startPos{0, 0, 0};
    Quat startRot{1, 0, 0, 0};
};

}  // namespace zentik
