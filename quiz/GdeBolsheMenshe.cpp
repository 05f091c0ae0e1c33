// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/GdeBolsheMenshe.hpp"

#include "platform/core/Random.hpp"
#include "platform/core/Tween.hpp"
#include "platform/core/World.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/services/Camera.hpp"
#include "quiz/Proverka.hpp"

namespace zentik {

// Runs a comparison task from the drawing of two counts to the judging of a tap. Posing hides
// everything, draws the counts, sets the pictures and digits, starts the pop-in and speaks the
// question. A tap runs Najali as a routine, which waits for the clips and then either schedules
// the next task or opens input again. The quiz object holds what is shared: the current kind, the
// random source, the digit pictures and stopInterf, which shuts out further taps while one is
// judged.
ZENTIK_REGISTER(GdeBolsheMenshe) {
    t.field("mashinki", &GdeBolsheMenshe::mashinki)
        .field("LevieKartinki", &GdeBolsheMenshe::LevieKartinki)
        .field("PravieKartinki", &GdeBolsheMenshe::PravieKartinki)
        .field("leviKubik", &GdeBolsheMenshe::leviKubik)
        .field("praviKubik", &GdeBolsheMenshe::praviKubik)
        .method("IgraGdeBolsheMenshe", &GdeBolsheMenshe::IgraGdeBolsheMenshe)
        .method("OzvuchitGdeBolsheMenshe", &GdeBolsheMenshe::OzvuchitGdeBolsheMenshe)
        .method("LevayaGrupaClick", &GdeBolsheMenshe::LevayaGrupaClick)
        .method("pravayaGrupaClick", &GdeBolsheMenshe::pravayaGrupaClick);
}

namespace {
// Slot i of a group, when the scene has it.
GameObject* Slot(const std::vector<Ref<GameObject>>& slots, int i) {
    // A scene with fewer slots than the count still works: with 5 slots, index 6 gives null and
    // the callers skip it.
    return i >= 0 && i < static_cast<int>(slots.size()) ? slots[i].get() : nullptr;
}
}  // namespace

void GdeBolsheMenshe::Awake() {
    if (auto* q = gameObject().GetComponent<Proverka>()) quiz_ = q->refAs<Proverka>();
}

// The kind passed in is not used: the question and Verno read tekushayaIgra, so the quiz must have
// set it before this call.
void GdeBolsheMenshe::Pose(Proverka&, TipIgri) { IgraGdeBolsheMenshe(); }

// The order matters: the cubes' digits and the number of pictures shown both come from the counts
// drawn in the second step.
void GdeBolsheMenshe::IgraGdeBolsheMenshe() {
    SkritMashinki();
    PoluchitKolichestvoMashinok();
    PomenyatSpraytiMashinok();
    PokazatMashinki();
    OzvuchitGdeBolsheMenshe();
}

// Clears all 7 slots, not just those in use: after a group of 6, a group of 3 would otherwise keep
// three old pictures.
void GdeBolsheMenshe::SkritMashinki() {
    for (int i = 0; i < KolichestvoMashinok; ++i) {
        if (GameObject* o = Slot(LevieKartinki, i)) o->transform.localScale = {0, 0, 0};
        if (GameObject* o = Slot(PravieKartinki, i)) o->transform.localScale = {0, 0, 0};
    }
    if (GameObject* o = leviKubik.get()) o->transform.localScale = {0, 0, 0};
    if (GameObject* o = praviKubik.get()) o->transform.localScale = {0, 0, 0};
}

// Draws the right count again until it differs: left 4 and right 4 repeats, left 4 and right 2
// stands. This ends only because more than one count is possible. Without a quiz the old counts
// stay.
void GdeBolsheMenshe::PoluchitKolichestvoMashinok() {
    Proverka* q = quiz_.get();
    if (!q) return;
    kolichestvoVLevom = q->random().FromTo(1, KolichestvoMashinok);
    // Never equal: exactly one group has more.
    do {
        kolichestvoVPravom = q->random().FromTo(1, KolichestvoMashinok);
    } while (kolichestvoVPravom == kolichestvoVLevom);
}

void GdeBolsheMenshe::PomenyatSpraytiMashinok() {
    if (!mashinki.empty()) {
        if (mashinkiIndex < 0 || mashinkiIndex >= static_cast<int>(mashinki.size())) mashinkiIndex = 0;
        const std::string& picture = mashinki[mashinkiIndex].path;
        for (int i = 0; i < KolichestvoMashinok; ++i)
            for (auto* slots : {&LevieKartinki, &PravieKartinki})
                if (GameObject* o = Slot(*slots, i))
                    if (auto* r = o->GetComponent<SpriteRenderer>()) r->SetSprite(picture);
        // Both kinds advance it, so consecutive comparisons show different things.
        mashinkiIndex = (mashinkiIndex + 1) % static_cast<int>(mashinki.size());
    }
    Proverka* q = quiz_.get();
    if (!q) return;
    // The entry at index n of kubiki is the picture of digit n; a count without an entry leaves
    // the cube's picture as it was.
    auto digit = [&](const Ref<GameObject>& cube, int n) {
        if (GameObject* o = cube.get())
            if (auto* r = o->GetComponent<SpriteRenderer>())
                if (n >= 0 && n < static_cast<int>(q->kubiki.size())) r->SetSprite(q->kubiki[n].path);
    };
    digit(leviKubik, kolichestvoVLevom);
    digit(praviKubik, kolichestvoVPravom);
}

void GdeBolsheMenshe::PokazatMashinki() {
    // Picture i starts at 0.2 * i seconds and takes 0.3, so neighbours overlap; a seventh starts
    // at 1.2 and is full size at 1.5. Both groups run at the same time, and slots past the count
    // stay at scale 0.
    for (int i = 0; i < kolichestvoVLevom; ++i)
        if (GameObject* o = Slot(LevieKartinki, i)) Tween::Scale(*o, leviScale, kPopTime).Delay(kPopStep * i);
    for (int i = 0; i < kolichestvoVPravom; ++i)
        if (GameObject* o = Slot(PravieKartinki, i)) Tween::Scale(*o, {1, 1, 1}, kPopTime).Delay(kPopStep * i);
    if (GameObject* o = leviKubik.get()) Tween::Scale(*o, kubikScale, kPopTime);
    if (GameObject* o = praviKubik.get()) Tween::Scale(*o, kubikScale, kPopTime);
}

void GdeBolsheMenshe::OzvuchitGdeBolsheMenshe() {
    Proverka* q = quiz_.get();
    if (!q) return;
    const char* phrase = q->tekushayaIgra == TipIgri::GDEBOLSHE ? "pokajiGdeBolshe" : "pokajiGdeMenshe";
    // PlayPhrase gives the delay, so input opens when the question has been spoken.
    q->Invoke("VklyuchitInterfeys", q->PlayPhrase(phrase));
}

void GdeBolsheMenshe::RepeatInstruction(Proverka&, TipIgri) { OzvuchitGdeBolsheMenshe(); }

// With 5 on the left and 3 on the right, the left is right for "more" and the right for "fewer".
// As drawn counts differ, exactly one group answers the task.
bool GdeBolsheMenshe::Verno(bool levaya) const {
    const Proverka* q = quiz_.get();
    const bool bolshe = !q || q->tekushayaIgra == TipIgri::GDEBOLSHE;
    const int tapped = levaya ? kolichestvoVLevom : kolichestvoVPravom;
    const int other = levaya ? kolichestvoVPravom : kolichestvoVLevom;
    return bolshe ? tapped > other : tapped < other;
}

void GdeBolsheMenshe::LevayaGrupaClick() {
    Proverka* q = quiz_.get();
    if (!q || q->stopInterf) return;
    // Set before the routine starts, so a second tap on either group is dropped while this one is
    // judged.
    q->stopInterf = true;
    StartRoutine("NajaliLevuGrupu", NajaliLevuGrupu());
}

void GdeBolsheMenshe::pravayaGrupaClick() {
    Proverka* q = quiz_.get();
    if (!q || q->stopInterf) return;
    q->stopInterf = true;
    StartRoutine("NajaliPravuyuGrupu", NajaliPravuyuGrupu());
}

Routine GdeBolsheMenshe::NajaliLevuGrupu() { return Najali(true); }

Routine GdeBolsheMenshe::NajaliPravuyuGrupu() { return Najali(false); }

Routine GdeBolsheMenshe::Najali(bool levaya) {
    Proverka* q = quiz_.get();
    if (!q) co_return;
    // The salute goes where the finger touched, not to a fixed point of the group.
    Vec3 pos{0, 0, 0};
    // Read before the first wait, as the pointer may be elsewhere once the number has been spoken.
    if (Camera* c = q->cam.get()) pos = c->ScreenToWorld(world().input().pointerPosition());
    pos.z = 0;

    const int n = levaya ? kolichestvoVLevom : kolichestvoVPravom;
    // The first value is the count of the correct group, whichever was tapped: with 5 left, 3
    // right and "fewer" asked, it is 3.
    q->ZapisatOtvet(Verno(true) ? kolichestvoVLevom : kolichestvoVPravom, Verno(levaya));
    const std::vector<Ref<GameObject>>& slots = levaya ? LevieKartinki : PravieKartinki;
    // The left pictures swell mirrored and come back mirrored.
    const Vec3 rest = levaya ? leviScale : Vec3{1, 1, 1};
    // Multiplying keeps the sign: the left group goes from -1 to -1.1 in x, where a plain 1.1
    // would turn the pictures over.
    const Vec3 swell = rest * 1.1f;
    // Stops at the shown pictures, since the tween back to rest would make hidden slots appear.
    for (int i = 0; i < n; ++i)
        if (GameObject* o = Slot(slots, i)) {
            Tween::Scale(*o, swell, kPulseTime);
            Tween::Scale(*o, rest, kPulseTime).Delay(kPulseTime);
        }
    if (GameObject* cube = (levaya ? leviKubik : praviKubik).get()) {
        Tween::Scale(*cube, kubikScale2, kPulseTime);
        Tween::Scale(*cube, kubikScale, kPulseTime).Delay(kPulseTime);
    }
    // The praise or try-again clip starts only after the number has been spoken.
    co_await Wait{q->PlayPhrase(q->DigitPhrase(n))};

    if (Verno(levaya)) {
        const float t = q->PlayPravilniClip();
        q->SdelatSalyut(pos);
        q->kolichestvoPravilnixOtvetov += 1;
        // After the left group the next task comes 1 s into the praise; after the right, at its end.
        q->Invoke("NovayaIgra", levaya ? 1.0f : t);
    } else {
        // The task stays as posed, and taps count again only after the clip.
        co_await Wait{q->PlayNePravilniClip()};
        q->stopInterf = false;
    }
}

// Stops a tap's routine at its wait, so nothing after it runs and stopInterf stays set. Calls
// scheduled through the quiz's own Invoke are not cancelled here.
void GdeBolsheMenshe::CancelPending(Proverka&) {
    CancelInvoke();
    StopAllRoutines();
}

}  // namespace zentik
