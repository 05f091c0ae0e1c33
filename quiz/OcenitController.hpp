// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rate window at the end of a quiz run: a dimmed screen, a card whose five stars pop up one
// by one with a rising chime, and three buttons for the parent: rate now (the store page, behind
// the arithmetic gate), no, remind me later. Whatever is pressed, the window tells the quiz that opened it
// ("VernulisIzOcenit": the balloons start) and goes. The back key counts as "later": it
// decides nothing for the parent.
//
// The three stored preferences of the prompt live here too, with the rule's clock: the quiz
// asks `MojnoPokazat` once per finished run (Proverka::MojnoPokazatOkoshkoOcenit).
#include <ctime>
#include <string>
#include <vector>

#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Registry.hpp"
#include "platform/core/Routine.hpp"

namespace zentik {

class Preferences;
class SystemServices;

// "Rate controller": one per window object.
class OcenitController : public Component {
    ZENTIK_COMPONENT(OcenitController, Component)
public:
    std::vector<Ref<GameObject>> zvezdi;  // "stars", in the order they pop up; each grows to scale 1
    Ref<GameObject> proverkaObject;       // the quiz that opened the window; told when it closes
    Ref<AudioSource> aus;                 // the window's own source: the chime (from the scene)
    bool ujeNajali = false;               // "already pressed": one button closes the window, once

    void Awake() override;
    void Start() override;

    void PokazatZvezdi();   // "show the stars": the routine; started before the first frame
    void NajaliOcenit();    // "pressed rate": asks the arithmetic gate for the store page
    void ProshliControl();  // the gate was passed: the store page, and never again
    void NajaliNet();       // "pressed no": never again
    void NajaliNapomnit();  // "pressed remind": the three days start again from now
    void Zakrit();          // "close": the back key (frame/Okoshko), the same as remind

    // Stored preferences: rated or declined (1, by presence), finished runs counted while not,
    // and the date the three days are counted from (the local date and time as text in the
    // form of the language's culture).
    static constexpr const char* kUjeOcenili = "UjeOcenili";
    static constexpr const char* kKolichestvoZadach = "KolichestvoZadach";
    static constexpr const char* kDataPervovoZapuska = "DataPervovoZapuska";
    static constexpr float kZvezdaEvery = 0.4f;  // seconds between stars, and each one's growth
    static constexpr int kDney = 3;              // days to wait

    // The rule, asked once at the end of every finished run; it counts the run and sets the
    // date as it decides. Not before the fourth run, not before `kDney` days after the date,
    // never once rated or declined; a date that no longer reads back (another language's
    // form, a damaged file) is replaced by now and the wait starts again.
    static bool MojnoPokazat(Preferences& prefs, const SystemServices& system, const std::string& language);
    // Whether `kDney` days have passed from `from` to `now` (both local, as on the clock: a
    // change to or from summer time between them moves neither).
    static bool ProshloDney(const std::tm& from, const std::tm& now);

private:
    Routine PokazatZvezdiRoutine();
    // Tells the quiz and removes the window; false when a button already did.
    bool Zakrivaem();
};

}  // namespace zentik
