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
    while (true) {
        s = source.get();
        if (!s) co_return;
        if (Approximately(s->volume, finalVolume)) {
            if (finalVolume == 0) {
                s->Stop();
                s->volume = startVolume;
            }
            co_return;
        }
        const float step = fadeSpeed * world().deltaTime();
        s->volume =
            s->volume > finalVolume ? std::max(finalVolume, s->volume - step) : std::min(finalVolume, s->volume + step);
        co_await NextFrame{};
    }
}

void FonovayaMusika::StartFade(const Ref<AudioSource>& source, float finalVolume, float duration) {
    StartRoutine("Fade", Fade(source, finalVolume, duration));
}

void FonovayaMusika::StopMainMusic(float fadeDuration) {
    if (Playing(mainMusic)) StartFade(mainMusic, 0, fadeDuration);
}

void FonovayaMusika::StopUrovenMusic() {
    if (Playing(urovenMusic)) StartFade(urovenMusic, 0, 0.7f);
}

void FonovayaMusika::PlayZadaniyaAus() {
    if (AudioSource* m = mainMusic.get()) m->Stop();
    if (musicOn)
        if (AudioSource* u = urovenMusic.get()) u->Play();
}

void FonovayaMusika::SceneLoaded(const std::string& sceneName) {
    std::string name = sceneName;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    if (name == "ourgames") return;
    if (name == "levels") {
        if (Playing(urovenMusic)) StartFade(urovenMusic, 0, 0.7f);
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
    if (Playing(mainMusic)) StartFade(mainMusic, 0, 0.7f);
    if (musicOn)
        if (AudioSource* u = urovenMusic.get()) u->PlayDelayed(0.7f);
}

void FonovayaMusika::OnMusicChanged(bool p_musicOn) {
    if (p_musicOn == musicOn) return;
    musicOn = p_musicOn;
    AudioSource* m = mainMusic.get();
    if (musicOn && m && !m->isPlaying()) {
        m->Play();
    } else if (m && m->isPlaying() && !musicOn) {
        m->Pause();
    }
    world().preferences().SetInt("MusicaVklyuchena", musicOn ? 1 : 0);
}

}  // namespace zentik
