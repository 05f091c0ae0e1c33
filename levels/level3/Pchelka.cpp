// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/level3/Pchelka.hpp"

#include "platform/core/Tween.hpp"

namespace zentik {

// One flag gates the tap: NajaliPchelku clears it before the sound and the spin, and the spin's
// completion callback sets it again through Razreshit.
ZENTIK_REGISTER(Pchelka) { t.method("NajaliPchelku", &Pchelka::NajaliPchelku); }

void Pchelka::NajaliPchelku() {
    if (!mojnoNajat) return;
    mojnoNajat = false;
    if (!aus.get())
        if (auto* source = gameObject().GetComponent<AudioSource>()) aus = source->refAs<AudioSource>();
    if (AudioSource* source = aus.get()) source->Play();
    // The callback holds a Ref, not this, because a level stop can destroy the bee in mid-spin.
    Ref<Pchelka> self = refAs<Pchelka>();
    Tween::RotateAround(gameObject(), {0, 0, 1}, 360, kSpinTime).OnComplete([self] {
        if (Pchelka* bee = self.get()) bee->Razreshit();
    });
}

void Pchelka::Razreshit() { mojnoNajat = true; }

}  // namespace zentik
