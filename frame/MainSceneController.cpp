// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/MainSceneController.hpp"

#include "platform/core/World.hpp"
#include "platform/scene/SceneManager.hpp"

namespace zentik {

// Lets a scene's data name OtkritScenu as a method to call; the name it receives goes unchecked to
// the scene manager.
ZENTIK_REGISTER(MainSceneController) { t.method("OtkritScenu", &MainSceneController::OtkritScenu); }

void MainSceneController::OtkritScenu(std::string sceneName) { world().scenes().LoadScene(sceneName); }

}  // namespace zentik
