// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/level8/Yabloko.hpp"

#include "platform/audio/AudioSystem.hpp"

namespace zentik {

// Sounds the thud once per drop: the first contact sets upal, which mutes later bounces until
// Sbrosit clears it for the next drop.
ZENTIK_REGISTER(Yabloko) { t.method("Sbrosit", &Yabloko::Sbrosit); }

void Yabloko::OnCollisionEnter2D(GameObject&) {
    if (upal) return;
    upal = true;
    if (AudioSource* thud = gameObject().GetComponent<AudioSource>()) thud->Play();
}

void Yabloko::Sbrosit() { upal = false; }

}  // namespace zentik
