// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/FonovayaMusika.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "platform/core/World.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/services/Preferences.hpp"

namespace zentik {

ZENTIK_REGISTER(FonovayaMusika) {
    t.field("mainMusic", &FonovayaMusika::mainMusic)
        .field("urovenMusic", &FonovayaMusika::urovenMusic)
        .method("StopMainMusic", &FonovayaMusika::StopMainMusic)
        .method("StopUrovenMusic", &FonovayaMusika::StopUrovenMusic)
        .method("PlayZadaniyaAus", &FonovayaMusika::PlayZadaniyaAus)
        .method("OnMusicChanged", &FonovayaMusika::OnMusicChanged);
}

namespace {
bool Approximately(float a, float b) {
    const float scale = std::max(std::abs(a), std::abs(b));
    return std::abs(b - a) < std::max(0.000001f * scale, std::numeric_limits<float>::min() * 8);
}
bool Playing(const Ref<AudioSource>& s) { return s && s->isPlaying(); }
}  // namespace

void FonovayaMusika::Awake() {
    registered_ = RegisterSingleton(instance, *this);
    if (!registered_) return;
    world().KeepAcrossLoads(gameObject());
    Preferences& prefs = world().preferences();
    musicOn = (prefs.HasKey("MusicaVklyuchena") ? prefs.GetInt("MusicaVklyuchena") : 1) > 0;
}

void FonovayaMusika::OnEnable() {
    if (!registered_) return;
    world().scenes().AddLoadedListener(this, [this](const std::string& name) { SceneLoaded(name); });
}

void FonovayaMusika::OnDisable() { world().scenes().RemoveLoadedListener(this); }

void FonovayaMusika::OnDestroy() {
    world().scenes().RemoveLoadedListener(this);
    if (instance.get() == this) instance.reset();
}

Routine FonovayaMusika::Fade(Ref<AudioSource> source, float finalVolume, float duration) {
    AudioSource* s = source.get();
    if (!s) co_return;
    const float startVolume = s->volume;
    const float fadeSpeed =
        duration > 0 ? std::abs(s->volume - finalVolume) / duration : std::numeric_limits<float>::infinity();
    // The fade belongs to the playback it was started for: once the source is played again
    // (the quiz button pressed while the task music fades out), it gives the new playback its
    // full volume back and ends without stopping it.
    const uint64_t playback = s->playback();
    while (true) {
        s = source.get();
        if (!s) co_return;
        if (s->playback() != playback) {
            s->volume = startVolume;
            fullVolume_.erase(s);
            co_return;
        }
        if (Approximately(s->volume, finalVolume)) {
            if (finalVolume == 0) {
                s->Stop();
                s->volume = startVolume;
            }
            fullVolume_.erase(s);
            co_return;
        }
        const float step = fadeSpeed * world().deltaTime();
        s->volume =
            s->volume > finalVolume ? std::max(finalVolume, s->volume - step) : std::min(finalVolume, s->volume + step);
        co_await NextFrame{};
    }
}

void FonovayaMusika::StartFade(const Ref<AudioSource>& source, float finalVolume, float duration) {
    AudioSource* s = source.get();
    if (!s) return;
    // The volume before the first of its fades, so that a called-off fade can put it back.
    fullVolume_.try_emplace(s, s->volume);
    StartRoutine(FadeName(*s), Fade(source, finalVolume, duration));
}

std::string FonovayaMusika::FadeName(const AudioSource& source) { return "Fade " + source.gameObject().name; }

void FonovayaMusika::CallOffFades(const Ref<AudioSource>& source) {
    AudioSource* s = source.get();
    if (!s) return;
    StopRoutine(FadeName(*s));
    if (auto it = fullVolume_.find(s); it != fullVolume_.end()) {
        s->volume = it->second;
        fullVolume_.erase(it);
    }
}

void FonovayaMusika::StopMainMusic(float fadeDuration) {
    if (Playing(mainMusic)) StartFade(mainMusic, 0, fadeDuration);
}

void FonovayaMusika::StopUrovenMusic() {
    zadaniya_ = false;  // back from the quiz: the main screen's place (its music stays off there)
    if (Playing(urovenMusic)) StartFade(urovenMusic, 0, 0.7f);
}

void FonovayaMusika::PlayZadaniyaAus() {
    zadaniya_ = true;
    if (AudioSource* m = mainMusic.get()) m->Stop();
    if (musicOn)
        if (AudioSource* u = urovenMusic.get()) u->Play();
}

void FonovayaMusika::SceneLoaded(const std::string& sceneName) {
    std::string name = sceneName;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    if (name == "ourgames") return;
    if (name == "rest") {
        // The Rest scene plays its own soft tune: both of these go quiet.
        zadaniya_ = false;
        if (Playing(mainMusic)) StartFade(mainMusic, 0, 0.7f);
        if (Playing(urovenMusic)) StartFade(urovenMusic, 0, 0.7f);
        return;
    }
    if (name == "levels") {
        zadaniya_ = false;
        if (Playing(urovenMusic)) StartFade(urovenMusic, 0, 0.7f);
        // The start screen came back while the main music was fading out (home pressed
        // during the start's 2 s fade): it keeps its music.
        CallOffFades(mainMusic);
        if (Playing(mainMusic) || !musicOn) return;
        AudioSource* m = mainMusic.get();
        if (!m) return;
        if (perviZapusk) {
            m->Play();
            perviZapusk = false;
        } else {
            m->PlayDelayed(0.7f);
        }
        return;
    }
    zadaniya_ = true;
    if (Playing(mainMusic)) StartFade(mainMusic, 0, 0.7f);
    if (musicOn)
        if (AudioSource* u = urovenMusic.get()) u->PlayDelayed(0.7f);
}

void FonovayaMusika::OnMusicChanged(bool p_musicOn) {
    if (p_musicOn == musicOn) return;
    musicOn = p_musicOn;
    AudioSource* m = mainMusic.get();
    AudioSource* u = urovenMusic.get();
    if (!musicOn) {
        // Off silences whatever track plays or waits for its delayed start.
        for (AudioSource* track : {m, u})
            if (track && track->isPlaying()) track->Pause();
    } else {
        // On: the track that belongs where the player is, never both.
        AudioSource* wanted = zadaniya_ ? u : m;
        AudioSource* other = zadaniya_ ? m : u;
        if (other) {
            CallOffFades(zadaniya_ ? mainMusic : urovenMusic);
            if (other->isPlaying() || other->isPaused()) other->Stop();
        }
        if (wanted && !wanted->isPlaying()) wanted->Play();  // from its beginning
    }
    world().preferences().SetInt("MusicaVklyuchena", musicOn ? 1 : 0);
}

}  // namespace zentik
