// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The kinds of quiz task, and what every kind offers the quiz.
//
// The quiz (`Proverka`) owns the run: the rotation of the kinds, the input lock `stopInterf`,
// the praise and try-again clips, the salute, the count of right answers. A kind poses its
// task and judges its taps. Each kind is a component on the quiz object itself, so that its
// scheduled calls and routines belong to the quiz object and a stop cancels them with the
// quiz's own: `NaidiCifru` (find the digit), `GdeBolsheMenshe` (more, fewer), `Skolko` (how many).
#include <cstdint>

namespace zentik {

class Proverka;

// "Kind of game", stored as a 32-bit integer; the quiz poses them in this order, from
// NAIDICIFRU, round and round.
enum class TipIgri : int32_t {
    NAIDICIFRU = 0,  // find the named digit
    GDEBOLSHE = 1,   // where are there more
    SKOLKO = 2,      // how many
    GDEMENSHE = 3,   // where are there fewer
};

// The kind after `kind` in the rotation.
inline TipIgri NextTipIgri(TipIgri kind) {
    return kind == TipIgri::GDEMENSHE ? TipIgri::NAIDICIFRU : static_cast<TipIgri>(static_cast<int32_t>(kind) + 1);
}

// "Task": one or more kinds of quiz task. Every tap handler of a kind returns at once while
// the quiz's `stopInterf` is set and sets it before anything else; posing ends its spoken
// instruction by scheduling the quiz's "VklyuchitInterfeys".
class Zadacha {
public:
    virtual ~Zadacha() = default;
    // Whether this component poses tasks of `kind` (the two comparison kinds share one).
    virtual bool Serves(TipIgri kind) const = 0;
    // Before the quiz's first frame, after the quiz's own set-up.
    virtual void SetUp(Proverka&) {}
    // Poses a task of `kind`; the quiz has already shown the kind's panels and written its text.
    virtual void Pose(Proverka& quiz, TipIgri kind) = 0;
    // The instruction text was tapped (the quiz has locked input and pulsed the text): say the
    // instruction again and open input at its end; nothing of the task changes.
    virtual void RepeatInstruction(Proverka& quiz, TipIgri kind) = 0;
    // A stop: cancel this kind's pending calls and routines (before the app-wide tween cancel).
    virtual void CancelPending(Proverka&) {}
    // A stop, after the app-wide tween cancel: put the kind's objects back.
    virtual void ResetAfterStop(Proverka&) {}
};

}  // namespace zentik
