// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/level1/MedvedController.hpp"

namespace zentik {

// Switches the bear between sleep and waking by pairing an animator trigger with a clip. Snore and
// yawn share one AudioSource, so starting either replaces the other, and each start sets both the
// clip and the loop flag.
ZENTIK_REGISTER(MedvedController) {
    t.field("xrap", &MedvedController::xrap)
        .field("prosnulsya", &MedvedController::prosnulsya)
        .method("StartMedved", &MedvedController::StartMedved)
        .method("StartXrap", &MedvedController::StartXrap)
        .method("ProsnisMedved", &MedvedController::ProsnisMedved)
        .method("StopXrap", &MedvedController::StopXrap)
        .method("StopMedved", &MedvedController::StopMedved);
}

void MedvedController::Awake() {
    if (auto* a = gameObject().GetComponent<Animator>()) anim = a->refAs<Animator>();
    if (auto* s = gameObject().GetComponent<AudioSource>()) asource = s->refAs<AudioSource>();
}

void MedvedController::StartMedved() {
    if (Animator* a = anim.get()) a->SetTrigger("spit");
    StartXrap();
}

void MedvedController::StartXrap() {
    AudioSource* source = asource.get();
    if (!source) return;
    source->Stop();
    source->clip = xrap;
    source->loop = true;  // a sleeping bear snores on until it is woken
    source->Play();
}

// The snore gives way to the yawn inside StopXrap, so only the animation is left to trigger here.
void MedvedController::ProsnisMedved() {
    StopXrap();
    if (Animator* a = anim.get()) a->SetTrigger("nespit");
}

// Not a plain stop: it always goes on to play the yawn, even if no snore was running.
void MedvedController::StopXrap() {
    AudioSource* source = asource.get();
    if (!source) return;
    source->Stop();
    source->clip = prosnulsya;
    // StartXrap left the source looping; the yawn must sound once.
    source->loop = false;
    source->Play();
}

void MedvedController::StopMedved() {}

}  // namespace zentik
