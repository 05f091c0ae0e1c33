// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/level1/OdinCvetok.hpp"

#include "platform/core/Tween.hpp"

namespace zentik {

// Start queues one scale tween for each part that is set, and the completion of the fourth calls
// PlayClip. Start runs once per component, so every new growth needs a new copy of the flower.
ZENTIK_REGISTER(OdinCvetok) {
    t.field("c1", &OdinCvetok::c1)
        .field("c2", &OdinCvetok::c2)
        .field("c3", &OdinCvetok::c3)
        .field("c4", &OdinCvetok::c4)
        .field("scaleTime1", &OdinCvetok::scaleTime1)
        .field("scaleTime2", &OdinCvetok::scaleTime2)
        .field("scaleTime3", &OdinCvetok::scaleTime3)
        .field("scaleTime4", &OdinCvetok::scaleTime4)
        .field("delayTime2", &OdinCvetok::delayTime2)
        .field("delayTime3", &OdinCvetok::delayTime3)
        .field("delayTime4", &OdinCvetok::delayTime4)
        .method("PlayClip", &OdinCvetok::PlayClip);
}

void OdinCvetok::Start() {
    if (auto* source = gameObject().GetComponent<AudioSource>()) auds = source->refAs<AudioSource>();
    const Vec3 full{1, 1, 1};
    if (GameObject* part = c1.get()) Tween::Scale(*part, full, scaleTime1);
    // Delays count from Start, not from the previous part: by default part 1 grows from 0 to 2 s
    // and the others from 1 to 2 s, all ending together.
    if (GameObject* part = c2.get()) Tween::Scale(*part, full, scaleTime2).Delay(delayTime2);
    if (GameObject* part = c3.get()) Tween::Scale(*part, full, scaleTime3).Delay(delayTime3);
    if (GameObject* part = c4.get()) {
        Ref<OdinCvetok> self = refAs<OdinCvetok>();
        // The chime hangs on this part alone, so without c4 the flower grows silently.
        Tween::Scale(*part, full, scaleTime4).Delay(delayTime4).OnComplete([self] {
            if (OdinCvetok* flower = self.get()) flower->PlayClip();
        });
    }
}

void OdinCvetok::PlayClip() {
    // The tween may finish after the level has hidden the flower.
    if (!enabled() || !gameObject().activeInHierarchy()) return;
    if (AudioSource* source = auds.get()) source->Play();
}

}  // namespace zentik
