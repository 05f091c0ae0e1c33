// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/level1/OdinController.hpp"

#include "levels/level1/MedvedController.hpp"
#include "levels/scenery/Scenery.hpp"
#include "platform/core/World.hpp"
#include "platform/scene/SceneBuilder.hpp"

namespace zentik {

ZENTIK_REGISTER(OdinController) { t.field("cvetok", &OdinController::cvetok).field("medved", &OdinController::medved); }

void OdinController::StartLevel() {
    LevelManager::StartLevel();
    if (MedvedController* bear = medved.get()) bear->StartMedved();
    const GameObject* model = cvetok.get();
    if (!model) return;
    // Where the model stands, a child of the level that keeps that place; named after the field
    // that points at it, as the scripted runs expect.
    GameObject* copy = Instantiate(*model, &gameObject(), model->transform.position());
    if (!copy) return;
    copy->name = "cvetok";
    copy->transform.SetRotation(model->transform.rotation());
    copy->SetActive(true);  // the model waits inactive; the copy grows from its first frame
    cvetokClone = copy->ref();
}

void OdinController::StopLevel() {
    LevelManager::StopLevel();
    if (GameObject* flower = cvetokClone.get()) {
        // Hidden at once, so that a growth ending in this frame cannot sound; gone by its end.
        flower->SetActive(false);
        world().Destroy(*flower);
    }
    cvetokClone = {};
    // A restart does not leave the level: the cloud and the butterfly are put back here too.
    ResetScenery(gameObject());
}

void OdinController::RestartLevel() {
    StopLevel();
    StartLevel();
}

}  // namespace zentik
