// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/render/Turntable.hpp"

#include "platform/core/Registry.hpp"
#include "platform/core/Tween.hpp"
#include "platform/core/World.hpp"

namespace zentik {

ZENTIK_REGISTER(Turntable) {
    t.field("turn", &Turntable::turn)
        .field("legTime", &Turntable::legTime)
        .field("running", &Turntable::running)
        .method("SetRunning", &Turntable::SetRunning);
}

void Turntable::Begin() {
    // Saved once only: after being disabled in mid-turn, the object would otherwise take that
    // angle as its rest.
    if (!begun_) rest_ = transform().localRotation;
    begun_ = true;
    transform().localRotation = rest_;
    // The tweens of this object are the turn's: stopping cancels them all.
    Tween::Rotate(gameObject(), turn, legTime).SetEase(Ease::InOutSine).PingPong(-1);
}

void Turntable::OnEnable() {
    if (running) Begin();
}

void Turntable::OnDisable() { Tween::Cancel(gameObject()); }

void Turntable::SetRunning(bool on) {
    // Keeps a repeated call from starting a second tween.
    if (on == running) return;
    running = on;
    // While inactive only the flag changes; OnEnable reads it later.
    if (!isActiveAndEnabled()) return;
    if (on) {
        Begin();
    } else {
        Tween::Cancel(gameObject());
        if (begun_) transform().localRotation = rest_;  // stopped: face the front again
    }
}

}  // namespace zentik
