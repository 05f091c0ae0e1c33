// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/scenery/Scenery.hpp"

#include "platform/core/Tween.hpp"

namespace zentik {

// Resets the decorations under a level, inactive ones included, and gives clouds their shared
// squash.
void ResetScenery(GameObject& level) {
    for (Dekoraciya* piece : level.GetComponentsInChildren<Dekoraciya>(true)) piece->Sbrosit();
}

void SquashCloud(GameObject& cloud, Vec3 scale) {
    Tween::Scale(cloud, scale, kSquashTime);
    // The delay lets the first tween finish: 0.2 s down, then 0.2 s back.
    Tween::Scale(cloud, {1, 1, 1}, kSquashTime).Delay(kSquashTime);
}

}  // namespace zentik
