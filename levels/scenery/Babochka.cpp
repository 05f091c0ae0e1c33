// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/scenery/Babochka.hpp"

#include "frame/SoundManager.hpp"

namespace zentik {

// Toggles the butterfly's animator on each tap and puts it back to its scene state on activation
// or a level reset. Without an Animator, taps and resets do nothing.
ZENTIK_REGISTER(Babochka) { t.method("NajaliBabochku", &Babochka::NajaliBabochku); }

void Babochka::Awake() {
    if (auto* a = gameObject().GetComponent<Animator>()) {
        anim = a->refAs<Animator>();
        // Sbrosit does nothing until anim is set, so this reads the scene's value before a tap or
        // reset can change it.
        flying_ = a->enabled();
    }
}

void Babochka::OnEnable() { Sbrosit(); }

void Babochka::NajaliBabochku() {
    Animator* a = anim.get();
    if (!a) return;
    if (a->enabled()) {
        a->SetEnabled(false);  // it stops where it is, without a sound
        return;
    }
    a->SetEnabled(true);
    if (SoundManager* sounds = SoundManager::instance.get()) sounds->PlayBabochki();
}

void Babochka::Sbrosit() {
    if (Animator* a = anim.get()) a->SetEnabled(flying_);
}

}  // namespace zentik
