// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/level4/cherepaxa.hpp"

#include "platform/anim/Animator.hpp"
#include "platform/audio/AudioSystem.hpp"

namespace zentik {

ZENTIK_REGISTER(cherepaxa) { t.method("NajaliCherepaxu", &cherepaxa::NajaliCherepaxu); }

void cherepaxa::NajaliCherepaxu() {
    if (auto* anim = gameObject().GetComponent<Animator>()) anim->SetTrigger("cherepaxa_click");
    // The knock of the shell as the head goes in, if the turtle has one; from the start at
    // every tap, like the trigger.
    if (auto* knock = gameObject().GetComponent<AudioSource>()) {
        knock->Stop();
        knock->Play();
    }
}

}  // namespace zentik
