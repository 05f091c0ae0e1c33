// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/LevelManager.hpp"

#include <string_view>

#include "frame/CifraManager.hpp"
#include "frame/Dnevnik.hpp"
#include "frame/GameManager.hpp"
#include "frame/SoundManager.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Numbers.hpp"
#include "platform/core/World.hpp"
#include "platform/services/Localization.hpp"
#include "platform/services/Resources.hpp"
#include "platform/services/SystemServices.hpp"

namespace zentik {

// Times a level around its narration clip. A start looks the clip up by phrase in the current
// language, plays it, asks GameManager to hide the buttons and schedules their return for the
// clip's end; levels up to digit 4 also pass their delay to CifraManager. A stop cancels that
// schedule and halts the sounds and the digit. NarrateAfter must come before the start it is to
// delay.
ZENTIK_REGISTER(LevelManager) {
    t.field("Cifra", &LevelManager::Cifra)
        .field("cifraDelayPhrase", &LevelManager::cifraDelayPhrase)
        .field("cifraClipPhrase", &LevelManager::cifraClipPhrase)
        .field("cam", &LevelManager::cam)
        .method("StartLevel", &LevelManager::StartLevel)
        .method("RestartLevel", &LevelManager::RestartLevel)
        .method("StopLevel", &LevelManager::StopLevel)
        .method("PokazatKnopki", &LevelManager::PokazatKnopki);
}

// Trims spaces only, then needs the whole remainder to parse: " 2.5 " gives 2.5, while "2.5s" is
// refused because not all 4 characters are consumed.
bool ParseInvariantFloat(const std::string& text, float& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    while (begin < end && *begin == ' ') ++begin;
    while (end > begin && end[-1] == ' ') --end;
    if (begin == end) return false;
    float value = 0;
    if (ParseFixedFloat(std::string_view(begin, static_cast<size_t>(end - begin)), value) !=
        static_cast<size_t>(end - begin))
        return false;
    out = value;
    // A negative number is refused after out has been written, so on false the caller must set its
    // own fallback, as StartLevel does.
    return out >= 0;
}

namespace {
GameManager* FindGameManager(World& w) {
    GameObject* o = w.FindWithTag("GameController");
    return o ? o->GetComponent<GameManager>() : nullptr;
}
}  // namespace

void LevelManager::Awake() {
    if (!cam)
        if (Camera* main = world().mainCamera()) cam = main->refAs<Camera>();
    if (auto* source = gameObject().GetComponent<AudioSource>()) audioSource = source->refAs<AudioSource>();
    if (GameManager* found = FindGameManager(world())) gm = found->refAs<GameManager>();
}

void LevelManager::StartLevel() {
    Localization& l = world().localization();
    if (Cifra >= 0 && Cifra <= 9) Dnevnik::Get().CountLevel(Dnevnik::DayKey(world().system().LocalNow()), Cifra);
    // The wait serves one start: it is cleared as it is read, or later starts would be delayed as
    // well.
    const float wait = narrationDelay_;
    narrationDelay_ = 0;
    double narration = 0;
    if (AudioSource* source = audioSource.get()) {
        const auto path = l.Text(cifraClipPhrase);
        std::shared_ptr<AudioClip> clip;
        if (path) clip = world().resources().LoadClip(*path);
        if (!clip || !clip->valid()) {
            LogWarning("level '" + gameObject().name + "': no narration clip for phrase '" + cifraClipPhrase + "' in " +
                       l.language());
            // A clip that loaded but is not valid is dropped too, so the length below counts as 0
            // and the buttons return after the wait alone.
            clip = nullptr;
        }
        source->clip = clip;
        if (wait > 0 && clip) {
            source->Stop();
            source->PlayDelayed(wait);
        } else {
            source->Play();
        }
        narration = clip ? clip->length() : 0;
    }
    // With a wait of 1.5 s and a 4 s clip, the buttons are due back at 5.5 s; a digit delay of 2 s
    // becomes 3.5 s.
    narration += wait;
    narrationWait = wait;
    narrationEnd = static_cast<float>(narration);
    // Awake may have found no GameManager, so the search is repeated before the buttons are
    // hidden.
    if (!gm)
        if (GameManager* found = FindGameManager(world())) gm = found->refAs<GameManager>();
    if (GameManager* g = gm.get()) g->SkritKnopki();
    Invoke("PokazatKnopki", static_cast<float>(narration));
    if (Cifra <= 4) {
        float delay = 0;
        const auto text = l.Text(cifraDelayPhrase);
        if (!text || !ParseInvariantFloat(*text, delay)) {
            LogWarning("level '" + gameObject().name + "': the delay phrase '" + cifraDelayPhrase + "' in " +
                       l.language() + " is not a number; the digit shows at once");
            delay = 0;
        }
        if (CifraManager* presenter = CifraManager::instance.get()) presenter->StartCifra(Cifra, delay + wait);
    }
}

void LevelManager::StopLevel() {
    // The pending show belongs to this level's narration: left early, it must not bring the
    // buttons back in the middle of the next level's (that level schedules its own).
    CancelInvoke("PokazatKnopki");
    if (SoundManager* sounds = SoundManager::instance.get()) sounds->StopAllDojd();
    if (AudioSource* source = audioSource.get())
        if (source->isPlaying()) source->Stop();
    if (CifraManager* presenter = CifraManager::instance.get()) presenter->StopCifra();
}

void LevelManager::RestartLevel() {
    // Both calls are virtual, so a derived level's own stop and start run here; stopping first
    // cancels the old PokazatKnopki before a new one is scheduled.
    StopLevel();
    StartLevel();
}

bool LevelManager::Zanyat() const {
    const AudioSource* source = audioSource.get();
    return source && source->clipPlaying();
}

void LevelManager::PokazatKnopki() {
    if (GameManager* g = gm.get()) g->PokazatKnopki();
}

}  // namespace zentik
