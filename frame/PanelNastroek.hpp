// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings panel of the main screen: music on or off, and hiding the navigation buttons
// while a level narrates. It keeps no state: opening it shows the current values, and a change
// goes straight to the owner of the setting, which applies and stores it. It is opened and
// closed by making its object active and inactive (the settings and close buttons).
#include "platform/core/Registry.hpp"
#include "platform/render/Button.hpp"

namespace zentik {

class GameManager;

// "Settings panel". Galochka: "tick", a check box.
class PanelNastroek : public Component {
    ZENTIK_COMPONENT(PanelNastroek, Component)
public:
    Ref<Toggle> GalochkaMusika;   // music on
    Ref<Toggle> GalochkaButtons;  // hide the buttons during the narration
    Ref<GameManager> gm;

    // Every opening shows the current values, without raising the boxes' change events.
    void OnEnable() override;
    void GalochkaMusikaClick();
    void GalochkaButtonsClick();
    // "Open" and "close": the settings button and the close button.
    void Otkrit();
    void Zakrit();
};

}  // namespace zentik
