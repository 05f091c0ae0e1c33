// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "parent/ParentControl.hpp"

#include <utility>

#include "platform/core/Random.hpp"
#include "platform/core/Tween.hpp"
#include "platform/core/World.hpp"

namespace zentik {

ZENTIK_REGISTER(ParentControl) {
    t.field("fon", &ParentControl::fon)
        .field("okoshko", &ParentControl::okoshko)
        .field("voprosText", &ParentControl::voprosText)
        .field("massivOtvetov", &ParentControl::massivOtvetov)
        .field("massivKnopok", &ParentControl::massivKnopok)
        .field("voprosFormat", &ParentControl::voprosFormat)
        .field("pauzaPosleOshibki", &ParentControl::pauzaPosleOshibki)
        .field("voprosovPodryad", &ParentControl::voprosovPodryad)
        .field("mimoZakrivaet", &ParentControl::mimoZakrivaet)
        .method("PokazatParentControl", &ParentControl::PokazatParentControl)
        .method("NoviVopros", &ParentControl::NoviVopros)
        .method("AnimButton", &ParentControl::AnimButton)
        .method("NajaliZakrit", &ParentControl::NajaliZakrit)
        .method("SkritFon", &ParentControl::SkritFon)
        .method("NajaliMimo", &ParentControl::NajaliMimo);
}

namespace {
// The search resumes after the inserted text, so a replacement is not itself replaced. The pattern
// must not be empty, as that would match forever.
void ReplaceAll(std::string& s, const std::string& what, const std::string& with) {
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + with.size()))
        s.replace(at, what.size(), with);
}
void SetText(const Ref<Text>& t, std::string value) {
    if (Text* text = t.get()) text->SetText(std::move(value));
}
}  // namespace

void ParentControl::Awake() { RegisterSingleton(instance, *this); }

void ParentControl::OnDestroy() {
    // Only the registered instance clears the pointer, so destroying another one leaves it alone.
    if (instance.get() == this) instance.reset();
}

void ParentControl::Start() {
    if (auto* source = gameObject().GetComponent<AudioSource>()) aus = source->refAs<AudioSource>();
    // Starts at nothing so that the first opening has something to grow from.
    if (GameObject* w = okoshko.get()) w->transform.localScale = Vec3(0);
}

bool ParentControl::zakrit() const { return world().time() < zakritDo_; }

void ParentControl::PokazatParentControl(GameObject* pTarget) {
    // Shut after a wrong answer: a child who tapped a wrong answer and taps on gets no new try.
    if (zakrit()) return;
    // A wrong answer still being judged from before a close would flip the new question and
    // unlock the buttons under a new press; a right one is left to finish and let its caller in.
    if (judgingWrong_) StopRoutine("Proverka");
    judgingWrong_ = false;
    targetObject = pTarget ? pTarget->ref() : Ref<GameObject>();
    ujeNajali = false;
    otvecheno_ = 0;
    shown_ = true;
    if (GameObject* f = fon.get()) f->SetActive(true);
    if (GameObject* w = okoshko.get()) {
        w->SetActive(true);
        Tween::Cancel(*w);  // a window still closing opens again from where it is
        Tween::Scale(*w, Vec3(1), 0.7f).SetEase(Ease::OutBack);
    }
    NoviVopros();
}

std::string ParentControl::Operands() const { return std::to_string(chislo1) + sign() + std::to_string(chislo2); }

void ParentControl::NoviVopros() {
    Random& random = world().random();
    otvet = random.FromTo(2, 9);
    // The answer is chosen first and the operands are fitted to it. Answers 2 to 4 become
    // differences: 3 with chislo1 = 7 gives chislo2 = 4. Larger ones become sums: 8 with chislo1 =
    // 5 gives chislo2 = 3. The ranges keep both operands between 1 and 9.
    if (otvet <= 4) {
        chislo1 = random.FromTo(6, 9);
        chislo2 = chislo1 - otvet;
    } else {
        chislo1 = random.FromTo(2, otvet - 1);
        chislo2 = otvet - chislo1;
    }
    std::string question = voprosFormat;
    ReplaceAll(question, "{0}", std::to_string(chislo1));
    ReplaceAll(question, "{1}", std::string(1, sign()));
    ReplaceAll(question, "{2}", std::to_string(chislo2));
    if (RichText* text = voprosText.get()) text->SetText(question);

    pravilnayaKnopka = random.FromTo(0, 2);
    if (pravilnayaKnopka < static_cast<int>(massivOtvetov.size()))
        SetText(massivOtvetov[pravilnayaKnopka], std::to_string(otvet));
    // Sattolo's shuffle: every entry leaves its place, and the pool keeps its order for the next
    // question.
    for (int i = 0; i < 8; ++i) std::swap(massivVariantov[i], massivVariantov[random.FromTo(i + 1, 8)]);
    // next moves on after each use, so the two wrong buttons take different entries. If the pool
    // starts 7, 4, 2 and the answer is 7, they show 4 and 2.
    size_t next = 0;
    for (int button = 0; button < 3; ++button) {
        if (button == pravilnayaKnopka) continue;
        while (massivVariantov[next] == otvet) ++next;  // two of nine entries always remain
        if (button < static_cast<int>(massivOtvetov.size()))
            SetText(massivOtvetov[button], std::to_string(massivVariantov[next]));
        ++next;
    }
}

void ParentControl::AnimButton(int nomerKnopki) {
    // Not on a closing window: a hold that completes after the close button chooses nothing.
    if (ujeNajali || !shown_ || nomerKnopki < 0 || nomerKnopki > 2) return;
    ujeNajali = true;
    if (AudioSource* source = aus.get()) source->Play();
    if (nomerKnopki < static_cast<int>(massivKnopok.size()))
        if (GameObject* button = massivKnopok[nomerKnopki].get())
            Tween::Scale(*button, button->transform.localScale * 0.9f, 0.1f).PingPong(1);
    judgingWrong_ = nomerKnopki != pravilnayaKnopka;
    // Shut from the press on, so that closing and opening again during the check is no way round.
    if (judgingWrong_ && pauzaPosleOshibki > 0) zakritDo_ = world().time() + kProverka + pauzaPosleOshibki;
    StartRoutine("Proverka", Proverka(nomerKnopki));
}

Routine ParentControl::Proverka(int nomerKnopki) {
    std::string answer;
    if (nomerKnopki < static_cast<int>(massivOtvetov.size()))
        if (Text* t = massivOtvetov[nomerKnopki].get()) answer = t->text;
    RichText* line = voprosText.get();
    if (line) line->SetText(Operands() + "=" + answer);
    co_await Wait{0.5f};
    const bool right = nomerKnopki == pravilnayaKnopka;
    judgingWrong_ = !right;
    if ((line = voprosText.get()))
        line->SetText(Operands() + (right ? "=<#8BC53FFF>" : "=<color=red>") + answer + "</color>");
    co_await Wait{0.6f};
    if (!right && pauzaPosleOshibki > 0) {
        // The gate closes and stays shut; the lock stays set until it is shown again.
        judgingWrong_ = false;
        NajaliZakrit();
        co_return;
    }
    if (right && ++otvecheno_ < voprosovPodryad) {
        judgingWrong_ = true;  // another question follows: a reopened gate drops this one
    } else if (right) {
        // Sent even when the close button was pressed during the check: the answer was right.
        if (GameObject* target = targetObject.get()) target->SendMessage("ProshliControl");
        NajaliZakrit();
        co_return;  // ujeNajali stays set until the gate is shown again
    }
    if (GameObject* o = voprosText.get() ? &voprosText->gameObject() : nullptr)
        Tween::Scale(*o, Vec3(1, 0, 0), 0.1f).PingPong(1);
    for (auto& b : massivKnopok)
        if (GameObject* button = b.get()) Tween::Scale(*button, Vec3(0, 1, 0), 0.1f).PingPong(1);
    co_await Wait{0.1f};
    NoviVopros();
    co_await Wait{0.1f};
    ujeNajali = false;
    judgingWrong_ = false;
}

void ParentControl::NajaliMimo() {
    if (!mimoZakrivaet || !shown_ || ujeNajali) return;  // an answer being judged decides
    if (pauzaPosleOshibki > 0) zakritDo_ = world().time() + pauzaPosleOshibki;
    NajaliZakrit();
}

void ParentControl::NajaliZakrit() {
    // Cleared at once, while the window still takes 0.7 s to shrink.
    shown_ = false;
    GameObject* w = okoshko.get();
    if (!w) {
        // With no window there is no tween to wait for, so the background goes immediately.
        SkritFon();
        return;
    }
    Tween::Cancel(*w);
    // The tween runs on the window, which may outlast this component, so life is tested before
    // this is used.
    Tween::Scale(*w, Vec3(0), 0.7f).SetEase(Ease::InBack).OnComplete([life = ref(), this] {
        if (life) SkritFon();
    });
}

void ParentControl::SkritFon() {
    if (GameObject* w = okoshko.get()) w->SetActive(false);
    if (GameObject* f = fon.get()) f->SetActive(false);
}

}  // namespace zentik
