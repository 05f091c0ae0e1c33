// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/level6/Ejik.hpp"

#include <cmath>

#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Tween.hpp"
#include "platform/input/Input.hpp"

namespace zentik {

ZENTIK_REGISTER(Ejik) { t.method("NajaliEjik", &Ejik::NajaliEjik).method("tweenFinished", &Ejik::tweenFinished); }

void Ejik::NajaliEjik() {
    if (bilstart) return;
    bilstart = true;
    if (AudioSource* source = gameObject().GetComponent<AudioSource>()) source->Play();
    homeX = transform().localPosition.x;
    // A walking hedgehog takes no more taps, so it takes none at all: walking past the
    // mushrooms, its box would otherwise lie over theirs and share the taps meant for them.
    if (auto* box = gameObject().GetComponent<HitBox>()) box->SetEnabled(false);
    Leg(kTurnX);
}

// An endless back and forth, written as one leg after another so that each end can turn the
// hedgehog; cancelling the hedgehog's tweens ends the walk.
void Ejik::Leg(float to) {
    Ref<Ejik> self = refAs<Ejik>();
    const float back = to == kTurnX ? homeX : kTurnX;
    Tween::MoveLocalX(gameObject(), to, kLegTime).OnComplete([self, back] {
        if (Ejik* hedgehog = self.get()) {
            hedgehog->tweenFinished();
            hedgehog->Leg(back);
        }
    });
}

void Ejik::tweenFinished() {
    scalex = -scalex;
    const Vec3 s = transform().localScale;
    Tween::Scale(gameObject(), {scalex * std::abs(s.x), s.y, s.z}, kTurnTime);
}

}  // namespace zentik
