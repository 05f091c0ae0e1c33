// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/scenery/Sneg.hpp"

#include "platform/core/Tween.hpp"

namespace zentik {

// Shows or hides the snow object on each tap of the cloud, with a squash, and brings back the
// scene's snow and full size on activation or reset.
ZENTIK_REGISTER(Sneg) { t.field("snegObj", &Sneg::snegObj).method("OblakoClick", &Sneg::OblakoClick); }

void Sneg::Awake() {
    if (GameObject* snow = snegObj.get()) snowing_ = snow->activeSelf();
}

void Sneg::OnEnable() { Sbrosit(); }

void Sneg::OblakoClick() {
    SquashCloud(gameObject(), scale);
    if (GameObject* snow = snegObj.get()) snow->SetActive(!snow->activeSelf());
}

void Sneg::Sbrosit() {
    // Cancelled first, or a squash still running would overwrite the scale set below.
    Tween::Cancel(gameObject());
    transform().localScale = {1, 1, 1};
    if (GameObject* snow = snegObj.get()) snow->SetActive(snowing_);
}

}  // namespace zentik
