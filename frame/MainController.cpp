// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/MainController.hpp"

#include "frame/Chasy.hpp"

#include "platform/core/World.hpp"
#include "platform/scene/SceneManager.hpp"

namespace zentik {

ZENTIK_REGISTER(MainController) {}

// A launch on a day whose play time is over opens on the rest, not the main screen.
void MainController::Awake() {
    load_ = world().scenes().LoadSceneAsync(Chasy::PoraOtdihat(world()) ? Chasy::kRestScene : "Levels");
}

}  // namespace zentik
