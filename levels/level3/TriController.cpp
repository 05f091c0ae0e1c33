// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/level3/TriController.hpp"

#include "levels/scenery/Scenery.hpp"
#include "platform/core/Tween.hpp"
#include "platform/core/World.hpp"
#include "platform/scene/SceneBuilder.hpp"

namespace zentik {

ZENTIK_REGISTER(TriController) {
    t.field("pchelka", &TriController::pchelka)
        .field("pchelka1Pos", &TriController::pchelka1Pos)
        .field("pchelka2Pos", &TriController::pchelka2Pos)
        .field("pchelka3Pos", &TriController::pchelka3Pos)
        .field("pchelka1TargetPos", &TriController::pchelka1TargetPos)
        .field("pchelka2TargetPos", &TriController::pchelka2TargetPos)
        .field("pchelka3TargetPos", &TriController::pchelka3TargetPos);
}

void TriController::StartLevel() {
    LevelManager::StartLevel();
    const GameObject* model = pchelka.get();
    // Without a model the base has still started; the level just has no bees.
    if (!model) return;
    // Each bee a root of its own at its start point, named after the field that holds it.
    auto fly = [&](Ref<GameObject>& slot, const char* name, Vec3 from, Vec3 to) {
        GameObject* bee = Instantiate(*model, nullptr, from);
        if (!bee) return;
        bee->name = name;
        bee->transform.SetRotation(model->transform.rotation());
        // The bee grows from this size, the model's own, to scale, which is 1 on each axis.
        bee->transform.localScale = model->transform.localScale;
        bee->SetActive(true);
        slot = bee->ref();
        Tween::Move(*bee, to, kFlightTime);
        Tween::Scale(*bee, scale, kFlightTime);
    };
    fly(pchelka1, "pchelka1", pchelka1Pos, pchelka1TargetPos);
    fly(pchelka2, "pchelka2", pchelka2Pos, pchelka2TargetPos);
    fly(pchelka3, "pchelka3", pchelka3Pos, pchelka3TargetPos);
}

void TriController::StopLevel() {
    LevelManager::StopLevel();
    for (Ref<GameObject>* slot : {&pchelka1, &pchelka2, &pchelka3}) {
        // An empty slot, as before the first start, or a bee already gone gives null here and is
        // skipped.
        if (GameObject* bee = slot->get()) {
            Tween::Cancel(*bee);
            bee->SetActive(false);  // out of sight and silent now, gone at the end of the frame
            world().Destroy(*bee);
        }
        *slot = {};
    }
    ResetScenery(gameObject());
}

void TriController::RestartLevel() {
    StopLevel();
    StartLevel();
}

}  // namespace zentik
