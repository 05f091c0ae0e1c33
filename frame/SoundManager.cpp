// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/SoundManager.hpp"

#include "platform/core/World.hpp"

namespace zentik {

// Plays the shared sounds through one audio source and keeps the rain going while any cloud is
// counted. GromIDojd adds a cloud and StopDojd takes one away, so their calls must come in pairs.
// The effects are one-shots at volume 0.3, while the rain is the source's own clip and can be
// stopped by itself.
ZENTIK_REGISTER(SoundManager) {
    t.field("grom", &SoundManager::grom)
        .field("grib", &SoundManager::grib)
        .field("babochki", &SoundManager::babochki)
        .field("buttonClip", &SoundManager::buttonClip)
        .method("GromIDojd", &SoundManager::GromIDojd)
        .method("StopDojd", &SoundManager::StopDojd)
        .method("StopAllDojd", &SoundManager::StopAllDojd)
        .method("PlayGrib", &SoundManager::PlayGrib)
        .method("PlayBabochki", &SoundManager::PlayBabochki)
        .method("PlayButtonClick", &SoundManager::PlayButtonClick);
}

void SoundManager::Awake() {
    if (auto* source = gameObject().GetComponent<AudioSource>()) aus = source->refAs<AudioSource>();
    RegisterSingleton(instance, *this);
}

void SoundManager::OnDestroy() {
    // Only the registered object clears the reference, so destroying another one leaves it
    // standing.
    if (instance.get() == this) instance.reset();
}

void SoundManager::GromIDojd() {
    if (AudioSource* source = aus.get()) {
        source->PlayOneShot(grom, 0.3f);
        source->Play();  // the rain, from its start
    }
    // Counted even without a source, to match the later StopDojd. With two clouds the count is 2;
    // the first stop leaves 1 and the rain goes on, the second reaches 0 and ends it.
    ++dojdcount;
}

void SoundManager::StopDojd() {
    --dojdcount;
    if (dojdcount == 0)
        if (AudioSource* source = aus.get()) source->StopClip();
}

void SoundManager::StopAllDojd() {
    dojdcount = 0;
    // Only the rain: a thunder clap (or a click) that is sounding ends on its own.
    if (AudioSource* source = aus.get()) source->StopClip();
}

void SoundManager::PlayGrib() {
    if (AudioSource* s = aus.get()) s->PlayOneShot(grib, 0.3f);
}
void SoundManager::PlayBabochki() {
    if (AudioSource* s = aus.get()) s->PlayOneShot(babochki, 0.3f);
}
void SoundManager::PlayButtonClick() {
    if (AudioSource* s = aus.get()) s->PlayOneShot(buttonClip, 0.3f);
}

}  // namespace zentik
