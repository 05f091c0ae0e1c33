// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sun of the start screen. The start button sends it to its place in the sky (together
// with GameManager.NajaliStart, which sends the title off); a tap on it turns its rays' spin on
// with a sound, or off in silence. It stays in the scene after the start and still reacts.
#include "platform/anim/Animator.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Registry.hpp"
#include "platform/core/Tween.hpp"

namespace zentik {

// "Sun".
class Solnce : public Component {
    ZENTIK_COMPONENT(Solnce, Component)
public:
    Ref<GameObject> knopkaPusk;    // the start button (GameManager.knopkaPusk)
    Ref<Animator> luchi;           // "rays": their spin, switched by taps on the sun
    Vec3 finishPos{4.3f, 3, 0};    // local position after the start (where the quiz shortcut puts it too)
    bool bilStart = false;         // "there was a start": a second press does nothing
    Vec3 scale{0.9f, 0.9f, 0.9f};  // the press pulse
    Ref<AudioSource> aus;          // its own: the sound of the spinning rays

    void Awake() override;
    void Update() override;
    void NajaliStart();   // "start pressed": the flight to finishPos
    void KrutitSolnce();  // "spin the sun": the rays' spin and its sound on or off

private:
    TweenRef move_;
};

}  // namespace zentik
