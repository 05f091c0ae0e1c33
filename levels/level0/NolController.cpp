// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/level0/NolController.hpp"

#include "levels/level0/BukashkaController.hpp"
#include "levels/level0/SharController.hpp"
#include "levels/scenery/Scenery.hpp"

namespace zentik {

ZENTIK_REGISTER(NolController) {
    t.field("bukashka", &NolController::bukashka)
        .field("sharik", &NolController::sharik)
        .method("BukashkaBejit", &NolController::BukashkaBejit);
}

void NolController::StartLevel() {
    LevelManager::StartLevel();
    if (SharController* ball = sharik.get()) ball->StartShar();
    if (BukashkaController* insect = bukashka.get()) insect->StartBukashka();
}

void NolController::StopLevel() {
    LevelManager::StopLevel();
    if (SharController* ball = sharik.get()) ball->StopShar();
    if (BukashkaController* insect = bukashka.get()) insect->StopBukashka();
    // A restart does not leave the level, so the clouds, the cow and the butterfly are put
    // back here too (leaving the level does it by deactivating them).
    ResetScenery(gameObject());
}

void NolController::RestartLevel() {
    StopLevel();
    StartLevel();
}

void NolController::BukashkaBejit() {
    if (BukashkaController* insect = bukashka.get()) insect->BukashkaBejit();
}

}  // namespace zentik
