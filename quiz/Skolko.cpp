// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/Skolko.hpp"

#include "platform/core/Random.hpp"
#include "platform/core/Tween.hpp"
#include "platform/core/World.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/SceneBuilder.hpp"
#include "quiz/Proverka.hpp"

namespace zentik {

// Poses the how-many task: a random number of fruits pops up while bees carry in three digit
// cubes, one of them right. Pose leads to IgraSkolko, which draws the numbers, dresses the cubes
// and starts the flights; each landing frees its bee, and a tap goes through KubikClick to
// Pravilno. Pravilno hands the verdict to the quiz, which gives the feedback and calls for the
// next task. Input is governed by the quiz's stopInterf, and the digits in cifra1 to cifra3 must
// match the pictures on the cubes.
ZENTIK_REGISTER(Skolko) {
    t.field("frukti", &Skolko::frukti)
        .field("yabloki", &Skolko::yabloki)
        .field("kubik1", &Skolko::kubik1)
        .field("kubik2", &Skolko::kubik2)
        .field("kubik3", &Skolko::kubik3)
        .field("pchelka", &Skolko::pchelka)
        .field("movetime", &Skolko::movetime)
        .method("IgraSkolko", &Skolko::IgraSkolko)
        .method("OzvuchitPochitaySkolok", &Skolko::OzvuchitPochitaySkolok)
        .method("DostaviliKubik1", &Skolko::DostaviliKubik1)
        .method("DostaviliKubik2", &Skolko::DostaviliKubik2)
        .method("DostaviliKubik3", &Skolko::DostaviliKubik3)
        .method("Kubik1Click", &Skolko::Kubik1Click)
        .method("Kubik2Click", &Skolko::Kubik2Click)
        .method("Kubik3Click", &Skolko::Kubik3Click)
        .method("NajaliZadachaText", &Skolko::NajaliZadachaText);
}

void Skolko::Awake() {
    // The quiz sits on the same object; without it the methods that need it return without doing
    // anything.
    if (auto* q = gameObject().GetComponent<Proverka>()) quiz_ = q->refAs<Proverka>();
}

// Cubes and bees are numbered from 1, and a number other than 1 or 2 gives the third. The result
// is a reference, so callers can also assign through it.
Ref<GameObject>& Skolko::Kubik(int n) { return n == 1 ? kubik1 : n == 2 ? kubik2 : kubik3; }

Ref<GameObject>& Skolko::Bee(int n) { return n == 1 ? pchelka1 : n == 2 ? pchelka2 : pchelka3; }

// Before the quiz's first frame: the cubes' renderers, and the cubes at their waiting points.
void Skolko::SetUp(Proverka& quiz) {
    Ref<SpriteRenderer>* renderers[] = {&kubik1Renderer, &kubik2Renderer, &kubik3Renderer};
    const Vec3 waiting[] = {quiz.kubik1StartPos, quiz.kubik2StartPos, quiz.kubik3StartPos};
    for (int n = 1; n <= 3; ++n)
        if (GameObject* cube = Kubik(n).get()) {
            // The renderers are kept so that each new task can change the pictures without
            // searching for them again.
            if (auto* r = cube->GetComponent<SpriteRenderer>()) *renderers[n - 1] = r->refAs<SpriteRenderer>();
            cube->transform.localPosition = waiting[n - 1];
        }
}

void Skolko::Pose(Proverka&, TipIgri) { IgraSkolko(); }

void Skolko::IgraSkolko() {
    Proverka* q = quiz_.get();
    if (!q) return;
    otvet = q->random().FromTo(1, kMaxFrukti);
    // Called between two changes: otvet must already hold the new count, while fruktiIndex must
    // still name this task's fruit. The line after moves the index on for the next task: with
    // three fruits, 2 wraps to 0.
    ScritFrukti();
    if (!frukti.empty()) fruktiIndex = (fruktiIndex + 1) % static_cast<int>(frukti.size());

    const Vec3 waiting[] = {q->kubik1StartPos, q->kubik2StartPos, q->kubik3StartPos};
    // The last task left the cubes at their places, so they jump back off screen before they get
    // new pictures.
    for (int n = 1; n <= 3; ++n)
        if (GameObject* cube = Kubik(n).get()) cube->transform.localPosition = waiting[n - 1];

    // Drawn before PoluchitNePravilnieSprayti, which uses it to note which digit each cube
    // carries.
    pravilniKubik = q->random().FromTo(1, 3);
    // A digit beyond the scene's list gives an empty path rather than a read past its end.
    const SpritePath right = otvet < static_cast<int>(q->kubiki.size()) ? q->kubiki[otvet] : SpritePath{};
    SpritePath wrong1, wrong2;
    PoluchitNePravilnieSprayti(wrong1, wrong2);
    // The wrong digits go to the other cubes in ascending cube order.
    const SpritePath* sprites[3] = {&wrong1, &wrong2, nullptr};
    const SpritePath* onCube[3];
    // With the right cube 2, cube 1 gets wrong1 and cube 3 wrong2, because w moves on only at a
    // wrong cube and so never reaches the null entry. The switch in PoluchitNePravilnieSprayti
    // must keep the same order, or a cube would say another digit than it shows.
    for (int n = 1, w = 0; n <= 3; ++n) onCube[n - 1] = n == pravilniKubik ? &right : sprites[w++];
    Ref<SpriteRenderer>* renderers[] = {&kubik1Renderer, &kubik2Renderer, &kubik3Renderer};
    for (int n = 1; n <= 3; ++n)
        if (SpriteRenderer* r = renderers[n - 1]->get()) r->SetSprite(onCube[n - 1]->path);

    const Vec3 places[] = {kubik1pos, kubik2pos, kubik3pos};
    void (Skolko::*delivered[])() = {&Skolko::DostaviliKubik1, &Skolko::DostaviliKubik2, &Skolko::DostaviliKubik3};
    for (int n = 1; n <= 3; ++n) {
        GameObject* cube = Kubik(n).get();
        if (!cube) continue;
        // The bee is made as a child of the cube, so moving the cube alone carries both.
        if (const GameObject* model = pchelka.get())
            if (GameObject* bee = Instantiate(*model, cube, std::nullopt, "pchelka" + std::to_string(n))) {
                bee->transform.localRotation = Quat{1, 0, 0, 0};
                bee->transform.localPosition = pchelkaLocalpos;
                if (n == 1) bee->transform.localScale = pchelka1scale;
                bee->SetActive(true);  // the model waits inactive in the scene
                Bee(n) = bee->ref();
            }
        // The callback holds a Ref instead of this, so a flight that ends after the component is
        // gone calls nothing.
        Tween::MoveLocal(*cube, places[n - 1], movetime).OnComplete([self = refAs<Skolko>(), done = delivered[n - 1]] {
            if (Skolko* s = self.get()) (s->*done)();
        });
    }
    PokazatFrukti();
    OzvuchitPochitaySkolok();
}

void Skolko::ScritFrukti() {
    const bool have = !frukti.empty();
    if (have && (fruktiIndex < 0 || fruktiIndex >= static_cast<int>(frukti.size()))) fruktiIndex = 0;
    for (int i = 0; i < static_cast<int>(yabloki.size()); ++i) {
        GameObject* slot = yabloki[i].get();
        if (!slot) continue;
        // Slots start at scale 0 so that PokazatFrukti can grow them. With otvet 3, slots 0 to 2
        // get the fruit and are switched on, the rest are switched off.
        slot->transform.localScale = {0, 0, 0};
        if (i < otvet) {
            if (auto* r = slot->GetComponent<SpriteRenderer>(); r && have) r->SetSprite(frukti[fruktiIndex].path);
            slot->SetActive(true);
        } else {
            slot->SetActive(false);
        }
    }
}

void Skolko::PokazatFrukti() {
    // Slots beyond the count are scaled too but stay unseen, being inactive. The delay grows with
    // the index, so the third fruit starts 2 * kPopStep after the first.
    for (int i = 0; i < static_cast<int>(yabloki.size()); ++i)
        if (GameObject* slot = yabloki[i].get()) Tween::Scale(*slot, {1, 1, 1}, kPopTime).Delay(kPopStep * i);
}

// Besides returning two sprites, this sets cifra1 to cifra3, which the taps are later spoken and
// recorded from.
void Skolko::PoluchitNePravilnieSprayti(SpritePath& sluchSprite1, SpritePath& sluchSprite2) {
    Proverka* q = quiz_.get();
    if (!q) return;
    int w1, w2;
    // Digits are redrawn until they differ from the answer and from each other. Zero can turn up
    // as a wrong digit though the answer is at least 1.
    do {
        w1 = q->random().FromTo(0, 9);
    } while (w1 == otvet);
    do {
        w2 = q->random().FromTo(0, 9);
    } while (w2 == otvet || w2 == w1);
    auto sprite = [&](int d) { return d < static_cast<int>(q->kubiki.size()) ? q->kubiki[d] : SpritePath{}; };
    sluchSprite1 = sprite(w1);
    sluchSprite2 = sprite(w2);
    switch (pravilniKubik) {
        case 1:
            cifra1 = otvet, cifra2 = w1, cifra3 = w2;
            break;
        case 2:
            cifra1 = w1, cifra2 = otvet, cifra3 = w2;
            break;
        default:
            cifra1 = w1, cifra2 = w2, cifra3 = otvet;
            break;
    }
}

// The clip's length is the delay until input opens. The call is scheduled on the quiz, not on this
// component, so the quiz's own CancelInvoke removes it when the level stops.
void Skolko::OzvuchitPochitaySkolok() {
    // Input may open before the cubes have landed: a cube in flight is tapped like a landed one.
    if (Proverka* q = quiz_.get()) q->Invoke("VklyuchitInterfeys", q->PlayPhrase("poshitaySkolko"));
}

// Only the phrase is repeated; the count and the cubes stay as they are.
void Skolko::RepeatInstruction(Proverka&, TipIgri) { OzvuchitPochitaySkolok(); }

// A cube that came without a bee ends here, as there is nothing to send off.
void Skolko::Dostavili(Ref<GameObject>& beeRef, Vec3 exit) {
    Proverka* q = quiz_.get();
    GameObject* bee = beeRef.get();
    if (!q || !bee) return;
    // It lets go: from now on it no longer moves with the cube.
    bee->SetParent(&q->gameObject(), true);
    // The exit point is read in the quiz's local space, which is why the bee changes parent first.
    Tween::MoveLocal(*bee, exit, movetime).DestroyOnComplete();
}

void Skolko::DostaviliKubik1() {
    if (Proverka* q = quiz_.get()) Dostavili(pchelka1, q->pchelka1pos);
}
void Skolko::DostaviliKubik2() {
    if (Proverka* q = quiz_.get()) Dostavili(pchelka2, q->pchelka2pos);
}
void Skolko::DostaviliKubik3() {
    if (Proverka* q = quiz_.get()) Dostavili(pchelka3, q->pchelka3pos);
}

// The lock closes on the first tap, so two quick taps cannot both be judged. After a wrong answer
// TryAgainAfter opens it; after a right one it stays closed until the next task's instruction has
// been spoken.
void Skolko::KubikClick(int n) {
    Proverka* q = quiz_.get();
    if (!q || q->stopInterf) return;
    q->stopInterf = true;
    GameObject* cube = Kubik(n).get();
    if (!cube) {
        // No feedback will follow that could open input, so the lock is undone here.
        q->stopInterf = false;
        return;
    }
    ScaleKubik(*cube);
    Pravilno(n, n == 1 ? cifra1 : n == 2 ? cifra2 : cifra3, *cube);
}

void Skolko::Kubik1Click() { KubikClick(1); }
void Skolko::Kubik2Click() { KubikClick(2); }
void Skolko::Kubik3Click() { KubikClick(3); }

void Skolko::ScaleKubik(GameObject& kubik) {
    // Shrinks for 0.1 s, then the delayed tween brings the cube back, 0.2 s in all.
    Tween::Scale(kubik, {0.9f, 0.9f, 0.9f}, 0.1f);
    Tween::Scale(kubik, {1, 1, 1}, 0.1f).Delay(0.1f);
}

void Skolko::Pravilno(int nomerKubika, int cifra, GameObject& kubik) {
    Proverka* q = quiz_.get();
    if (!q) return;
    // The digit on the tapped cube is spoken, right or wrong, and its length delays the feedback
    // so that the two do not collide.
    const float said = q->PlayPhrase(q->DigitPhrase(cifra));
    // The record gets the task's right digit, not the tapped one: tapping 7 when the answer is 4
    // says seven and records 4 as wrong.
    q->ZapisatOtvet(pravilniKubik == 1 ? cifra1 : pravilniKubik == 2 ? cifra2 : cifra3, nomerKubika == pravilniKubik);
    if (nomerKubika == pravilniKubik) {
        // Taken from the cube's present position, so a cube tapped in flight gets its salute where
        // it is.
        q->SdelatSalyut(kubik.transform.position());
        q->WaitAndPlayPravilniClip(said);
    } else {
        q->WaitAndPlayNePravilniClip(said);
    }
}

void Skolko::NajaliZadachaText() {
    Proverka* q = quiz_.get();
    if (!q || q->stopInterf) return;
    // Input stays locked while the phrase is spoken again; OzvuchitPochitaySkolok schedules the
    // opening.
    q->stopInterf = true;
    if (GameObject* text = q->zadachaText.get()) {
        Tween::Scale(*text, {1.1f, 1.1f, 1.1f}, 0.2f);
        Tween::Scale(*text, {1, 1, 1}, 0.2f).Delay(0.2f);
    }
    OzvuchitPochitaySkolok();
}

void Skolko::CancelPending(Proverka&) {
    // Covers only what was scheduled on this component; the quiz cancels its own timers and
    // routines before calling this.
    CancelInvoke();
    StopAllRoutines();
}

// After the app-wide cancel (which completed any flight, sending its bee off): no bee stays,
// and every cube waits off screen again.
void Skolko::ResetAfterStop(Proverka& quiz) {
    for (int n = 1; n <= 3; ++n) {
        if (GameObject* bee = Bee(n).get()) {
            // Stops the flight to the exit that completing the cube's tween has just started.
            Tween::Cancel(*bee);
            bee->SetActive(false);  // out of sight and silent now, gone at the end of the frame
            world().Destroy(*bee);
        }
        // With the reference emptied, a later delivery finds no bee and returns.
        Bee(n) = {};
    }
    const Vec3 waiting[] = {quiz.kubik1StartPos, quiz.kubik2StartPos, quiz.kubik3StartPos};
    for (int n = 1; n <= 3; ++n)
        if (GameObject* cube = Kubik(n).get()) cube->transform.localPosition = waiting[n - 1];
}

}  // namespace zentik
