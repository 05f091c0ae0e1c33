// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The find-the-digit kind of quiz task: ten digit cubes turn over one after another and show
// the digits in a new order; a voice asks for one of them; the tapped cube pulses and says its
// digit; the named one is praised with a salute on the cube, any other gets a try-again clip
// and the task stays.
#include <vector>

#include "platform/core/Registry.hpp"
#include "quiz/Zadacha.hpp"

namespace zentik {

// "Find the digit": a component on the quiz object, beside `Proverka`.
class NaidiCifru : public Component, public Zadacha {
    ZENTIK_COMPONENT(NaidiCifru, Component)
public:
    std::vector<Ref<GameObject>> NaidiCifruKubiki;              // "find-the-digit cubes", in position order
    std::vector<int> massivCifr{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};  // "digit array": cube i shows entry i
    int pravilnayaCifra = 0;                                    // "the right digit": the one to find

    void Awake() override;

    bool Serves(TipIgri kind) const override { return kind == TipIgri::NAIDICIFRU; }
    void Pose(Proverka& quiz, TipIgri kind) override;
    void RepeatInstruction(Proverka& quiz, TipIgri kind) override;
    void CancelPending(Proverka& quiz) override;
    void ResetAfterStop(Proverka& quiz) override;

    void IgraNaidiCifru();        // "find-the-digit game": poses the task
    void PeremeshatMassivCifr();  // "shuffle the digit array", choose, and ask
    void playPravilnuyuCifru();   // "play the right digit": names it; scheduled
    void PokazatCifri();          // "show the digits": the cubes turn over
    // A cube reported a tap; the cube is whatever is under the pointer.
    void CifraKubikClick(const PointerEvent& e);

    static constexpr float kTurnStep = 0.2f;  // seconds per half-turn, and between cubes
    static constexpr float kRestScale = 0.8f;

private:
    Routine PokazatKartinkiCifr();                 // "show the digit pictures", one by one
    Routine NajaliNaCifru(Ref<GameObject> kubik);  // "pressed a digit": judges the tap
    int PositionOf(const GameObject* kubik) const;

    Ref<Proverka> quiz_;
};

// On each cube: passes a tap, with its pointer event, to the find-the-digit task.
class NaidiCifruKubik : public Component {
    ZENTIK_COMPONENT(NaidiCifruKubik, Component)
public:
    Ref<NaidiCifru> naidiCifru;
    void OnPointerClick(const PointerEvent& e) override;
};

}  // namespace zentik
