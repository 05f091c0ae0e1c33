// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/scenery/Dojd.hpp"

#include "frame/SoundManager.hpp"
#include "platform/core/Tween.hpp"

namespace zentik {

ZENTIK_REGISTER(Dojd) { t.field("ps", &Dojd::ps).method("NajaliNaOblako", &Dojd::NajaliNaOblako); }

void Dojd::OnEnable() { Sbrosit(); }

void Dojd::Update() {
    // A level stop silences the rain of every cloud and sets the count of raining clouds to 0.
    // A cloud that went on raining would then count itself off a second time when tapped, and
    // the rain's sound would no longer stop with the last cloud: the rain stops with its sound.
    ParticleSystem* rain = ps.get();
    SoundManager* sounds = SoundManager::instance.get();
    if (rain && sounds && rain->isPlaying() && sounds->dojdcount <= 0) rain->Stop();
}

void Dojd::NajaliNaOblako() {
    SquashCloud(gameObject(), scale);
    ParticleSystem* rain = ps.get();
    if (!rain) return;
    SoundManager* sounds = SoundManager::instance.get();
    if (rain->isPlaying()) {
        rain->Stop();
        if (sounds) sounds->StopDojd();
    } else if (!rain->isAlive()) {
        rain->Play();
        if (sounds) sounds->GromIDojd();
    }
    // Otherwise the last drops are still falling: only the squash.
}

void Dojd::Sbrosit() {
    Tween::Cancel(gameObject());
    transform().localScale = {1, 1, 1};
    if (ParticleSystem* rain = ps.get()) {
        rain->Stop();
        rain->Clear();
    }
}

}  // namespace zentik
