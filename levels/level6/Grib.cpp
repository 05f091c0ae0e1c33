// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/level6/Grib.hpp"

#include "frame/SoundManager.hpp"
#include "platform/core/Tween.hpp"

namespace zentik {

ZENTIK_REGISTER(Grib) {
    t.field("roja", &Grib::roja)
        .field("rotateTime", &Grib::rotateTime)
        .method("NajaliGrib", &Grib::NajaliGrib)
        .method("PokazatRoju", &Grib::PokazatRoju);
}

void Grib::NajaliGrib() {
    const GameObject* face = roja.get();
    // Shown, or about to be (a second tap during the turn): nothing more.
    if ((face && face->activeInHierarchy()) || IsInvoking("PokazatRoju")) return;
    if (SoundManager* sounds = SoundManager::instance.get()) sounds->PlayGrib();
    Tween::Rotate(gameObject(), {0, 180, 0}, rotateTime);
    // At the default rotateTime of 0.3 the face appears 0.15 s after the tap.
    Invoke("PokazatRoju", rotateTime * 0.5f);
}

void Grib::PokazatRoju() {
    if (GameObject* face = roja.get()) face->SetActive(true);
}

}  // namespace zentik
