// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/level6/ShestController.hpp"

#include "levels/scenery/Scenery.hpp"
#include "platform/core/Tween.hpp"
#include "platform/core/World.hpp"
#include "platform/scene/SceneBuilder.hpp"

namespace zentik {

// Keeps two kinds of objects in step with the level's runs. The mushrooms belong to the scene and
// are reused, so StopLevel has to undo growth, turn and face by hand; the hedgehog is a copy made
// by each StartLevel and destroyed by the stop.
ZENTIK_REGISTER(ShestController) {
    t.field("gribibi", &ShestController::gribibi)
        .field("roji", &ShestController::roji)
        .field("ejikPrefab", &ShestController::ejikPrefab);
}

void ShestController::Awake() {
    LevelManager::Awake();
    if (!gribibi.empty())
        if (GameObject* first = gribibi[0].get()) startRotation = first->transform.rotation();
}

void ShestController::StartLevel() {
    LevelManager::StartLevel();
    for (size_t i = 0; i < gribibi.size(); ++i)
        if (GameObject* grib = gribibi[i].get())
            Tween::Scale(*grib, {1, 1, 1}, kGrowTime).Delay(static_cast<float>(i + 1));
    if (const GameObject* model = ejikPrefab.get()) {
        if (GameObject* hedgehog = Instantiate(*model, nullptr, model->transform.position())) {
            hedgehog->name = "ejik";
            hedgehog->transform.SetRotation(Quat(1, 0, 0, 0));
            hedgehog->SetActive(true);
            ejik_ = hedgehog->ref();
        }
    }
}

void ShestController::StopLevel() {
    LevelManager::StopLevel();
    for (size_t i = 0; i < gribibi.size(); ++i) {
        if (i < roji.size())
            if (GameObject* face = roji[i].get()) face->SetActive(false);
        GameObject* grib = gribibi[i].get();
        if (!grib) continue;
        // A stop at 2.2 s finds mushroom 1 half grown and the later ones still waiting out their
        // delays; none of them may grow after the stop.
        Tween::Cancel(*grib);
        // A face shown half-way through a turn that a stop cut short must not come back later.
        for (const auto& c : grib->components()) c->CancelInvoke();
        // Growth starts from the current scale, so zero here is what makes the next run's growth
        // visible.
        grib->transform.localScale = {0, 0, 0};
        grib->transform.SetRotation(startRotation);
    }
    if (GameObject* hedgehog = ejik_.get()) {
        Tween::Cancel(*hedgehog);
        world().Destroy(*hedgehog);
    }
    // Dropped at once, so that ejik() gives null until the next start.
    ejik_ = {};
    ResetScenery(gameObject());
}

void ShestController::RestartLevel() {
    StopLevel();
    StartLevel();
}

}  // namespace zentik
