// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/level0/BukashkaController.hpp"

#include "platform/core/Tween.hpp"

namespace zentik {

// Drives the insect through animator triggers, tweens and one sound. Awake records the resting
// pose, StartBukashka restores it, and BukashkaBejit queues the turn and the run, whose completion
// ends in StopBukashka and hides the object.
ZENTIK_REGISTER(BukashkaController) {
    t.field("begTime", &BukashkaController::begTime)
        .method("StartBukashka", &BukashkaController::StartBukashka)
        .method("StopBukashka", &BukashkaController::StopBukashka)
        .method("RestartBukaska", &BukashkaController::RestartBukaska)
        .method("BukashkaBejit", &BukashkaController::BukashkaBejit)
        .method("OnComplete", &BukashkaController::OnComplete);
}

void BukashkaController::Awake() {
    // Taken once, before a run moves the insect; the position is local while the rotation is the
    // world one, and StartBukashka writes them back the same way.
    startPos = transform().localPosition;
    startRot = transform().rotation();
    if (auto* source = gameObject().GetComponent<AudioSource>()) aus = source->refAs<AudioSource>();
    if (auto* animator = gameObject().GetComponent<Animator>()) anim = animator->refAs<Animator>();
}

void BukashkaController::StartBukashka() {
    gameObject().SetActive(true);
    transform().localPosition = startPos;
    transform().SetRotation(startRot);
    // After the activation: a controller in an inactive object ignores triggers.
    if (Animator* a = anim.get()) a->SetTrigger("smotrit");
}

void BukashkaController::StopBukashka() {
    // Without this, a turn or run still under way could go on moving the insect after a restart
    // had put it back.
    Tween::Cancel(gameObject());
    gameObject().SetActive(false);
    if (AudioSource* source = aus.get()) source->Stop();
}

void BukashkaController::RestartBukaska() {
    StopBukashka();
    StartBukashka();
}

void BukashkaController::BukashkaBejit() {
    if (Animator* a = anim.get()) a->SetTrigger("ujas");
    // The turn lasts from 0.1 to 0.3 s and the run starts at 0.2 s, so they overlap; with begTime
    // 4 the run ends at 4.2 s.
    Tween::Rotate(gameObject(), {0, 0, kTurnTo}, kTurnTime).Delay(kTurnDelay);
    Ref<BukashkaController> self = refAs<BukashkaController>();
    Tween::MoveLocal(gameObject(), kRunTo, begTime).Delay(kRunDelay).OnComplete([self] {
        if (BukashkaController* insect = self.get()) insect->OnComplete();
    });
    if (AudioSource* source = aus.get()) source->PlayDelayed(kRunDelay);
}

void BukashkaController::OnComplete() { StopBukashka(); }

}  // namespace zentik
