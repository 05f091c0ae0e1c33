// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/level2/LyagushkaController.hpp"

#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Tween.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/Physics2D.hpp"

namespace zentik {

ZENTIK_REGISTER(LyagushkaController) {
    t.field("glotok", &LyagushkaController::glotok).method("NetStrek", &LyagushkaController::NetStrek);
}

void LyagushkaController::Start() {
    if (auto* a = gameObject().GetComponent<Animator>()) anim = a->refAs<Animator>();
}

void LyagushkaController::OnCollisionEnter2D(GameObject& other) {
    if (other.tag != "strekoza") return;
    // The one being eaten may touch again as it settles; it is eaten once.
    if (strekoza.get() == &other) return;
    // One still in the mouth when the next arrives is swallowed now, so that none is left over.
    if (strekoza.get()) NetStrek();
    strekoza = other.ref();
    // It stays at the lips until the swallow: no more flight, no bouncing off the frog.
    Tween::Cancel(other);
    if (auto* body = other.GetComponent<Rigidbody2D>()) {
        body->SetVelocity({0, 0});
        body->SetKinematic(true);
    }
    KonecStrekoze();
}

void LyagushkaController::KonecStrekoze() {
    if (Animator* a = anim.get()) a->SetTrigger("kushat");
    CancelInvoke("NetStrek");
    Invoke("NetStrek", glotok);
}

void LyagushkaController::NetStrek() {
    if (GameObject* d = strekoza.get()) {
        d->SetActive(false);
        world().Destroy(*d);
        // The gulp, if the frog has one.
        if (auto* gulp = gameObject().GetComponent<AudioSource>()) gulp->Play();
    }
    strekoza = {};
}

}  // namespace zentik
