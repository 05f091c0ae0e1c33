// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "About the program": the button for parents in the settings panel asks the arithmetic gate,
// and only a passed gate opens the about window (the text with the support link, the rate
// button, the home button and, on the desktop, the quit button).
#include "platform/core/Registry.hpp"

namespace zentik {

class Oprograme : public Component {
    ZENTIK_COMPONENT(Oprograme, Component)
public:
    Ref<GameObject> okoshko;  // the about window, inactive until the gate is passed

    // "Pressed for parents": the button for parents.
    void NajaliDlyaRoditeley();
    // The gate's message: it was passed.
    void ProshliControl();
    // "Pressed home": the window's home button; also the back key.
    void NajaliDomoy();
    // "Rate us": the app's page in the store.
    void OceniteNas();

    bool otkrit() const;  // the window is open

private:
    void OtkritOknoOprograme();
};

// A quit button for the desktop, where the game runs full screen without a window frame.
class MacSupport : public Component {
    ZENTIK_COMPONENT(MacSupport, Component)
public:
    void ButtonCloseClick();
};

}  // namespace zentik
