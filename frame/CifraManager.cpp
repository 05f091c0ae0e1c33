// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/CifraManager.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/Tween.hpp"
#include "platform/core/World.hpp"
#include "platform/render/Text.hpp"
#include "platform/services/Localization.hpp"
#include "platform/services/Resources.hpp"

namespace zentik {

// Shows one digit at a time and speaks its name. StartCifra stores the digit in tekCifra and
// queues the pop-in; a tap through NajaliCifru then pulses the object and plays the clip DigitClip
// finds for that stored digit. The flag ujeNajali shuts out further taps until the MojnoNajat call
// queued by the tap clears it. OzvuchitChislo speaks a digit passed to it and touches neither the
// stored digit nor the flag.
ZENTIK_REGISTER(CifraManager) {
    t.field("cifraColors", &CifraManager::cifraColors)
        .field("cifraPrhases", &CifraManager::cifraPrhases)
        .field("cifraText", &CifraManager::cifraText)
        .field("cifraScale", &CifraManager::cifraScale)
        .field("cifraScale2", &CifraManager::cifraScale2)
        .field("vectorOne", &CifraManager::vectorOne)
        .field("vectorZero", &CifraManager::vectorZero)
        .method("StopCifra", &CifraManager::StopCifra)
        .method("NajaliCifru", &CifraManager::NajaliCifru)
        .method("OzvuchitChislo", &CifraManager::OzvuchitChislo)
        .method("MojnoNajat", &CifraManager::MojnoNajat);
}

void CifraManager::Awake() {
    if (auto* source = gameObject().GetComponent<AudioSource>()) aus = source->refAs<AudioSource>();
    RegisterSingleton(instance, *this);
}

void CifraManager::OnDestroy() {
    // Compared first, so that an object going away never clears a registration held by another
    // one.
    if (instance.get() == this) instance.reset();
}

void CifraManager::StartCifra(int digit, float delay) {
    tekCifra = digit;
    if (GameObject* o = cifraText.get()) {
        if (auto* text = o->GetComponent<Text>()) text->SetText(std::to_string(digit));
        // A digit without a colour entry keeps the colour of the one shown before.
        if (digit >= 0 && digit < static_cast<int>(cifraColors.size()))
            for (auto* g : o->GetComponents<Graphic>()) g->color = cifraColors[digit];
    }
    Tween::Scale(gameObject(), cifraScale, 0.6f).Delay(delay);
    // Starts as the first tween ends: with a delay of 0.5 the digit grows from 0.5 s to 1.1 s and
    // settles by 1.5 s.
    Tween::Scale(gameObject(), vectorOne, 0.4f).Delay(delay + 0.6f);
}

void CifraManager::StopCifra() {
    // Cancelled before hiding, or a tween still waiting out its delay would scale the digit up
    // again.
    Tween::Cancel(gameObject());
    transform().localScale = vectorZero;
}

std::shared_ptr<AudioClip> CifraManager::DigitClip(int digit) const {
    if (digit < 0 || digit >= static_cast<int>(cifraPrhases.size())) {
        LogWarning("CifraManager: no phrase for the digit " + std::to_string(digit));
        return nullptr;
    }
    // Looked up on each call, so the clip follows the language current at that moment.
    Localization& l = world().localization();
    const auto path = l.Asset(cifraPrhases[digit]);
    if (!path) {
        LogWarning("CifraManager: phrase '" + cifraPrhases[digit] + "' has no clip in " + l.language());
        return nullptr;
    }
    return world().resources().LoadClip(*path);
}

void CifraManager::NajaliCifru() {
    if (ujeNajali) return;
    ujeNajali = true;
    Tween::Scale(gameObject(), cifraScale2, 0.2f);
    Tween::Scale(gameObject(), vectorOne, 0.2f).Delay(0.2f);
    auto clip = DigitClip(tekCifra);
    if (AudioSource* source = aus.get()) {
        source->clip = clip;
        source->Play();
    }
    // Without a clip the wait is 0, so a missing phrase does not keep taps locked out.
    Invoke("MojnoNajat", clip ? static_cast<float>(clip->length()) : 0.0f);
}

void CifraManager::OzvuchitChislo(int digit) {
    if (AudioSource* source = aus.get()) source->PlayOneShot(DigitClip(digit));
}

void CifraManager::MojnoNajat() { ujeNajali = false; }

}  // namespace zentik
