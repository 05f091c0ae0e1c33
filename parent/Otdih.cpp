// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "parent/Otdih.hpp"

#include "frame/Dnevnik.hpp"
#include "frame/Fading.hpp"
#include "frame/Okoshko.hpp"
#include "parent/ParentControl.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Tween.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/services/Localization.hpp"
#include "platform/services/Preferences.hpp"
#include "platform/services/Resources.hpp"
#include "platform/services/SystemServices.hpp"

namespace zentik {

// Plays a sunset scene that says goodbye to the player. Start sets the sun, the veil, the music
// and a delayed farewell going; after that the scene only answers taps and the back key. The way
// on is through the gate: NajaliShesterenku asks it, ProshliControl opens the window, and from
// there NajaliEshche adds minutes to today's record and opens the levels, while NajaliViyti quits.
// Kivnut makes a tapped inhabitant nod, with one busy flag for each.
ZENTIK_REGISTER(Otdih) {
    t.field("solnce", &Otdih::solnce)
        .field("zakatPos", &Otdih::zakatPos)
        .field("zakatVremya", &Otdih::zakatVremya)
        .field("sumerki", &Otdih::sumerki)
        .field("sumerkiAlpha", &Otdih::sumerkiAlpha)
        .field("golos", &Otdih::golos)
        .field("proshchaniePhrase", &Otdih::proshchaniePhrase)
        .field("proshchanieDelay", &Otdih::proshchanieDelay)
        .field("musika", &Otdih::musika)
        .field("kivok", &Otdih::kivok)
        .field("jiteli", &Otdih::jiteli)
        .field("okno", &Otdih::okno)
        .field("eshcheMinut", &Otdih::eshcheMinut)
        .method("NajaliShesterenku", &Otdih::NajaliShesterenku)
        .method("ProshliControl", &Otdih::ProshliControl)
        .method("NajaliEshche", &Otdih::NajaliEshche)
        .method("NajaliViyti", &Otdih::NajaliViyti)
        .method("ZakritOkno", &Otdih::ZakritOkno)
        .method("Kivnut", &Otdih::Kivnut)
        .method("SayGoodbye", &Otdih::SayGoodbye);
}

void Otdih::Start() {
    // One flag per inhabitant, sized before any nod, since Kivnut checks its index against jiteli
    // but reads kivaet_.
    kivaet_.assign(jiteli.size(), false);
    if (GameObject* sun = solnce.get()) Tween::Move(*sun, zakatPos, zakatVremya).SetEase(Ease::InOutSine);
    if (GameObject* veil = sumerki.get()) Tween::Alpha(*veil, sumerkiAlpha, zakatVremya).SetEase(Ease::InOutSine);
    // The same music setting as the main screen's tunes.
    Preferences& prefs = world().preferences();
    // A setting never saved counts as 1, so the music plays unless a value of 0 or less was
    // stored.
    const bool musicOn = (prefs.HasKey("MusicaVklyuchena") ? prefs.GetInt("MusicaVklyuchena") : 1) > 0;
    if (AudioSource* m = musika.get(); m && musicOn) m->Play();
    Invoke("SayGoodbye", proshchanieDelay);
}

void Otdih::SayGoodbye() {
    AudioSource* voice = golos.get();
    if (!voice) return;
    Localization& l = world().localization();
    std::shared_ptr<AudioClip> clip;
    // The phrase is looked up for the current language; with no path the clip stays null and the
    // check below logs it and leaves the voice silent.
    if (auto path = l.Asset(proshchaniePhrase)) clip = world().resources().LoadClip(*path);
    if (!clip || !clip->valid()) {
        LogWarning("rest: phrase '" + proshchaniePhrase + "' gives no clip in " + l.language());
        return;
    }
    voice->clip = clip;
    voice->Play();
}

void Otdih::Update() {
    // The back key closes what a grown-up opened; it never leads on.
    if (world().input().backPressed()) Okoshko::ZakritPoslednee();
}

void Otdih::NajaliShesterenku() {
    if (ParentControl* gate = ParentControl::instance.get()) gate->PokazatParentControl(&gameObject());
}

void Otdih::ProshliControl() {
    if (GameObject* w = okno.get()) w->SetActive(true);
}

void Otdih::ZakritOkno() {
    if (GameObject* w = okno.get()) w->SetActive(false);
}

void Otdih::NajaliEshche() {
    // A second tap while the scene is changing would add the minutes again.
    if (ushli_) return;
    ushli_ = true;
    // Credited under the key of the local day, before the levels are asked for.
    Dnevnik::Get().AddMinutes(Dnevnik::DayKey(world().system().LocalNow()), eshcheMinut);
    ZakritOkno();
    Fading::Instance().OpenScene("Levels");
}

void Otdih::NajaliViyti() { world().system().Quit(); }

void Otdih::Kivnut(int i) {
    if (i < 0 || i >= static_cast<int>(jiteli.size())) return;
    GameObject* o = jiteli[i].get();
    // A nod in progress must finish first: the size read below would otherwise be a half-swollen
    // one, and the inhabitant would keep it as its rest size.
    if (!o || kivaet_[i]) return;
    kivaet_[i] = true;
    const Vec3 rest = o->transform.localScale;
    Tween::Scale(*o, rest * 1.15f, 0.3f).SetEase(Ease::OutSine);
    // Starts as the swell ends, so a nod lasts 0.6 s; only its end frees the inhabitant for
    // another.
    Tween::Scale(*o, rest, 0.3f).Delay(0.3f).SetEase(Ease::InSine).OnComplete([this, i] {
        if (i < static_cast<int>(kivaet_.size())) kivaet_[i] = false;
    });
    if (AudioSource* s = kivok.get()) {
        // Neighbours sound different: indexes 0 to 3 give pitches 0.8, 0.9, 1.0 and 1.1, and index
        // 4 starts again at 0.8.
        s->pitch = 0.8f + 0.1f * static_cast<float>(i % 4);
        s->PlayOneShot(s->clip, 0.6f);
    }
}

}  // namespace zentik
