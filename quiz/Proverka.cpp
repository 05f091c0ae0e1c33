// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/Proverka.hpp"

#include <limits>

#include "frame/Dnevnik.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Tween.hpp"
#include "platform/core/World.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/Text.hpp"
#include "platform/scene/SceneBuilder.hpp"
#include "platform/services/Localization.hpp"
#include "platform/services/Resources.hpp"
#include "platform/services/SystemServices.hpp"
#include "quiz/OcenitController.hpp"

namespace zentik {

// Runs the quiz as a chain of delayed calls. StartLevel schedules NovayaIgra, which picks a kind
// and hands it to the Zadacha component serving it; that component judges the taps and calls back
// into WaitAndPlayPravilniClip or WaitAndPlayNePravilniClip. The praise routine counts the answer
// and schedules NovayaIgra again, until the count ends the run in the rate window or the balloons.
// Two flags tie the steps together: stopInterf locks input between steps, and zadachaIdet_ marks a
// task still waiting for its right answer. StopLevel must be able to cut the chain at any link, so
// delayed work belongs in Invoke, a routine or a tween that it cancels.
ZENTIK_REGISTER(Proverka) {
    t.field("igraNaidiCifru", &Proverka::igraNaidiCifru)
        .field("igraBolsheMenshe", &Proverka::igraBolsheMenshe)
        .field("igraSkolko", &Proverka::igraSkolko)
        .field("zadachaText", &Proverka::zadachaText)
        .field("zadachaText2", &Proverka::zadachaText2)
        .field("kubiki", &Proverka::kubiki)
        .field("cifraPrhases", &Proverka::cifraPrhases)
        .field("pravilnieClipiPrhases", &Proverka::pravilnieClipiPrhases)
        .field("nePravilnieClipiPrhases", &Proverka::nePravilnieClipiPrhases)
        .field("salyutPrefab", &Proverka::salyutPrefab)
        .field("sharik", &Proverka::sharik)
        .field("ocenitPrefab", &Proverka::ocenitPrefab)
        .method("NajaliNaKnopkuPovtorit", &Proverka::NajaliNaKnopkuPovtorit)
        .method("NajaliZadachaText2", &Proverka::NajaliZadachaText2)
        .method("VernulisIzOcenit", &Proverka::VernulisIzOcenit)
        .method("NovayaIgra", &Proverka::NovayaIgra)
        .method("VidimostIgri", &Proverka::VidimostIgri)
        .method("VklyuchitInterfeys", &Proverka::VklyuchitInterfeys)
        .method("SpawnShar", &Proverka::SpawnShar)
        .method("UpdateLocalization", &Proverka::UpdateLocalization)
        .method("PokazatOkoskoOcenit", &Proverka::PokazatOkoskoOcenit);
}

namespace {
void SetActive(const Ref<GameObject>& o, bool on) {
    if (GameObject* obj = o.get()) obj->SetActive(on);
}
}  // namespace

void Proverka::Awake() {
    LevelManager::Awake();
    // One draw from the world's generator seeds the private one; later draws for the tasks no
    // longer touch the world's sequence.
    random_.Seed(static_cast<uint64_t>(world().random().FromTo(0, std::numeric_limits<int>::max())));
    // The kinds are found by their Zadacha interface, so a new kind needs only its component on
    // this object. The pointers are borrowed: the object keeps owning its components.
    for (auto& c : gameObject().components())
        if (auto* kind = dynamic_cast<Zadacha*>(c.get())) zadachi_.push_back(kind);
}

Zadacha* Proverka::ZadachaFor(TipIgri kind) {
    // The first component that serves the kind wins, in the order they sit on the object.
    for (Zadacha* z : zadachi_)
        if (z->Serves(kind)) return z;
    return nullptr;
}

// Set-up before the first frame: the off-screen points of the how-many kind.
void Proverka::Start() {
    // These values stand in when the scene has no camera: half-height 5 and a 16:9 view.
    float o = 5, a = 16.0f / 9.0f;
    if (Camera* c = cam.get()) {
        o = c->orthographicSize;
        a = c->aspect();
    }
    // Half the view plus 2 units. With the fallback values w is 5 * 16/9 + 2, about 10.9, and h is
    // 7.
    const float w = o * a + 2, h = o + 2;
    kubik1StartPos = {-w, -h, 0};
    kubik2StartPos = {w, -h, 0};
    kubik3StartPos = {w, h, 0};
    // Each bee leaves by another corner than the one its cube came from: cube 1 enters from the
    // lower left and its bee goes to the upper right.
    pchelka1pos = {w, h, 0};
    pchelka2pos = {-w, -h, 0};
    pchelka3pos = {-w, h, 0};
    // This has to follow the points above, because Skolko::SetUp places its cubes at them.
    for (Zadacha* z : zadachi_) z->SetUp(*this);
}

void Proverka::OnEnable() {
    // The listener captures this, so OnDisable must remove it under the same key. The direct call
    // afterwards catches a language change made while the quiz was disabled.
    world().localization().AddListener(this, [this](const std::string&) { UpdateLocalization(); });
    UpdateLocalization();
}

void Proverka::OnDisable() { world().localization().RemoveListener(this); }

void Proverka::StartLevel() {
    LevelManager::StartLevel();
    kolichestvoPravilnixOtvetov = 0;
    // NovayaIgra steps on from this kind before posing anything, so the first task is the one
    // NextTipIgri gives after GDEMENSHE, not GDEMENSHE itself.
    tekushayaIgra = TipIgri::GDEMENSHE;
    maxPovtorov = 12;
    stopInterf = true;
    zadachaIdet_ = false;
    // The intro clip is only measured here: the narration of the level base says it.
    Invoke("NovayaIgra", narrationWait + PathPhraseLength("davayproverim") + 1.0f);
}

void Proverka::RestartLevel() {
    // Stopping first clears the old run's timers and routines; otherwise a pending NovayaIgra
    // could fire into the new run.
    StopLevel();
    StartLevel();
}

// The order matters here: timers and routines go first, so that nothing new is scheduled, then the
// panels return to their resting state, then the tweens are completed, and the kinds tidy up last.
void Proverka::StopLevel() {
    LevelManager::StopLevel();
    // This also drops a pending opening of input and a rate window due but not yet shown.
    CancelInvoke();
    StopAllRoutines();
    for (Zadacha* z : zadachi_) z->CancelPending(*this);
    zapuskaemShariki = false;
    zadachaIdet_ = false;
    SetActive(zadachaText, false);
    SetActive(zadachaText2, false);
    SetActive(igraBolsheMenshe, false);
    SetActive(igraSkolko, false);
    SetActive(igraNaidiCifru, true);
    // Every tween of the app, completions included: a flight under way ends at once.
    Tween::CancelAll(true);
    // Completing the tweens runs their callbacks, and these can start new movement: in Skolko a
    // finished cube flight sends its bee off. Only a reset after them clears that too.
    for (Zadacha* z : zadachi_) z->ResetAfterStop(*this);
}

void Proverka::NajaliNaKnopkuPovtorit() { RestartLevel(); }

void Proverka::NovayaIgra() {
    stopInterf = true;
    // The twelfth praise raises the count to 12 and schedules this call, so 12 >= 12 ends the run
    // instead of posing a thirteenth task.
    if (kolichestvoPravilnixOtvetov >= maxPovtorov) {
        SetActive(igraBolsheMenshe, false);
        SetActive(igraSkolko, false);
        SetActive(igraNaidiCifru, false);
        SetActive(zadachaText, false);
        SetActive(zadachaText2, false);
        // The question has side effects, since it counts the run in the preferences, so it must be
        // asked once on this path.
        if (MojnoPokazatOkoshkoOcenit()) {
            Invoke("PokazatOkoskoOcenit", 1.0f);
        } else {
            SpawnShar();
        }
        return;
    }
    // The kind is set before the panels, the text and the component are chosen, as all three
    // depend on it.
    tekushayaIgra = NextTipIgri(tekushayaIgra);
    zadachaIdet_ = true;
    oshibalis_ = false;
    VidimostIgri();
    UpdateLocalization();
    if (Zadacha* z = ZadachaFor(tekushayaIgra)) {
        z->Pose(*this, tekushayaIgra);
    } else {
        LogError("quiz: '" + gameObject().name + "' has no component for the kind " +
                 std::to_string(static_cast<int>(tekushayaIgra)));
    }
}

// Exactly one of the two task texts shows at a time; the two comparison kinds share one panel.
void Proverka::VidimostIgri() {
    const TipIgri k = tekushayaIgra;
    SetActive(igraBolsheMenshe, k == TipIgri::GDEBOLSHE || k == TipIgri::GDEMENSHE);
    SetActive(igraSkolko, k == TipIgri::SKOLKO);
    SetActive(igraNaidiCifru, k == TipIgri::NAIDICIFRU);
    SetActive(zadachaText, k == TipIgri::SKOLKO);
    SetActive(zadachaText2, k != TipIgri::SKOLKO);
}

void Proverka::VklyuchitInterfeys() { stopInterf = false; }

// The task flag falls as soon as the right answer is recorded, so the praise and the pause before
// the next task do not count as busy on its account.
bool Proverka::Zanyat() const { return LevelManager::Zanyat() || zadachaIdet_; }

// For a task whose answer is 4, a wrong tap records 4 as wrong; a right tap after it ends the task
// but records nothing. A first tap that is right records 4 as right. Once the task is answered,
// further calls are ignored.
void Proverka::ZapisatOtvet(int digit, bool right) {
    if (!zadachaIdet_) return;
    if (right) zadachaIdet_ = false;
    // This comes after the flag is cleared: the task is over even though a corrected answer is not
    // counted.
    if (right && oshibalis_) return;
    if (!right) oshibalis_ = true;
    Dnevnik::Get().CountAnswer(Dnevnik::DayKey(world().system().LocalNow()), digit, right);
}

void Proverka::UpdateLocalization() {
    GameObject* o = zadachaText2.get();
    if (!o) return;
    const char* phrase = nullptr;
    switch (tekushayaIgra) {
        case TipIgri::NAIDICIFRU:
            phrase = "naidicifru";
            break;
        case TipIgri::GDEBOLSHE:
            phrase = "gdebolshe";
            break;
        case TipIgri::GDEMENSHE:
            phrase = "gdemenshe";
            break;
        case TipIgri::SKOLKO:
            // The how-many kind has its own text object, so this one keeps its old words while
            // hidden.
            return;
    }
    // A language without this phrase leaves the previous words standing.
    if (auto* text = o->GetComponentInChildren<Text>(true))
        if (auto words = world().localization().Text(phrase)) text->SetText(*words);
}

void Proverka::NajaliZadachaText2() {
    // The lock keeps a second tap from restarting the instruction; the kind's RepeatInstruction is
    // what must open input again.
    if (stopInterf) return;
    stopInterf = true;
    if (GameObject* o = zadachaText2.get()) {
        Tween::Scale(*o, {1.1f, 1.1f, 1.1f}, 0.2f);
        Tween::Scale(*o, {1, 1, 1}, 0.2f).Delay(0.2f);
    }
    if (tekushayaIgra == TipIgri::SKOLKO) return;
    if (Zadacha* z = ZadachaFor(tekushayaIgra)) z->RepeatInstruction(*this, tekushayaIgra);
}

// --- clips ---

float Proverka::PlayPhrase(const std::string& phrase) {
    Localization& l = world().localization();
    std::shared_ptr<AudioClip> clip;
    if (auto path = l.Asset(phrase)) clip = world().resources().LoadClip(*path);
    if (!clip || !clip->valid()) {
        LogWarning("quiz: phrase '" + phrase + "' gives no clip in " + l.language() + "; waiting " +
                   std::to_string(kNoClipPause).substr(0, 3) + " s instead");
        return kNoClipPause;
    }
    // One voice at a time: the one still speaking gives way quickly to the next.
    if (AudioSource* source = audioSource.get()) {
        // Fading comes before playing, or the new clip would be faded along with the old.
        source->FadeOutOneShots(kVoiceFade);
        source->PlayOneShot(clip);
    }
    // The length is returned even without an audio source, so the steps timed by it keep their
    // pace.
    return static_cast<float>(clip->length());
}

// Unlike PlayPhrase, which looks up an asset, this reads the phrase's text as the clip's path, and
// it plays nothing.
float Proverka::PathPhraseLength(const std::string& phrase) {
    Localization& l = world().localization();
    std::shared_ptr<AudioClip> clip;
    if (auto path = l.Text(phrase)) clip = world().resources().LoadClip(*path);
    if (!clip || !clip->valid()) {
        LogWarning("quiz: phrase '" + phrase + "' names no clip in " + l.language() + "; waiting " +
                   std::to_string(kNoClipPause).substr(0, 3) + " s instead");
        return kNoClipPause;
    }
    return static_cast<float>(clip->length());
}

const std::string& Proverka::DigitPhrase(int digit) const {
    // A static string, because the function returns a reference that must outlive the call.
    static const std::string none;
    return digit >= 0 && digit < static_cast<int>(cifraPrhases.size()) ? cifraPrhases[digit] : none;
}

float Proverka::PlayFromList(const std::vector<std::string>& phrases, int& position) {
    if (phrases.empty()) {
        LogWarning("quiz: '" + gameObject().name + "' has an empty list of feedback phrases");
        return kNoClipPause;
    }
    // A stale position starts over instead of reading past the list.
    if (position < 0 || position >= static_cast<int>(phrases.size())) position = 0;
    const std::string& phrase = phrases[position];
    // With three phrases and position 2, the last one plays and the next call starts at 0.
    position = (position + 1) % static_cast<int>(phrases.size());
    return PlayPhrase(phrase);
}

float Proverka::PlayPravilniClip() { return PlayFromList(pravilnieClipiPrhases, pravilniIndex); }

float Proverka::PlayNePravilniClip() { return PlayFromList(nePravilnieClipiPrhases, nePravilniIndex); }

// If the digit's clip lasts 0.8 s, praise starts at 0.8 s and the next task comes at 1.8 s. The
// praise's own length is not waited for, so the next instruction fades out a longer one.
Routine Proverka::PraiseAfter(float waitTime) {
    co_await Wait{waitTime};
    PlayPravilniClip();
    // The count rises before NovayaIgra is scheduled, because that call compares it with
    // maxPovtorov.
    kolichestvoPravilnixOtvetov += 1;
    Invoke("NovayaIgra", 1.0f);
}

// The kind, the panels and zadachaIdet_ stay as they were, so the same task can be tapped again.
Routine Proverka::TryAgainAfter(float waitTime) {
    co_await Wait{waitTime};
    PlayNePravilniClip();
    stopInterf = false;
}

void Proverka::WaitAndPlayPravilniClip(float waitTime) {
    StartRoutine("WaitAndPlayPravilniClip", PraiseAfter(waitTime));
}

void Proverka::WaitAndPlayNePravilniClip(float waitTime) {
    StartRoutine("WaitAndPlayNePravilniClip", TryAgainAfter(waitTime));
}

// --- celebrations ---

void Proverka::SdelatSalyut(Vec3 pos) {
    const GameObject* model = salyutPrefab.get();
    if (!model) return;
    if (GameObject* copy = Instantiate(*model, nullptr, pos)) {
        copy->name = "salyut";
        copy->transform.localRotation = Quat{1, 0, 0, 0};
        copy->SetActive(true);  // the model waits inactive in the scene
        // The removal is scheduled on the world, so a salute still disappears on time when the
        // quiz stops.
        world().Destroy(*copy, kSalyutLife);
    }
}

void Proverka::SpawnShar() {
    // The flag goes up before the routine starts, since its loop tests it before the first
    // balloon.
    zapuskaemShariki = true;
    StartRoutine("SpawnShar", SpawnSharRoutine());
}

Routine Proverka::SpawnSharRoutine() {
    float maxWidth = 0;
    if (const GameObject* model = sharik.get()) {
        const Screen& s = world().screen();
        const float right = cam ? cam->ScreenToWorld({static_cast<float>(s.width), static_cast<float>(s.height)}).x : 0;
        float half = 0;
        if (auto* r = model->GetComponent<SpriteRenderer>()) half = r->bounds().size().x * 0.5f;
        // Keeps the whole balloon in view, assuming a camera centred on x = 0: a right edge at 8.9
        // and a half width of 0.9 allow x from -8 to 8. Without a camera, or with a balloon wider
        // than the view, the range shrinks to 0 and the balloons rise in the middle.
        maxWidth = std::max(0.0f, right - half);
    }
    while (zapuskaemShariki) {
        if (const GameObject* model = sharik.get()) {
            const float x = world().random().Range(-maxWidth, maxWidth);
            // Made straight under the quiz at that world point (the same as made at the point and
            // then given to the quiz keeping its place), so that its trace shows where it lives.
            if (GameObject* copy = Instantiate(*model, &gameObject(), Vec3{x, kSharikStartY, 0})) {
                copy->name = "sharik";
                copy->transform.SetRotation(Quat{1, 0, 0, 0});
                copy->SetActive(true);
            }
        }
        co_await Wait{kSharikEvery};
    }
}

void Proverka::VernulisIzOcenit() { SpawnShar(); }

// The rule of the rate window: asked once per finished run, it counts the run as it decides.
bool Proverka::MojnoPokazatOkoshkoOcenit() {
    // The rule tests the count stored before this run: the fourth finished run reads 3, the first
    // value above its limit of 2. The language is needed to read and write the stored date.
    return OcenitController::MojnoPokazat(world().preferences(), world().system(), world().localization().language());
}

// The window goes to the scene's root, so that it outlives a stop of the quiz (and a move of
// the carousel) until one of its buttons is pressed; it tells this object when it closes.
void Proverka::PokazatOkoskoOcenit() {
    const GameObject* model = ocenitPrefab.get();
    GameObject* window = model ? Instantiate(*model) : nullptr;
    OcenitController* controller = window ? window->GetComponent<OcenitController>() : nullptr;
    if (!controller) {
        // A scene without a usable window must not end the run in silence.
        LogWarning("quiz: '" + gameObject().name + "' has no rate window to open; the balloons start");
        // A copy without the controller could never close itself, so it is removed here.
        if (window) world().Destroy(*window);
        VernulisIzOcenit();
        return;
    }
    // Set before the window is activated, so the controller knows whom to tell from its first
    // moment.
    controller->proverkaObject = gameObject().ref();
    window->SetActive(true);  // the model waits inactive in the scene
}

}  // namespace zentik
