// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "parent/Oprograme.hpp"

#include "parent/ParentControl.hpp"
#include "platform/core/World.hpp"
#include "platform/services/SystemServices.hpp"

namespace zentik {

// Links the parents' button, the gate and the about window. A press only asks the gate; the window
// opens when ProshliControl is called, and NajaliDomoy hides it again. The store page and the quit
// button go straight to the system services.
ZENTIK_REGISTER(Oprograme) {
    t.field("okoshko", &Oprograme::okoshko)
        .method("NajaliDlyaRoditeley", &Oprograme::NajaliDlyaRoditeley)
        .method("ProshliControl", &Oprograme::ProshliControl)
        .method("NajaliDomoy", &Oprograme::NajaliDomoy)
        .method("OceniteNas", &Oprograme::OceniteNas);
}

ZENTIK_REGISTER(MacSupport) { t.method("ButtonCloseClick", &MacSupport::ButtonCloseClick); }

void Oprograme::NajaliDlyaRoditeley() {
    // Passes its own object, the one whose ProshliControl answers a passed gate. Without a gate
    // the press does nothing, so the window stays shut.
    if (ParentControl* gate = ParentControl::instance.get()) gate->PokazatParentControl(&gameObject());
}

void Oprograme::ProshliControl() { OtkritOknoOprograme(); }

void Oprograme::OtkritOknoOprograme() {
    if (GameObject* w = okoshko.get()) w->SetActive(true);
}

void Oprograme::NajaliDomoy() {
    if (GameObject* w = okoshko.get()) w->SetActive(false);
}

bool Oprograme::otkrit() const {
    GameObject* w = okoshko.get();
    // Checks the whole hierarchy: a window left active under a hidden parent counts as closed.
    return w && w->activeInHierarchy();
}

void Oprograme::OceniteNas() {
    SystemServices& system = world().system();
    system.OpenURL(system.StoreLink(system.packageId()));
}

void MacSupport::ButtonCloseClick() { world().system().Quit(); }

}  // namespace zentik
