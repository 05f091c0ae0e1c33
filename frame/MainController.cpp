/*
 * Starts the scene load in Awake and keeps the returned handle in load_.
 */
#include "frame/MainController.hpp"

#include "platform/core/World.hpp"
#include "platform/scene/SceneManager.hpp"

namespace zentik {

ZENTIK_REGISTER(MainController) {}

void MainController::Awake() { load_ = world().scenes().LoadSceneAsync("Levels"); }

}  // namespace zentik
