// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "colouring/Kisti.hpp"

#include <set>

#include "colouring/Kartinka.hpp"
#include "colouring/KistCont.hpp"
#include "colouring/RaskrasMenya.hpp"
#include "frame/Fading.hpp"
#include "parent/ParentControl.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Tween.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/scene/SceneBuilder.hpp"
#include "platform/services/Localization.hpp"
#include "platform/services/Preferences.hpp"
#include "platform/services/Resources.hpp"
#include "platform/services/SystemServices.hpp"

namespace zentik {

ZENTIK_REGISTER(Kisti) {
    t.field("tekColor", &Kisti::tekColor)
        .field("predKist", &Kisti::predKist)
        .field("kartinki", &Kisti::kartinki)
        .field("cifraPrhases", &Kisti::cifraPrhases)
        .field("oplodismenti", &Kisti::oplodismenti)
        .field("neTaKist", &Kisti::neTaKist)
        .field("podskazkaPhrase", &Kisti::podskazkaPhrase)
        .field("pailPrefab", &Kisti::pailPrefab)
        .field("ocenitFon", &Kisti::ocenitFon)
        .field("okoshkoOcenit", &Kisti::okoshkoOcenit)
        .method("ObnovitClick", &Kisti::ObnovitClick)
        .method("OtkritScenu", &Kisti::OtkritScenu)
        .method("SleduyushayaKartinka", &Kisti::SleduyushayaKartinka)
        .method("PredidushayaKartinka", &Kisti::PredidushayaKartinka)
        .method("PlayCifru", &Kisti::PlayCifru)
        .method("ProveritFinishRaskraski", &Kisti::ProveritFinishRaskraski)
        .method("NajaliOkoshkoZakrit", &Kisti::NajaliOkoshkoZakrit)
        .method("NajaliOcenit", &Kisti::NajaliOcenit)
        .method("ProshliControl", &Kisti::ProshliControl)
        .method("OceniteNas", &Kisti::OceniteNas);
}

void Kisti::Awake() {
    // A book that is not accepted as the singleton stops here, with its audioSource unset.
    if (!RegisterSingleton(instance, *this)) return;
    if (auto* source = gameObject().GetComponent<AudioSource>()) audioSource = source->refAs<AudioSource>();
}

void Kisti::OnDestroy() {
    // Only the registered book clears the pointer, so destroying a second one leaves the first
    // reachable.
    if (instance.get() == this) instance.reset();
}

void Kisti::Start() {
    // No brush is in hand until the child picks one up, whatever the scene says: with 0 the
    // areas of the digit 0 would take taps before any brush was lifted.
    tekColor = -1;
    StartRoutine("Nachalo", Nachalo());
}

Routine Kisti::Nachalo() {
    co_await NextFrame{};
    // A next press in the very first frame may already have shown a picture: leave it
    // properly, so that only one picture is ever shown.
    if (tekKartinka != -1) OstavitKartinku();
    tekKartinka = -1;
    SleduyushayaKartinka();
    // What to do, in the child's language, as the first picture comes in.
    if (const auto path = world().localization().Asset(podskazkaPhrase))
        if (auto clip = world().resources().LoadClip(*path); clip && clip->valid())
            if (AudioSource* source = audioSource.get()) {
                source->PlayOneShot(clip, 1);
                podskazkaDo_ = world().time() + clip->length();
            }
}

// Lowers the brush by message and forgets it. Both fields are cleared together: if predKist stayed
// set, KistCont::OnPointerDown would take a tap on that brush for one already in hand and ignore
// it.
void Kisti::VernutKist() {
    if (GameObject* brush = predKist.get()) brush->SendMessage("VernisNaMesto");
    predKist.reset();
    tekColor = -1;
}

void Kisti::PokazatKartinku(int i) {
    // Set before the null check, so that a missing picture still counts as the current one and
    // paging can move on past it.
    tekKartinka = i;
    GameObject* picture = kartinki[i].get();
    if (!picture) return;
    if (auto* record = picture->GetComponent<Kartinka>()) {
        kolichestvoElementov = record->kolichestvoElementov;
        ujeRaskrasheno = record->ujeRaskrasheno;
    }
    // Scaled to nothing before it is made active, so the picture grows from zero instead of
    // showing at full size first.
    picture->transform.localScale = {0, 0, 0};
    picture->SetActive(true);
    Tween::Scale(*picture, {1, 1, 1}, 0.5f);
}

// The counterpart of PokazatKartinku: saves the running count in the picture's record and hides
// it. tekKartinka is left alone, because the callers work out the neighbour's index from it
// afterwards.
void Kisti::OstavitKartinku() {
    if (tekKartinka < 0 || tekKartinka >= static_cast<int>(kartinki.size())) return;
    GameObject* picture = kartinki[tekKartinka].get();
    if (!picture) return;
    if (auto* record = picture->GetComponent<Kartinka>()) record->ujeRaskrasheno = ujeRaskrasheno;
    picture->SetActive(false);
}

void Kisti::SleduyushayaKartinka() {
    VernutKist();
    if (kartinki.empty()) return;
    int next = 0;
    if (tekKartinka != -1) {
        OstavitKartinku();
        next = tekKartinka + 1;
    }
    // Wraps round at the end: with three pictures, next from index 2 gives 3, which becomes 0.
    // With a single picture the same one is hidden and shown again, its count kept by the record.
    if (next >= static_cast<int>(kartinki.size())) next = 0;
    PokazatKartinku(next);
}

void Kisti::PredidushayaKartinka() {
    VernutKist();
    // Before the first picture is shown (the first frame) there is nothing to page from; the
    // start shows picture 0 a frame later.
    if (kartinki.empty() || tekKartinka == -1) return;
    OstavitKartinku();
    // Wraps the other way: with three pictures, previous from index 0 gives 2.
    const int previous = tekKartinka == 0 ? static_cast<int>(kartinki.size()) - 1 : tekKartinka - 1;
    PokazatKartinku(previous);
}

void Kisti::ObnovitClick() {
    VernutKist();
    if (tekKartinka < 0 || tekKartinka >= static_cast<int>(kartinki.size())) return;
    GameObject* picture = kartinki[tekKartinka].get();
    if (!picture) return;
    // An object with several RaskrasMenya components turns up once for each of them; the set lets
    // it be told only once.
    std::set<GameObject*> told;
    for (RaskrasMenya* area : picture->GetComponentsInChildren<RaskrasMenya>())
        if (told.insert(&area->gameObject()).second) area->gameObject().SendMessage("Ochistit");
    // The record keeps its older count until the picture is left, when this zero or whatever has
    // been counted since replaces it.
    ujeRaskrasheno = 0;
}

void Kisti::OtkritScenu() { Fading::Instance().OpenScene("Levels"); }

void Kisti::PlayCifru(int cifra) {
    if (cifra < 0 || cifra >= static_cast<int>(cifraPrhases.size())) return;
    const auto path = world().localization().Asset(cifraPrhases[cifra]);
    if (!path) return;  // a phrase that gives no clip says nothing
    auto clip = world().resources().LoadClip(*path);
    if (!clip) return;
    if (AudioSource* source = audioSource.get()) {
        // A brush picked up while the hint still speaks: the hint gives way to the digit.
        if (world().time() < podskazkaDo_) {
            source->FadeOutOneShots(kVoiceFade);
            podskazkaDo_ = 0;
        }
        source->PlayOneShot(clip, 1);
    }
}

// Each call counts one more area. With a target of 5, the call that takes the count from 4 to 5
// celebrates, and a further one makes it 6 and returns. After ObnovitClick the count starts from
// 0, so the same picture can celebrate again.
void Kisti::ProveritFinishRaskraski() {
    ++ujeRaskrasheno;
    // Equality, so that the celebration comes once, at the press that reaches the target.
    if (ujeRaskrasheno != kolichestvoElementov) return;
    if (AudioSource* source = audioSource.get()) source->PlayOneShot(oplodismenti, 1);
    PokazatPaili();
}

void Kisti::PokazatPaili() {
    const GameObject* model = pailPrefab.get();
    if (!model) return;
    if (GameObject* made = Instantiate(*model)) {
        made->SetActive(true);  // the model is kept inactive in the scene
        // The copy lasts as long as the celebration clip; with no clip the delay is 0.
        world().Destroy(*made, oplodismenti ? static_cast<float>(oplodismenti->length()) : 0.0f);
    }
}

void Kisti::SkritOkoshko() {
    if (GameObject* window = okoshkoOcenit.get()) window->SetActive(false);
    if (GameObject* dimmer = ocenitFon.get()) dimmer->SetActive(false);
}

// Sets off the window's hiding animation without deactivating it; a missing window or animator is
// passed over.
static void HideAnimation(const Ref<GameObject>& window) {
    if (GameObject* o = window.get())
        if (auto* animator = o->GetComponent<Animator>()) animator->SetTrigger("skrit");
}

void Kisti::NajaliOkoshkoZakrit() { StartRoutine("OkoshkoOcenitZakrit", OkoshkoOcenitZakrit()); }

void Kisti::NajaliOcenit() {
    // The store is a way out of the game: the arithmetic gate first, then ProshliControl.
    if (ParentControl* gate = ParentControl::instance.get()) gate->PokazatParentControl(&gameObject());
}

void Kisti::ProshliControl() { StartRoutine("OcenitPrilojenie", OcenitPrilojenie()); }

Routine Kisti::OkoshkoOcenitZakrit() {
    HideAnimation(okoshkoOcenit);
    // The window stays active for this half second, because deactivating it at once would cut the
    // hiding animation short.
    co_await Wait{0.5f};
    SkritOkoshko();
}

// Opens the store page after half a second, then hides the window as the close button does. The
// UjeOcenili preference is set once the window is gone, whatever the child or parent did in the
// store, and the book moves on to the next picture.
Routine Kisti::OcenitPrilojenie() {
    co_await Wait{0.5f};
    OceniteNas();
    HideAnimation(okoshkoOcenit);
    co_await Wait{0.5f};
    SkritOkoshko();
    world().preferences().SetInt("UjeOcenili", 1);
    SleduyushayaKartinka();
}

void Kisti::OceniteNas() { world().system().OpenURL(world().system().StoreLink(world().system().packageId())); }

// Checks the scene's books and returns one line for each mistake; an empty list means none was
// found, or that the scene has no book.
std::vector<std::string> Kisti::ContentProblems(World& world) {
    std::vector<std::string> problems;
    auto books = world.FindObjectsOfType<Kisti>(true);
    if (books.empty()) return problems;
    std::set<int> brushes;
    // Brushes are gathered from the whole world, not for each book, so a digit counts as covered
    // if any brush has it.
    for (KistCont* brush : world.FindObjectsOfType<KistCont>(true)) brushes.insert(brush->kistColor);
    for (const Kisti* book : books) {
        for (size_t i = 0; i < book->kartinki.size(); ++i) {
            const GameObject* picture = book->kartinki[i].get();
            const std::string name = "picture " + std::to_string(i);
            if (!picture) {
                problems.push_back(name + " is missing");
                // Without a picture or its record the later checks have nothing to compare, so the
                // loop goes on to the next picture.
                continue;
            }
            const std::string named = name + " '" + picture->name + "'";
            const auto* record = picture->GetComponent<Kartinka>();
            if (!record) {
                problems.push_back(named + " has no Kartinka");
                continue;
            }
            int pressable = 0;
            for (RaskrasMenya* area : picture->GetComponentsInChildren<RaskrasMenya>(true)) {
                const std::string areaName = named + ", area '" + area->gameObject().name + "'";
                // An area that takes taps is counted; a linked part that colours with its
                // partner takes none of its own (its partner's shape covers it).
                if (area->gameObject().GetComponent<HitShape>()) ++pressable;
                if (area->moyaCifra < 0 || area->moyaCifra > 9)
                    problems.push_back(areaName + " has the digit " + std::to_string(area->moyaCifra));
                else if (!brushes.count(area->moyaCifra))
                    problems.push_back(areaName + ": no brush for the digit " + std::to_string(area->moyaCifra));
                // Either an assigned cifraObject or at least one child object is accepted as the
                // label.
                if (!area->cifraObject && area->gameObject().children().empty())
                    problems.push_back(areaName + " has no digit label");
            }
            // The target has to match the areas that take taps, since the celebration needs the
            // exact count. A record of 6 with 5 such areas is reported as "kolichestvoElementov is
            // 6 but 5 areas take taps".
            if (pressable != record->kolichestvoElementov)
                problems.push_back(named + ": kolichestvoElementov is " + std::to_string(record->kolichestvoElementov) +
                                   " but " + std::to_string(pressable) + " areas take taps");
        }
    }
    return problems;
}

void Kisti::NeTaKist() {
    if (AudioSource* source = audioSource.get()) source->PlayOneShot(neTaKist, 1);
}

}  // namespace zentik
