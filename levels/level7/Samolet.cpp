// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/level7/Samolet.hpp"

#include "platform/anim/Animator.hpp"
#include "platform/audio/AudioSystem.hpp"

namespace zentik {

// The enabled state of the plane's own Animator doubles as the record of the take-off:
// LetiSamoletik reads it and Vklyuchit sets it, so no separate flag is kept.
ZENTIK_REGISTER(Samolet) {
    t.field("propoler", &Samolet::propoler)
        .method("LetiSamoletik", &Samolet::LetiSamoletik)
        .method("Vklyuchit", &Samolet::Vklyuchit);
}

void Samolet::LetiSamoletik() {
    const Animator* flight = gameObject().GetComponent<Animator>();
    // A plane without an Animator ignores the tap altogether, propeller and sound included.
    if (flight && !flight->enabled()) Vklyuchit();
}

// Makes no check of its own; the test for a repeated tap is in LetiSamoletik.
void Samolet::Vklyuchit() {
    if (Animator* flight = gameObject().GetComponent<Animator>()) flight->SetEnabled(true);
    if (GameObject* propeller = propoler.get())
        if (Animator* spin = propeller->GetComponent<Animator>()) spin->SetEnabled(true);
    if (AudioSource* engine = gameObject().GetComponent<AudioSource>()) engine->Play();
}

}  // namespace zentik
