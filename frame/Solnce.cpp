// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/Solnce.hpp"

#include "frame/FonovayaMusika.hpp"
#include "platform/core/Tween.hpp"
#include "platform/core/World.hpp"

namespace zentik {

// Runs the sun's one-time start sequence and switches the spin of its rays. NajaliStart queues the
// tweens and keeps the flight in move_, which Update watches to settle the sun if the flight ends
// early. KrutitSolnce does not depend on the start.
ZENTIK_REGISTER(Solnce) {
    t.field("knopkaPusk", &Solnce::knopkaPusk)
        .field("luchi", &Solnce::luchi)
        .field("finishPos", &Solnce::finishPos)
        .field("scale", &Solnce::scale)
        .method("NajaliStart", &Solnce::NajaliStart)
        .method("KrutitSolnce", &Solnce::KrutitSolnce);
}

void Solnce::Awake() {
    if (auto* own = gameObject().GetComponent<AudioSource>()) aus = own->refAs<AudioSource>();
}

void Solnce::NajaliStart() {
    if (bilStart) return;
    bilStart = true;
    if (auto* music = FonovayaMusika::instance.get()) music->StopMainMusic(2);
    for (auto* idle : gameObject().GetComponents<Animator>()) idle->SetEnabled(false);
    // The delays lay the steps end to end: growth or shrink to `scale` until 0.2 s, back to full
    // size until 0.4 s, then the flight until 1.4 s.
    Tween::Scale(gameObject(), scale, 0.2f);
    Tween::Scale(gameObject(), {1, 1, 1}, 0.2f).Delay(0.2f);
    if (GameObject* button = knopkaPusk.get()) button->SetActive(false);
    move_ = Tween::MoveLocal(gameObject(), finishPos, 1).Delay(0.4f);
}

void Solnce::Update() {
    // A restart during the start (the language button) cancels every tween, this flight too:
    // the sun then goes straight to where it was flying.
    if (bilStart && !move_.active() && transform().localPosition != finishPos) {
        // Scale is reset as well, since the pulse may have been cancelled halfway.
        transform().localPosition = finishPos;
        transform().localScale = {1, 1, 1};
    }
}

void Solnce::KrutitSolnce() {
    Animator* spin = luchi.get();
    if (!spin) return;
    spin->SetEnabled(!spin->enabled());
    if (AudioSource* sound = aus.get()) {
        // The animator has just been switched, so this reads the new state: sound and spin start
        // and stop together.
        if (spin->enabled())
            sound->Play();
        else
            sound->Stop();
    }
}

}  // namespace zentik
