// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/level2/DvaController.hpp"

#include "levels/scenery/Scenery.hpp"
#include "platform/core/Tween.hpp"
#include "platform/core/World.hpp"
#include "platform/scene/SceneBuilder.hpp"

namespace zentik {

ZENTIK_REGISTER(DvaController) {
    t.field("strekoza", &DvaController::strekoza)
        .field("kushat", &DvaController::kushat)
        .field("lyagAnim", &DvaController::lyagAnim)
        .method("StrekozaStart", &DvaController::StrekozaStart)
        .method("RazreshitStrekozu", &DvaController::RazreshitStrekozu);
}

void DvaController::StartLevel() {
    LevelManager::StartLevel();
    mojnoStrekozuVipustit = true;
    // A stop froze the frog; without this it would never eat again after the child came back.
    if (Animator* frog = lyagAnim.get()) frog->SetEnabled(true);
}

void DvaController::StopLevel() {
    LevelManager::StopLevel();
    // Every dragonfly still about, not only the last one: the others would fly on into the
    // next level.
    for (Ref<GameObject>& flying : vipushennie)
        if (GameObject* d = flying.get()) {
            Tween::Cancel(*d);
            d->SetActive(false);
            world().Destroy(*d);
        }
    vipushennie.clear();
    _strekoza = {};
    if (Animator* frog = lyagAnim.get()) frog->SetEnabled(false);
    ResetScenery(gameObject());
}

void DvaController::RestartLevel() {
    StopLevel();
    StartLevel();
}

void DvaController::StrekozaStart() {
    if (!mojnoStrekozuVipustit) return;
    mojnoStrekozuVipustit = false;
    const GameObject* model = strekoza.get();
    if (model) {
        // A root of its own where the model waits, named after the field like every copy.
        GameObject* copy = Instantiate(*model, nullptr, model->transform.position());
        if (copy) {
            copy->name = "strekoza";
            copy->transform.SetRotation(model->transform.rotation());
            copy->SetActive(true);
            if (const GameObject* mouth = kushat.get()) Tween::Move(*copy, mouth->transform.position(), kFlightTime);
            _strekoza = copy->ref();
            // Forget the ones the frog has eaten.
            std::erase_if(vipushennie, [](const Ref<GameObject>& r) { return !r.get(); });
            vipushennie.push_back(_strekoza);
        }
    }
    Invoke("RazreshitStrekozu", kReleaseGap);
}

void DvaController::RazreshitStrekozu() { mojnoStrekozuVipustit = true; }

}  // namespace zentik
