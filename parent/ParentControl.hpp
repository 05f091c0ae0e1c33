// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The arithmetic parental gate: a window asks a one-digit sum or difference (8-5=?) with three
// answers. The right answer sends "ProshliControl" ("passed the check") to the object that
// asked; the close button dismisses the window, and then nothing is sent. The question is
// read, never spoken: a pre-schooler must not be helped through it. Callers reach it through
// `instance`.
//
// What holds a child who taps at random: an answer is chosen by holding its button
// (`HoldButton`, a second or so; taps choose nothing), and a wrong answer closes the gate, which
// then stays shut for `pauzaPosleOshibki` seconds; so does a press on the dimmed screen around the
// window (`mimoZakrivaet`), where a grown-up has no reason to touch. With the pause at 0 a wrong answer brings a
// new question instead. `voprosovPodryad` above 1 asks that many questions in a row.
#include <array>
#include <string>
#include <vector>

#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Registry.hpp"
#include "platform/core/Routine.hpp"
#include "platform/render/Text.hpp"

namespace zentik {

class ParentControl : public Component {
    ZENTIK_COMPONENT(ParentControl, Component)
public:
    static inline Ref<ParentControl> instance;

    Ref<GameObject> fon;       // "background": the dimmed screen behind the window
    Ref<GameObject> okoshko;   // "little window": question, three answers, close button
    Ref<RichText> voprosText;  // "question text"
    Ref<GameObject> targetObject;
    std::vector<Ref<Text>> massivOtvetov;       // "array of answers": the answer texts, 0 to 2
    std::vector<Ref<GameObject>> massivKnopok;  // "array of buttons", same order
    bool ujeNajali = false;                     // "already pressed": an answer is being judged (or was right)
    int otvet = 0;                              // "answer": the right one
    int chislo1 = 0, chislo2 = 0;               // "number": the operands
    int pravilnayaKnopka = 0;                   // "right button": where the right answer is
    std::array<int, 9> massivVariantov{1, 2, 3, 4, 5, 6, 7, 8, 9};  // pool of wrong answers
    std::string voprosFormat = "{0}{1}{2}=<#FFCB31FF>?</color>";    // "question format"
    static constexpr float kProverka = 1.1f;                        // seconds a pressed answer is judged
    float pauzaPosleOshibki = 5;  // "pause after a mistake": seconds the gate stays shut
    int voprosovPodryad = 1;      // "questions in a row" to answer right before the gate lets through
    bool mimoZakrivaet = true;    // "a press past closes": a press on the dimmed screen counts as wrong

    // Whether the gate is shut after a wrong answer (it does not open until then).
    bool zakrit() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Shows the gate for `pTarget`, which gets "ProshliControl" when it is passed.
    void PokazatParentControl(GameObject* pTarget);
    // "New question".
    void NoviVopros();
    // "Animate the button": an answer button, 0 to 2.
    void AnimButton(int nomerKnopki);
    // "Pressed close": the close button (also after a right answer, and the back key).
    void NajaliZakrit();
    // "Hide the background": the end of the closing tween.
    void SkritFon();
    // "Pressed past": a press on the dimmed screen around the window (bound to `fon`).
    void NajaliMimo();

    // Whether the window is up (shown and not yet closing): the back key closes it first.
    bool otkrit() const { return shown_; }
    char sign() const { return otvet < 5 ? '-' : '+'; }

private:
    Routine Proverka(int nomerKnopki);  // the press routine: show, judge, pass or flip
    std::string Operands() const;
    Ref<AudioSource> aus;  // the click of an answer button
    bool shown_ = false;
    bool judgingWrong_ = false;  // the press routine is judging a wrong answer
    double zakritDo_ = -1;       // shut until this time after a wrong answer
    int otvecheno_ = 0;          // right answers since the gate was shown
};

}  // namespace zentik
