// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The bear of level 1: asleep and snoring after every start; a tap wakes it with a yawn and a
// stretch. The snore loops until the bear wakes or the level is left.
#include "platform/anim/Animator.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Registry.hpp"

namespace zentik {

// medved: "bear".
class MedvedController : public Component {
    ZENTIK_COMPONENT(MedvedController, Component)
public:
    std::shared_ptr<AudioClip> xrap;        // "snore"
    std::shared_ptr<AudioClip> prosnulsya;  // "woke up": the yawn

    void Awake() override;
    void StartMedved();    // asleep, snoring
    void StartXrap();      // the snore from its beginning
    void ProsnisMedved();  // "wake up, bear": the tap
    void StopXrap();       // the snore ends, the yawn plays
    void StopMedved();     // nothing: leaving the level silences the bear

private:
    Ref<Animator> anim;
    Ref<AudioSource> asource;
};

}  // namespace zentik
