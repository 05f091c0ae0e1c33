// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/scenery/korova.hpp"

#include "platform/core/Tween.hpp"

namespace zentik {

// Plays the cow's sound on a tap and times two scale tweens to it, one for each half of the clip.
// Activation or a level reset cuts both short.
ZENTIK_REGISTER(korova) {
    t.field("scale", &korova::scale)
        .field("scalObratno", &korova::scalObratno)
        .method("NajaliKorovu", &korova::NajaliKorovu);
}

void korova::OnEnable() { Sbrosit(); }

void korova::NajaliKorovu() {
    if (!aus)
        if (auto* source = gameObject().GetComponent<AudioSource>()) aus = source->refAs<AudioSource>();
    float half = 0;
    if (AudioSource* source = aus.get()) {
        source->Play();
        if (source->clip) half = static_cast<float>(source->clip->length()) / 2;
    }
    // A 3 s clip swells for 1.5 s and shrinks for 1.5 s; without a clip both times are 0.
    Tween::Scale(gameObject(), scale, half);
    Tween::Scale(gameObject(), scalObratno, half).Delay(half);
}

void korova::Sbrosit() {
    Tween::Cancel(gameObject());
    transform().localScale = scalObratno;
    if (AudioSource* source = aus.get()) source->Stop();
}

}  // namespace zentik
