// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/NaidiCifru.hpp"

#include "platform/core/Random.hpp"
#include "platform/core/Tween.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Pointer.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "quiz/Proverka.hpp"

namespace zentik {

// Poses a find-the-digit task and judges taps on the cubes. Shuffling massivCifr comes first,
// because the turning cubes take their pictures from it and a tap is turned into a digit through
// it. The question is spoken in two parts, the phrase and then the digit, after which input opens.
// A tap sets the quiz's stopInterf and starts a routine that either schedules the next task or
// opens input again.
ZENTIK_REGISTER(NaidiCifru) {
    t.field("NaidiCifruKubiki", &NaidiCifru::NaidiCifruKubiki)
        .field("massivCifr", &NaidiCifru::massivCifr)
        .method("IgraNaidiCifru", &NaidiCifru::IgraNaidiCifru)
        .method("PeremeshatMassivCifr", &NaidiCifru::PeremeshatMassivCifr)
        .method("playPravilnuyuCifru", &NaidiCifru::playPravilnuyuCifru)
        .method("PokazatCifri", &NaidiCifru::PokazatCifri);
}

ZENTIK_REGISTER(NaidiCifruKubik) { t.field("naidiCifru", &NaidiCifruKubik::naidiCifru); }

void NaidiCifru::Awake() {
    if (auto* q = gameObject().GetComponent<Proverka>()) quiz_ = q->refAs<Proverka>();
}

void NaidiCifru::Pose(Proverka&, TipIgri) { IgraNaidiCifru(); }

void NaidiCifru::IgraNaidiCifru() {
    PeremeshatMassivCifr();
    PokazatCifri();
}

// Swapping keeps each digit in the array exactly as often as before, so with the default ten
// digits just one cube is right. The shuffle starts from the last task's order.
void NaidiCifru::PeremeshatMassivCifr() {
    Proverka* q = quiz_.get();
    if (!q || massivCifr.empty()) return;
    const int n = static_cast<int>(massivCifr.size());
    Random& random = q->random();
    // One draw per position over the whole array (not only the positions still to come).
    for (int i = 0; i < n; ++i) std::swap(massivCifr[i], massivCifr[random.FromTo(0, n - 1)]);
    // The last position is never asked for: a scene may show only nine cubes.
    pravilnayaCifra = massivCifr[random.FromTo(0, std::max(0, n - 2))];
    // The digit is named when the phrase ends; playPravilnuyuCifru then schedules the opening of
    // input in the same way.
    Invoke("playPravilnuyuCifru", q->PlayPhrase("naidiCifru"));
}

// Asks for the same digit again; the cubes and their order stay.
void NaidiCifru::RepeatInstruction(Proverka& quiz, TipIgri) {
    Invoke("playPravilnuyuCifru", quiz.PlayPhrase("naidiCifru"));
}

void NaidiCifru::playPravilnuyuCifru() {
    if (Proverka* q = quiz_.get()) q->Invoke("VklyuchitInterfeys", q->PlayPhrase(q->DigitPhrase(pravilnayaCifra)));
}

void NaidiCifru::PokazatCifri() {
    for (size_t i = 0; i < NaidiCifruKubiki.size(); ++i) {
        GameObject* kubik = NaidiCifruKubiki[i].get();
        if (!kubik) continue;
        const float at = kTurnStep * static_cast<float>(i);
        // Each cube makes two half-turns of 0.2 s, the next one starting as the first half ends.
        // Cube 3 starts at 0.6, shows its back at 0.8 and faces front again at 1.0.
        Tween::Rotate(*kubik, {0, 180, 0}, kTurnStep).Delay(at);
        Tween::Rotate(*kubik, {0, 360, 0}, kTurnStep).Delay(at + kTurnStep);
    }
    StartRoutine("PokazatKartinkiCifr", PokazatKartinkiCifr());
}

Routine NaidiCifru::PokazatKartinkiCifr() {
    for (size_t i = 0; i < NaidiCifruKubiki.size(); ++i) {
        // Waiting before the checks keeps the routine in step with the tweens even when a cube is
        // missing: cube i gets its picture at 0.2 * (i + 1) seconds, so cube 3 at 0.8.
        co_await Wait{kTurnStep};
        // The new picture goes on as the cube shows its edge's far side: the end of its first half-turn.
        Proverka* q = quiz_.get();
        GameObject* kubik = NaidiCifruKubiki[i].get();
        if (!q || !kubik || i >= massivCifr.size()) continue;
        const int digit = massivCifr[i];
        // A digit without a picture leaves the cube's old one in place.
        if (digit < 0 || digit >= static_cast<int>(q->kubiki.size())) continue;
        if (auto* picture = kubik->GetComponent<SpriteRenderer>()) picture->SetSprite(q->kubiki[digit].path);
    }
}

void NaidiCifru::CifraKubikClick(const PointerEvent& e) {
    Proverka* q = quiz_.get();
    if (!q || q->stopInterf) return;
    q->stopInterf = true;
    GameObject* under = world().input().HitTest(e.screen);
    // The routine gets a Ref and not a bare pointer, because it outlasts this call and looks the
    // cube up again after its waits.
    StartRoutine("NajaliNaCifru", NajaliNaCifru(under ? under->ref() : Ref<GameObject>{}));
}

int NaidiCifru::PositionOf(const GameObject* kubik) const {
    // Without this check a null would match an empty entry of the cube list and give a false
    // position.
    if (!kubik) return -1;
    for (size_t i = 0; i < NaidiCifruKubiki.size(); ++i)
        if (NaidiCifruKubiki[i].get() == kubik) return static_cast<int>(i);
    return -1;
}

Routine NaidiCifru::NajaliNaCifru(Ref<GameObject> najatiKubik) {
    Proverka* q = quiz_.get();
    if (!q) co_return;
    GameObject* kubik = najatiKubik.get();
    const int i = PositionOf(kubik);
    // A tap that carries no cube has no digit: input opens again at once.
    if (!kubik || i < 0 || i >= static_cast<int>(massivCifr.size())) {
        q->stopInterf = false;
        co_return;
    }
    // The position of the cube picks the digit: if the array begins 4, 7, a tap on cube 1 means 7.
    const int digit = massivCifr[i];
    q->ZapisatOtvet(pravilnayaCifra, digit == pravilnayaCifra);
    // The cube goes from 0.8 to 0.9 and back, 0.2 s each way.
    Tween::Scale(*kubik, {0.9f, 0.9f, 0.9f}, 0.2f);
    Tween::Scale(*kubik, {kRestScale, kRestScale, kRestScale}, 0.2f).Delay(0.2f);
    co_await Wait{q->PlayPhrase(q->DigitPhrase(digit))};
    if (digit == pravilnayaCifra) {
        const float t = q->PlayPravilniClip();
        // If the cube has gone during the clips, just the salute is left out; the answer still
        // counts and the next task still comes.
        if (GameObject* still = najatiKubik.get()) q->SdelatSalyut(still->transform.position());
        q->kolichestvoPravilnixOtvetov += 1;
        q->Invoke("NovayaIgra", t);
    } else {
        co_await Wait{q->PlayNePravilniClip()};
        q->stopInterf = false;
    }
}

// CancelInvoke drops a digit still waiting to be named; stopping the routines ends the picture
// changes and any tap being judged.
void NaidiCifru::CancelPending(Proverka&) {
    CancelInvoke();
    StopAllRoutines();
}

// A stop may come in the middle of a turn: the cubes face the front again at their resting size.
void NaidiCifru::ResetAfterStop(Proverka&) {
    for (auto& ref : NaidiCifruKubiki)
        if (GameObject* kubik = ref.get()) {
            // The identity rotation, with w first. Pictures are not touched, so a cube keeps the
            // digit it last got.
            kubik->transform.localRotation = Quat{1, 0, 0, 0};
            kubik->transform.localScale = {kRestScale, kRestScale, kRestScale};
        }
}

// Passes on the event and not the cube itself; the task finds the cube by a hit test at the
// event's position.
void NaidiCifruKubik::OnPointerClick(const PointerEvent& e) {
    if (NaidiCifru* task = naidiCifru.get()) task->CifraKubikClick(e);
}

}  // namespace zentik
