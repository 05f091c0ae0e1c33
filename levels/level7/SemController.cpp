// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/level7/SemController.hpp"

#include "levels/scenery/Scenery.hpp"
#include "platform/core/World.hpp"
#include "platform/scene/SceneBuilder.hpp"

namespace zentik {

// Gives each run its own plane, copied from the model at the start and destroyed at the stop, so
// no flight state has to be wound back between runs.
ZENTIK_REGISTER(SemController) { t.field("samolet", &SemController::samolet); }

void SemController::StartLevel() {
    LevelManager::StartLevel();
    const GameObject* model = samolet.get();
    // Without a model the level still runs, since the base has already started.
    if (!model) return;
    GameObject* plane = Instantiate(*model, nullptr, model->transform.position());
    if (!plane) return;
    plane->name = "samolet";
    plane->transform.SetRotation(model->transform.rotation());
    plane->SetParent(&gameObject(), true);
    // Activated last, once the copy is placed, turned and parented.
    plane->SetActive(true);
    _samolet = plane->ref();
}

void SemController::StopLevel() {
    LevelManager::StopLevel();
    if (GameObject* plane = _samolet.get()) world().Destroy(*plane);
    _samolet = {};
    ResetScenery(gameObject());
}

void SemController::RestartLevel() {
    StopLevel();
    StartLevel();
}

}  // namespace zentik
