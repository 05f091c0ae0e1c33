// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/Zvezda.hpp"

#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Tween.hpp"

namespace zentik {

// Start schedules PokazatZvezdu by its registered name, delayTime seconds ahead; that call then
// tweens the object to finishPos over moveTime seconds and, if the object has an AudioSource,
// plays it.
ZENTIK_REGISTER(Zvezda) {
    t.field("finishPos", &Zvezda::finishPos)
        .field("delayTime", &Zvezda::delayTime)
        .field("moveTime", &Zvezda::moveTime)
        .method("PokazatZvezdu", &Zvezda::PokazatZvezdu);
}

void Zvezda::Start() { Invoke("PokazatZvezdu", delayTime); }

void Zvezda::PokazatZvezdu() {
    Tween::Move(gameObject(), finishPos, moveTime);
    if (auto* sound = gameObject().GetComponent<AudioSource>()) sound->Play();
}

}  // namespace zentik
