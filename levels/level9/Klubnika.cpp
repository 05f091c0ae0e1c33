// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/level9/Klubnika.hpp"

#include "platform/audio/AudioSystem.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace zentik {

ZENTIK_REGISTER(Klubnika) { t.field("cvetvbanke", &Klubnika::cvetvbanke); }

void Klubnika::Awake() {
    // The picture may sit on a child (the strawberry's art), the sound on the strawberry itself.
    if (auto* sprite = gameObject().GetComponentInChildren<SpriteRenderer>()) sr = sprite->refAs<SpriteRenderer>();
    if (auto* source = gameObject().GetComponent<AudioSource>()) aus = source->refAs<AudioSource>();
}

void Klubnika::OnTriggerEnter2D(GameObject&) {
    if (SpriteRenderer* sprite = sr.get()) sprite->color = cvetvbanke;
}

void Klubnika::OnCollisionEnter2D(GameObject&) {
    if (upal) return;
    upal = true;
    if (AudioSource* source = aus.get()) source->Play();
}

}  // namespace zentik
