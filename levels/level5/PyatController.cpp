// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/level5/PyatController.hpp"

#include <string>

#include "levels/scenery/shar.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Tween.hpp"
#include "platform/core/World.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/SceneBuilder.hpp"

namespace zentik {

ZENTIK_REGISTER(PyatController) {
    t.field("mashina", &PyatController::mashina)
        .field("vshars", &PyatController::vshars)
        .field("cveta", &PyatController::cveta)
        .field("pos1", &PyatController::pos1)
        .field("pos2", &PyatController::pos2)
        .field("pos3", &PyatController::pos3)
        .field("pos4", &PyatController::pos4)
        .field("pos5", &PyatController::pos5);
}

namespace {

// A live copy of an inactive model, at the top level of the scene, named as the scripts know it.
GameObject* Copy(const GameObject& model, Vec3 at, const std::string& name) {
    GameObject* copy = Instantiate(model, nullptr, at);
    if (!copy) return nullptr;
    copy->name = name;
    copy->transform.SetRotation(Quat(1, 0, 0, 0));
    copy->SetActive(true);
    return copy;
}

}  // namespace

void PyatController::StartLevel() {
    LevelManager::StartLevel();
    // The five cars wait at their places while the narration counts them, then drive off.
    const float wait = narrationEnd;
    if (const GameObject* model = mashina.get()) {
        const Vec3 places[kCars] = {pos1, pos2, pos3, pos4, pos5};
        for (int i = 0; i < kCars; ++i) {
            GameObject* car = Copy(*model, places[i], "mashina" + std::to_string(i + 1));
            cars_[static_cast<size_t>(i)] = car ? car->ref() : Ref<GameObject>{};
            if (!car) continue;
            if (static_cast<size_t>(i) < cveta.size())
                if (auto* body = car->GetComponentInChildren<SpriteRenderer>())
                    body->color = cveta[static_cast<size_t>(i)];
            // The first car honks for the whole queue as it sets off.
            if (i == 0)
                if (AudioSource* horn = car->GetComponent<AudioSource>()) horn->PlayDelayed(wait);
            Tween::MoveX(*car, places[i].x - kDrive, kDriveTime).Delay(wait + kDriveSpacing * static_cast<float>(i));
        }
    }
    for (int i = 0; i < kBalloons && i < static_cast<int>(vshars.size()); ++i) {
        const GameObject* model = vshars[static_cast<size_t>(i)].get();
        GameObject* balloon = model ? Copy(*model, model->transform.position(), "shar" + std::to_string(i)) : nullptr;
        if (balloon) balloon->tag = "shar";
        vsharClones[static_cast<size_t>(i)] = balloon ? balloon->ref() : Ref<GameObject>{};
    }
}

void PyatController::StopLevel() {
    LevelManager::StopLevel();
    for (auto& car : cars_) {
        if (GameObject* o = car.get()) world().Destroy(*o);
        car = {};
    }
    // Balloons already popped (or gone at the end of their life) are skipped.
    for (auto& balloon : vsharClones) {
        if (GameObject* o = balloon.get()) world().Destroy(*o);
        balloon = {};
    }
}

void PyatController::RestartLevel() {
    StopLevel();
    StartLevel();
}

void PyatController::OnCollisionEnter2D(GameObject& other) {
    if (other.tag != "shar" || other.destroying()) return;
    // With the balloon's own pop where it has one, so that it bursts as a tapped one does.
    if (shar* balloon = other.GetComponent<shar>())
        balloon->NajaliSharik();
    else
        world().Destroy(other);
}

}  // namespace zentik
