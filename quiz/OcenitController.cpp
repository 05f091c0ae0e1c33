// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/OcenitController.hpp"

#include <limits>

#include "frame/SoundManager.hpp"
#include "parent/ParentControl.hpp"
#include "platform/core/Tween.hpp"
#include "platform/core/World.hpp"
#include "platform/services/Localization.hpp"
#include "platform/services/Preferences.hpp"
#include "platform/services/SystemServices.hpp"

namespace zentik {

ZENTIK_REGISTER(OcenitController) {
    t.field("zvezdi", &OcenitController::zvezdi)
        .field("proverkaObject", &OcenitController::proverkaObject)
        .field("aus", &OcenitController::aus)
        .method("PokazatZvezdi", &OcenitController::PokazatZvezdi)
        .method("NajaliOcenit", &OcenitController::NajaliOcenit)
        .method("ProshliControl", &OcenitController::ProshliControl)
        .method("NajaliNet", &OcenitController::NajaliNet)
        .method("NajaliNapomnit", &OcenitController::NajaliNapomnit)
        .method("Zakrit", &OcenitController::Zakrit);
}

void OcenitController::Awake() {
    if (auto* own = gameObject().GetComponent<AudioSource>()) aus = own->refAs<AudioSource>();
}

void OcenitController::Start() { PokazatZvezdi(); }

void OcenitController::PokazatZvezdi() { StartRoutine("PokazatZvezdi", PokazatZvezdiRoutine()); }

Routine OcenitController::PokazatZvezdiRoutine() {
    for (size_t i = 0; i < zvezdi.size(); ++i) {
        co_await Wait{kZvezdaEvery};
        if (GameObject* star = zvezdi[i].get()) Tween::Scale(*star, {1, 1, 1}, kZvezdaEvery);
        if (AudioSource* source = aus.get()) {
            // Five stars chime at pitches 0.6, 0.7, 0.8, 0.9 and 1.0; a missing star still sounds.
            source->pitch = 0.6f + static_cast<float>(i) / 10.0f;
            source->Play();
        }
    }
}

void OcenitController::NajaliOcenit() {
    if (ujeNajali) return;
    // The store is a way out of the game: a grown-up answers the gate first, and the page opens
    // in ProshliControl. A scene without a gate opens nothing.
    if (ParentControl* gate = ParentControl::instance.get()) gate->PokazatParentControl(&gameObject());
}

void OcenitController::ProshliControl() {
    if (ujeNajali) return;
    SystemServices& system = world().system();
    system.OpenURL(system.StoreLink(system.packageId()));
    world().preferences().SetInt(kUjeOcenili, 1);
    Zakrivaem();
}

void OcenitController::NajaliNet() {
    if (ujeNajali) return;
    world().preferences().SetInt(kUjeOcenili, 1);
    Zakrivaem();
}

void OcenitController::NajaliNapomnit() {
    if (ujeNajali) return;
    // The count stays: the window comes back at the first run that ends the days later.
    world().preferences().SetString(kDataPervovoZapuska,
                                    world().system().LocalNowText(world().localization().language()));
    Zakrivaem();
}

void OcenitController::Zakrit() { NajaliNapomnit(); }

bool OcenitController::Zakrivaem() {
    if (ujeNajali) return false;
    ujeNajali = true;
    if (SoundManager* sounds = SoundManager::instance.get()) sounds->PlayButtonClick();  // as every button
    // The quiz is told even when it was stopped while the window stood open: its balloons start.
    if (GameObject* quiz = proverkaObject.get()) quiz->SendMessage("VernulisIzOcenit");
    world().Destroy(gameObject());
    return true;
}

bool OcenitController::MojnoPokazat(Preferences& prefs, const SystemServices& system, const std::string& language) {
    if (prefs.HasKey(kUjeOcenili)) return false;
    // Runs 1 to 4 give c = 1, 1, 2, 3, because the stored count is read before it is raised; c > 2
    // therefore first holds at the fourth run.
    int c = 1;
    if (prefs.HasKey(kKolichestvoZadach)) {
        c = prefs.GetInt(kKolichestvoZadach);
        // The count stops at the largest int instead of overflowing.
        prefs.SetInt(kKolichestvoZadach, c < std::numeric_limits<int>::max() ? c + 1 : c);
    } else {
        prefs.SetInt(kKolichestvoZadach, 1);
    }
    const std::tm now = system.LocalNow();
    if (prefs.HasKey(kDataPervovoZapuska)) {
        // A readable date is left where it is, and a true answer is not recorded, so a window
        // closed by no button is due again at the next finished run.
        if (auto from = SystemServices::ParseDateTime(prefs.GetString(kDataPervovoZapuska), language))
            return c > 2 && ProshloDney(*from, now);
    }
    prefs.SetString(kDataPervovoZapuska, SystemServices::FormatDateTime(now, language));
    return false;
}

bool OcenitController::ProshloDney(const std::tm& from, const std::tm& now) {
    // Both read as wall-clock times on one scale (timegm takes the fields as they stand), so
    // "three days later at the same hour" holds across a change of summer time.
    std::tm a = from, b = now;
    // timegm may rewrite the fields it is given, hence the copies. From 1 March 10:00 the answer
    // turns true at 4 March 10:00, 259200 seconds later; a clock set back before the start gives a
    // negative difference and false.
    const std::time_t start = timegm(&a), end = timegm(&b);
    return static_cast<long long>(end) - static_cast<long long>(start) >= kDney * 24LL * 60 * 60;
}

}  // namespace zentik
