// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/PanelNastroek.hpp"

#include "frame/FonovayaMusika.hpp"
#include "frame/GameManager.hpp"
#include "platform/core/World.hpp"

namespace zentik {

// Keeps the two check boxes of the settings panel in step with the owners of the settings.
// Enabling the panel copies the current values into the boxes, and a click sends the box's value
// back to its owner. Otkrit and Zakrit only switch the object's active state, so the refresh on
// opening comes from OnEnable.
ZENTIK_REGISTER(PanelNastroek) {
    t.field("GalochkaMusika", &PanelNastroek::GalochkaMusika)
        .field("GalochkaButtons", &PanelNastroek::GalochkaButtons)
        .field("gm", &PanelNastroek::gm)
        .method("GalochkaMusikaClick", &PanelNastroek::GalochkaMusikaClick)
        .method("GalochkaButtonsClick", &PanelNastroek::GalochkaButtonsClick)
        .method("Otkrit", &PanelNastroek::Otkrit)
        .method("Zakrit", &PanelNastroek::Zakrit);
}

// A box is filled only when both it and its setting's owner are there; otherwise it keeps the mark
// it had.
void PanelNastroek::OnEnable() {
    if (Toggle* music = GalochkaMusika.get())
        if (auto* owner = FonovayaMusika::instance.get()) music->SetIsOnWithoutNotify(owner->musicOn);
    if (Toggle* hide = GalochkaButtons.get())
        if (GameManager* carousel = gm.get()) hide->SetIsOnWithoutNotify(carousel->hideButtons);
}

// Passes on the box's own isOn instead of flipping the setting, so the box must already carry its
// new mark when this runs.
void PanelNastroek::GalochkaMusikaClick() {
    if (Toggle* music = GalochkaMusika.get())
        if (auto* owner = FonovayaMusika::instance.get()) owner->OnMusicChanged(music->isOn);
}

void PanelNastroek::GalochkaButtonsClick() {
    if (Toggle* hide = GalochkaButtons.get())
        if (GameManager* carousel = gm.get()) carousel->ChangeHideButtons(hide->isOn);
}

void PanelNastroek::Otkrit() { gameObject().SetActive(true); }

void PanelNastroek::Zakrit() { gameObject().SetActive(false); }

}  // namespace zentik
